#pragma once
// The decoded blocks of one engine, keyed by start address and instruction-set state. A write
// that overlaps a block, by the program or the host, drops it; a map of the granules that hold
// decoded code keeps the test cheap for the writes that do not.
#include "DecodedBlock.h"
#include "DecodedInstructionRecorder.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

class DecodedBlockCache
{
public:
    explicit DecodedBlockCache(int architecture);
    ~DecodedBlockCache();
    DecodedBlockCache(const DecodedBlockCache &) = delete;
    DecodedBlockCache &operator=(const DecodedBlockCache &) = delete;

    static constexpr uint32_t maximumInstructions = 48;

    DecodedBlock *find(uint32_t address, bool thumb)
    {
        DecodedBlock *block = recent[slot(address)];
        if (block && block->start == address && block->thumb == thumb)
            return block;
        return findInMap(address, thumb);
    }
    // Decodes the instructions from the address on, fetching each through
    // fetch(address, size, value); null when the first one cannot be fetched.
    template <typename Fetch>
    DecodedBlock *build(uint32_t address, bool thumb, Fetch fetch);
    // A write of length bytes at the address: true when it dropped a block.
    bool invalidate(uint32_t address, uint32_t length)
    {
        if (!codeGranules || !length)
            return false;
        const uint64_t last = (uint64_t(address) + length - 1) >> granuleShift;
        for (uint64_t granule = address >> granuleShift; granule <= last; ++granule)
            if ((codeGranules[granule >> 6] >> (granule & 63)) & 1)
                return dropOverlapping(address, length);
        return false;
    }
    void clear();
    // Blocks decoded from now on call these executors.
    void useExecutors(const DecodedExecutorTable &table)
    {
        clear();
        recorder.useExecutors(table);
    }
    // Called on each block once decoded, before it first runs.
    void useFinisher(void (*finish)(DecodedBlock &)) { finisher = finish; }
    // Where the granule map's address is kept: null until a block is decoded.
    uint64_t *const *granuleMap() const { return &codeGranules; }
    static constexpr uint32_t granuleShift = 8;
    // A byte for each 1 << regionShift bytes of the address space, set once a block lies there:
    // a store elsewhere needs no look at the granules.
    const uint8_t *regionMap() const { return codeRegions; }
    static constexpr uint32_t regionShift = 20;
    // Grows whenever a block is dropped or voidLinks is called: links between translated blocks
    // made before are void.
    const uint32_t *generation() const { return &dropped; }
    void voidLinks() { ++dropped; }
    // Frees the dropped blocks; called where none of them can be running.
    void release()
    {
        if (!retired.empty())
            retired.clear();
    }
private:
    static constexpr uint32_t recentSize = 4096;
    static uint32_t slot(uint32_t address) { return (address >> 1) & (recentSize - 1); }
    static uint64_t key(uint32_t address, bool thumb) { return (uint64_t(address) << 1) | thumb; }
    DecodedBlock *findInMap(uint32_t address, bool thumb);
    DecodedBlock *insert(std::unique_ptr<DecodedBlock> block);
    bool dropOverlapping(uint32_t address, uint32_t length);
    void drop(std::map<uint64_t, std::unique_ptr<DecodedBlock>>::iterator it);
    // Whether execution certainly leaves straight code after this instruction.
    static bool endsBlock(uint32_t bits, DecodedInstruction::Kind kind);

    DecodedInstructionRecorder recorder;
    void (*finisher)(DecodedBlock &) = nullptr;
    std::map<uint64_t, std::unique_ptr<DecodedBlock>> blocks;
    std::vector<std::unique_ptr<DecodedBlock>> retired;
    std::vector<DecodedBlock *> recent;
    // One bit per granule of the address space that some block overlaps; allocated zeroed on
    // first use, so untouched pages cost nothing. Translated stores read it where it stands.
    uint64_t *codeGranules = nullptr;
    uint8_t codeRegions[size_t(1) << (32 - regionShift)] = {};
    uint32_t dropped = 1;
};

template <typename Fetch>
DecodedBlock *DecodedBlockCache::build(uint32_t address, bool thumb, Fetch fetch)
{
    // Thumb without 32-bit instructions pairs BL halves across steps: the step path serves it.
    if (thumb && !recorder.decodesThumb32())
        return nullptr;
    auto block = std::make_unique<DecodedBlock>();
    block->start = address;
    block->thumb = thumb;
    block->instructions.reserve(16);
    uint32_t at = address;
    while (block->instructions.size() < maximumInstructions) {
        uint32_t bits, size;
        DecodedInstruction::Kind kind;
        if (!thumb) {
            if (!fetch(at, 4, bits))
                break;
            kind = DecodedInstruction::A32;
            size = 4;
        } else {
            if (!fetch(at, 2, bits))
                break;
            kind = DecodedInstruction::T16;
            size = 2;
            if ((bits >> 11) >= 0x1D) {
                uint32_t low;
                if (at + 2 == 0 || !fetch(at + 2, 2, low))
                    break;
                bits = (bits << 16) | low;
                kind = DecodedInstruction::T32;
                size = 4;
            }
        }
        DecodedInstruction &instruction = block->instructions.emplace_back();
        recorder.record(instruction, bits, kind);
        instruction.address = at;
        instruction.bits = bits;
        instruction.kind = kind;
        if (kind == DecodedInstruction::T16 && (bits & 0xFF00) == 0xBF00 && (bits & 0xF))
            block->holdsIfThen = true;
        if (DecodedBlock::isBranchToSelf(bits, kind))
            block->holdsBranchToSelf = true;
        at += size;
        if (at < size || endsBlock(bits, kind))
            break;
    }
    if (block->instructions.empty())
        return nullptr;
    const DecodedInstruction &last = block->instructions.back();
    block->end = uint64_t(last.address) + DecodedBlock::length(last);
    if (finisher)
        finisher(*block);
    return insert(std::move(block));
}
