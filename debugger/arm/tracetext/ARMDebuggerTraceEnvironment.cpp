/*
 * Answers the trace decoder's questions from a running debugger session: each override passes the
 * call on to the debugger or its target and reshapes the answer. It keeps no state besides the
 * debugger pointer, so an answer reflects the session at the moment of the call. Names, task names
 * and disassembly that can't be found come back as empty strings.
 */
#include "ARMDebuggerTraceEnvironment.h"

#include "base/memmap/SymbolicDebuggerInterfaceHelpers.h"
#include "debugger/arm/core/ARMDebugger.h"
#include "elf/ElfDwarfFile.h"
#include "elf/ElfFile.h"
#include "simulator/core/ARMInstructionSetSimulatorWithRegisters.h"
#include "target/arm/ARMTargetInterface.h"

#include <cstddef>

// Targets hand their records as untyped pointers in one shape; the simulator's ring is the one
// that fills it, so its layout is pinned here.
static_assert(sizeof(ARMTraceRecord) == sizeof(SimulatorTraceEntry), "trace record shape");
static_assert(offsetof(ARMTraceRecord, address) == offsetof(SimulatorTraceEntry, address), "trace record shape");
static_assert(offsetof(ARMTraceRecord, value) == offsetof(SimulatorTraceEntry, value), "trace record shape");
// The simulator's reserved field is what the trace reads as the timestamp.
static_assert(offsetof(ARMTraceRecord, timestamp) == offsetof(SimulatorTraceEntry, reserved), "trace record shape");
// The simulator's source becomes the context, which the decoder compares with the selected core.
static_assert(offsetof(ARMTraceRecord, context) == offsetof(SimulatorTraceEntry, source), "trace record shape");

void ARMDebuggerTraceEnvironment::rewindTrace()
{
    debugger->armTarget->rewindTrace();
}

const ARMTraceRecord *ARMDebuggerTraceEnvironment::nextTraceRecord()
{
    // The record is passed on by pointer, not copied here; the decoder copies what it keeps before
    // asking for another.
    return static_cast<const ARMTraceRecord *>(debugger->armTarget->nextTraceRecord());
}

uint32_t ARMDebuggerTraceEnvironment::vectorBase()
{
    // The debugger's stored base is refreshed first, since the next line only reads the field.
    debugger->updateVectorBase();
    return debugger->vectorBase;
}

uint32_t ARMDebuggerTraceEnvironment::peekWord(uint32_t address)
{
    return uint32_t(debugger->armTarget->peekWord(address));
}

bool ARMDebuggerTraceEnvironment::programCode(uint32_t address, uint32_t size, uint8_t *bytes)
{
    return debugger->programBytes(address, size, bytes);
}

bool ARMDebuggerTraceEnvironment::programWord(uint32_t address, uint32_t &value)
{
    const ElfDwarfFile *program = debugger->fileForAddress(address);
    uint8_t bytes[4];
    if (!program || !debugger->programBytes(address, 4, bytes))
        return false;
    // The file's own byte order applies because this is data; on BE8 the code is ordered
    // differently. On failure value is left untouched.
    value = uint32_t(Endian::unpackNumber(bytes, 0, 4, program->elf->byteOrder()));
    return true;
}

QString ARMDebuggerTraceEnvironment::symbolAt(uint32_t address)
{
    QString name;
    uint64_t start = 0;
    return debugger->functionSymbolAt(address, name, start) ? name : QString();
}

int ARMDebuggerTraceEnvironment::instructionSetAt(uint32_t address)
{
    return debugger->instructionSetAt(address);
}

QString ARMDebuggerTraceEnvironment::disassemble(uint32_t address, const uint8_t *bytes, bool thumb)
{
    QString text;
    bool wide = false;
    return debugger->formatInstruction(address, bytes, 4, thumb, text, wide) ? text : QString();
}

bool ARMDebuggerTraceEnvironment::isFilteredOut(uint32_t address)
{
    return debugger->isTraceFilteredOut(address);
}

QString ARMDebuggerTraceEnvironment::taskName(uint32_t value)
{
    // Without window callbacks no task has a name, and the decoder falls back to printing the raw
    // value.
    return debugger->windowCallbacks ? debugger->windowCallbacks->taskName(value) : QString();
}

bool ARMDebuggerTraceEnvironment::codeIsLittleEndian()
{
    // BE8 images keep little-endian instructions beside big-endian data, so the flag overrides the
    // session's endianness.
    return debugger->isBE8 || debugger->endianness == Endian::LittleEndian;
}
