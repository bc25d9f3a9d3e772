/*
 * Decoded blocks live in a map ordered by start address, with a table of recently used pointers in
 * front that a lookup tries first. Inserting a block marks the granules and regions it covers, so
 * a later write searches the map only where code was once decoded. Dropped blocks leave the map at
 * once but stay allocated until release, and each drop moves the generation on, which voids links
 * between translated blocks.
 */
#include "DecodedBlockCache.h"

#include <algorithm>
#include <iterator>

DecodedBlockCache::DecodedBlockCache(int architecture)
    : recorder(architecture), recent(recentSize, nullptr)
{
}

DecodedBlockCache::~DecodedBlockCache() { std::free(codeGranules); }

DecodedBlock *DecodedBlockCache::findInMap(uint32_t address, bool thumb)
{
    const auto it = blocks.find(key(address, thumb));
    if (it == blocks.end())
        return nullptr;
    // Addresses 8192 bytes apart share a slot, as do both states of one address, so the latest
    // block found takes it.
    recent[slot(address)] = it->second.get();
    return it->second.get();
}

DecodedBlock *DecodedBlockCache::insert(std::unique_ptr<DecodedBlock> block)
{
    if (!codeGranules) {
        // One bit per 256-byte granule: 2^24 bits, or 262144 words.
        const size_t words = (size_t(1) << (32 - granuleShift)) / 64;
        codeGranules = static_cast<uint64_t *>(std::calloc(words, sizeof(uint64_t)));
        if (!codeGranules)
            return nullptr;
    }
    // The end is exclusive, hence the -1: a block from 0x1FE to 0x202 marks granules 1 and 2.
    // Dropping a block leaves its bits set, as a neighbour may share them; a stale bit costs only
    // a search.
    for (uint64_t granule = block->start >> granuleShift; granule <= (block->end - 1) >> granuleShift; ++granule)
        codeGranules[granule >> 6] |= uint64_t(1) << (granule & 63);
    for (uint64_t region = block->start >> regionShift; region <= (block->end - 1) >> regionShift; ++region)
        codeRegions[region] = 1;
    DecodedBlock *raw = block.get();
    const auto existing = blocks.find(key(raw->start, raw->thumb));
    // emplace would keep an old entry under the same key, so that one is retired first.
    if (existing != blocks.end())
        drop(existing);
    blocks.emplace(key(raw->start, raw->thumb), std::move(block));
    recent[slot(raw->start)] = raw;
    return raw;
}

bool DecodedBlockCache::dropOverlapping(uint32_t address, uint32_t length)
{
    bool any = false;
    const uint64_t first = uint64_t(address), last = first + length;
    // A block spans at most 48 * 4 = 192 bytes, so for a write at 0x1000 the search can start at
    // 0xF40.
    const uint64_t reach = 4 * maximumInstructions;
    auto it = blocks.lower_bound(key(uint32_t(first > reach ? first - reach : 0), false));
    while (it != blocks.end() && it->second->start < last) {
        // Taken before the drop, which invalidates the iterator.
        const auto next = std::next(it);
        if (it->second->end > first) {
            drop(it);
            any = true;
        }
        it = next;
    }
    return any;
}

void DecodedBlockCache::drop(std::map<uint64_t, std::unique_ptr<DecodedBlock>>::iterator it)
{
    // Another block may have taken the slot since, and its pointer must stay.
    DecodedBlock *&shortcut = recent[slot(it->second->start)];
    if (shortcut == it->second.get())
        shortcut = nullptr;
    // Retired rather than freed, since the block may be the one running.
    retired.push_back(std::move(it->second));
    blocks.erase(it);
    ++dropped;
}

void DecodedBlockCache::clear()
{
    for (auto &entry : blocks)
        retired.push_back(std::move(entry.second));
    blocks.clear();
    ++dropped;
    std::fill(recent.begin(), recent.end(), nullptr);
    std::free(codeGranules);
    codeGranules = nullptr;
    std::fill(std::begin(codeRegions), std::end(codeRegions), 0);
}

bool DecodedBlockCache::endsBlock(uint32_t bits, DecodedInstruction::Kind kind)
{
    // Conditional branches do not end a block: not taken, the block goes on.
    if (kind == DecodedInstruction::T16) {
        return (bits & 0xFE00) == 0xDE00            // SVC, UDF
               || (bits & 0xF800) == 0xE000         // B
               || (bits & 0xFF00) == 0x4700         // BX, BLX
               || (bits & 0xFF00) == 0xBD00         // POP with the PC
               || (bits & 0xFD87) == 0x4487         // ADD or MOV to the PC
               || (bits & 0xFF00) == 0xBE00;        // BKPT
    }
    if (kind == DecodedInstruction::T32) {
        const uint32_t hw1 = bits >> 16, hw2 = bits & 0xFFFF;
        // Condition values 14 and 15 encode other instructions here, so those end the block.
        const bool conditionalBranch = (hw2 & 0xD000) == 0x8000 && ((hw1 >> 6) & 0xE) != 0xE;
        return ((hw1 & 0xF800) == 0xF000 && (hw2 & 0x8000) && !conditionalBranch)  // branches and control
               || ((hw1 & 0xFE50) == 0xE810 && (hw2 & 0x8000))         // LDM with the PC
               || ((hw1 & 0xFF70) == 0xF850 && (hw2 >> 12) == 0xF)     // LDR to the PC
               || (hw1 & 0xFFF0) == 0xE8D0;                            // TBB, TBH and exclusives
    }
    // The condition bits are masked out, so in A32 a conditional branch ends the block too.
    return (bits & 0x0E000000) == 0x0A000000                                        // B, BL
           || (bits & 0x0FFFFFD0) == 0x012FFF10                                     // BX, BLX
           || (bits & 0x0E108000) == 0x08108000                                     // LDM with the PC
           || ((bits & 0x0000F000) == 0x0000F000 && (bits & 0x0C000000) != 0x08000000)  // writes to the PC
           || (bits & 0x0F000000) == 0x0F000000                                     // SVC
           || (bits >> 28) == 0xF;
}
