/*
 * Answers the debugger's queries about a captured stop from one frame's register map and a
 * snapshot target handed to the base class. Registers that were not captured read as 0.
 */
#include "MemorySnapshotDebugger.h"

#include "base/link/Endian.h"

uint64_t MemorySnapshotFrame::registerValue(uint32_t number) const
{
    auto it = registers.find(number);
    return it == registers.end() ? 0 : it->second;
}

MemorySnapshotDebugger::MemorySnapshotDebugger(ElfDwarfFiles *files)
    : ElfDwarfDebugger(nullptr, nullptr, files, &snapshot, false),
      ownEvaluator(std::make_unique<MemorySnapshotDebuggerEvaluator>(this, Endian::LittleEndian, 4))
{
    evaluator = ownEvaluator.get();
}

MemorySnapshotDebugger::~MemorySnapshotDebugger()
{
    unloadProgramFile(Path());
    // The base class outlives ownEvaluator during destruction, so its borrowed pointer is cleared
    // before the member frees the object.
    evaluator = nullptr;
}

bool MemorySnapshotDebugger::frameLocation(ElfDwarfFrame *at, Path &file, int32_t &line, uint64_t &pc, uint64_t &sp)
{
    // pc and sp are filled even when no line is found and the result is false.
    pc = at->programCounter();
    sp = at->stackPointer();
    QString programFile;
    line = lineForAddress(pc, programFile, file);
    return line != -1;
}

void MemorySnapshotDebugger::readFrameRegister(ElfDwarfFrame *at, uint32_t number, uint32_t count,
                                               unsigned char *buffer)
{
    unsigned char bytes[8] = {};
    // A null frame reads as 0, and bytes past the eighth are zero.
    Endian::packNumber(bytes, 0, at ? at->registerValue(number) : 0, 8, Endian::LittleEndian);
    for (uint32_t k = 0; k < count; ++k)
        buffer[k] = k < 8 ? bytes[k] : 0;
}

void MemorySnapshotDebugger::writeFrameRegister(ElfDwarfFrame *, uint32_t, uint32_t, const unsigned char *)
{
    ++registerWrites;
}
