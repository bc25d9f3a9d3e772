// The ARM debugger's disassembly: single instructions from the window's code cache, the window's
// listing, and the instruction text of each execution count.
#include "debugger/arm/core/ARMDebugger.h"

#include "MyARMDisassembler.h"

#include "base/core/HException.h"
#include "base/memmap/SymbolicDebuggerInterfaceHelpers.h"
#include "elf/ElfDwarfFile.h"
#include "elf/ElfFile.h"
#include "elf/dwarf/DwarfFile.h"
#include "target/arm/ARMTargetInterface.h"

#include <algorithm>

namespace {

constexpr int textBufferSize = 8192;
// Scrolling widens the window without end; a window is listed from at most this many bytes.
constexpr uint64_t windowLimit = 0x10000;

// The first section that holds the address, or null for a null program or an address between
// sections; empty sections and those without program content never match.
const ElfSection *sectionHolding(const ElfDwarfFile *program, uint64_t address)
{
    if (program)
        for (const auto &section : program->elf->sections)
            if (section->sh_size && section->isProgramContent && section->holdsAddress(address))
                return section.get();
    return nullptr;
}

// Where the piece of start..end that lies in one section (or between sections) ends: mapping
// symbols and labels are looked up in the piece's own section.
uint64_t pieceEnd(const ElfDwarfFile *program, const ElfSection *section, uint64_t start, uint64_t end)
{
    // For a section from 0x8000 to 0x8100 and a window from 0x80F0 to 0x8120, the first piece ends
    // at 0x8100.
    if (section)
        return std::min(end, section->sh_addr + section->sh_size);
    // In a gap the end moves down to each nearer section start found, so the order of the sections
    // does not matter.
    if (program)
        for (const auto &other : program->elf->sections)
            if (other->sh_size && other->isProgramContent && other->sh_addr > start && other->sh_addr < end)
                end = other->sh_addr;
    return end;
}

} // namespace

// Reads the program file, not the target; on failure `into` is left untouched.
bool ARMDebugger::programBytes(uint64_t address, uint32_t size, uint8_t *into) const
{
    ElfDwarfFile *program = fileForAddress(address);
    const uint8_t *bytes = program ? program->elf->peekBytes(address, size, true, nullptr, 0, true) : nullptr;
    if (bytes)
        std::copy(bytes, bytes + size, into);
    return bytes != nullptr;
}

// `text` is written only on success, while `wide` is cleared in either case.
bool ARMDebugger::formatInstruction(uint64_t address, const uint8_t *bytes, uint32_t available, bool thumb,
                                    QString &text, bool &wide)
{
    const ElfDwarfFile *image = fileForAddress(address);
    std::vector<char> buffer(textBufferSize, 0);
    uint32_t word = 0;
    wide = false;
    if (!disassembler->formatInstructionInContext(image, sectionHolding(image, address), uint32_t(address), bytes,
                                                  thumb, &wide, textBufferSize, buffer.data(), available, &word,
                                                  int(disassemblyOptions)))
        return false;
    text = QString::fromLatin1(buffer.data());
    return true;
}

void ARMDebugger::readCode(uint64_t address, uint32_t length, uint8_t *buffer)
{
    // The debugger layer's read honours the project's restricted ranges; without a debugger
    // connection the ARM target's own memory serves.
    if (target) {
        readMemoryForDisplay(address, length, buffer);
        return;
    }
    // A failed read is not passed on. disassembleRange clears the cache beforehand, so bytes that
    // never arrived are listed as zeros.
    try {
        armTarget->readBytes(address, length, buffer);
    } catch (const HException &) {
    }
}

// The decoder reports no branch targets.
QString ARMDebugger::disassembleInstruction(uint64_t address, int &length, bool &flag, uint64_t &)
{
    flag = false;
    // 2 stands for Thumb here and in nextExecutionCount.
    const bool thumb = instructionSet == 2;
    // Set before the checks below, so a caller has a step of 2 or 4 even when no text comes back.
    length = thumb ? 2 : 4;
    // The lower bound is tested first, since the unsigned subtraction would wrap for an address
    // before the cache.
    if (address < codeCacheStart || address - codeCacheStart >= codeCache.size())
        return QString();
    const size_t offset = size_t(address - codeCacheStart);
    QString text;
    bool wide = false;
    if (!formatInstruction(address, codeCache.data() + offset, uint32_t(codeCache.size() - offset), thumb, text,
                           wide))
        return QString();
    if (thumb && wide)
        length = 4;
    return text;
}

SymbolicDebuggerInterface::DisassemblyBlock *ARMDebugger::disassembleRange()
{
    // `rangeEnd` comes in as the last address of the window and goes out as the address after it.
    // From 0x8000 to 0x8012 there are 19 bytes, cut to 16 whole-word bytes, so it becomes 0x8010.
    // A second call with that value counts 17, cuts to 16 and leaves it unchanged.
    const uint64_t start = rangeStart;
    const uint64_t bytes =
        rangeEnd >= start ? std::min(rangeEnd - start + 1, windowLimit) & ~uint64_t(3) : 0;
    rangeEnd = start + bytes;
    // disassembleInstruction answers from this cache alone, so it covers the window listed last.
    codeCache.assign(size_t(bytes), 0);
    codeCacheStart = start;
    auto record = std::make_unique<DisassemblyBlock>();
    record->start = start;
    record->end = rangeEnd;
    if (bytes) {
        readCode(start, uint32_t(bytes), codeCache.data());
        // The program at the window's start serves the whole window, also for pieces beyond its
        // sections.
        const ElfDwarfFile *image = fileForAddress(start);
        const bool labels = windowCallbacks && windowCallbacks->disassemblyShowLabels();
        disassembler->defaultInstructionSet = instructionSet;
        const bool source = disassembler->showSource(start, instructionSet);
        // Each piece ends after its start, so the loop always advances. listRange takes an
        // inclusive last address, hence `next - 1`.
        for (uint64_t at = start; at < rangeEnd;) {
            const ElfSection *section = sectionHolding(image, at);
            const uint64_t next = pieceEnd(image, section, at, rangeEnd);
            disassembler->listRange(image, section, uint32_t(at), uint32_t(next - 1), codeCache.data() + (at - start),
                                    record->lines, &record->lineMap, labels, false, source,
                                    int(disassemblyOptions));
            at = next;
        }
        record->lineMap.sort();
    }
    // The cache owns the block; the returned pointer is good for as long as its entry stays there.
    disassemblyCache.push_back(std::move(record));
    return disassemblyCache.back().get();
}

bool ARMDebugger::nextExecutionCount(uint64_t &address, uint64_t &count, QString &text)
{
    uint64_t at = 0, hits = 0;
    // Counts at addresses that no program file holds are passed over until one can be shown.
    while (armTarget->nextExecutionCount(at, hits)) {
        const bool thumb = instructionSetAt(uint32_t(at)) == 2;
        const uint32_t size = thumb ? 2 : 4;
        // The counted address may carry the Thumb bit, which has to go before bytes are looked up;
        // the caller gets the even address.
        const uint64_t instructionAddress = at & ~1ull;
        uint8_t bytes[4];
        if (!programBytes(instructionAddress, size, bytes))
            continue;
        // The second half of a 32-bit Thumb instruction, when the file holds it.
        const uint32_t available =
            thumb && programBytes(instructionAddress + 2, 2, bytes + 2) ? 4 : size;
        bool wide = false;
        if (!formatInstruction(instructionAddress, bytes, available, thumb, text, wide))
            return false;
        address = instructionAddress;
        count = hits;
        return true;
    }
    return false;
}
