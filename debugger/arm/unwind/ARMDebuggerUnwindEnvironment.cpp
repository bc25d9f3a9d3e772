/*
 * Answers the unwinder's questions from the running debugger: which program holds an address, what
 * function and line it belongs to, and what the target's memory and code contain. Nothing is
 * cached here; the calls go on to the debugger, its target interface and the loaded program's
 * DWARF data. The debugger is held by a plain pointer and must outlive this object.
 */
#include "ARMDebuggerUnwindEnvironment.h"

#include "debugger/arm/core/ARMDebugger.h"
#include "debugger/frontend/HalvaneDebuggerHelperFunctions.h"
#include "debugger/arm/stackusage/ARMStackComputer2.h"
#include "elf/ElfDwarfFile.h"
#include "elf/dwarf/DwarfDebuggingInformationEntry.h"
#include "elf/dwarf/DwarfFile.h"
#include "target/arm/ARMTargetInterface.h"

#include <algorithm>

namespace {
constexpr uint32_t DW_AT_type = 0x49;
}

ElfDwarfFile *ARMDebuggerUnwindEnvironment::programAt(uint32_t address)
{
    return debugger->fileForAddress(address);
}

bool ARMDebuggerUnwindEnvironment::lineRangeAt(uint32_t address, ElfDwarfFile *&program, QString &functionName,
                                               QString &resultType, Path &sourceFile, int &line)
{
    // Set before the first way out, since describeFrame in the unwinder still takes the file name
    // and ELF symbols from it when no line is found.
    program = programAt(address);
    if (!program)
        return false;
    Path file;
    int32_t number = 0;
    uint32_t start = 0, end = 0;
    if (!debugger->lineRangeAt(address, file, number, start, end))
        return false;
    // A frame's line is gdb's, from every row at its pc, where the step's range keeps to statements.
    program->dwarf->addressLines.lineAt(address, file, number);
    // Written only once a range was found, so a failed lookup leaves the values the unwinder
    // passed in.
    sourceFile = file;
    line = number;
    if (DwarfDebuggingInformationEntry *function = program->dwarf ? program->dwarf->entryAtAddress(address) : nullptr) {
        // A member defined outside its class names the class only through its declaration.
        functionName = function->name().isEmpty() ? QStringLiteral("unknown") : function->functionName();
        // The call stack names a function with its result type ("int main"); an unnamed type
        // (a pointer) gives none.
        DwarfAttributeValue type;
        resultType = function->getAttribute(DW_AT_type, &type)
                         ? DwarfDebuggingInformationEntry::nameOrNull(type.referencedEntry(program->dwarf.get()))
                         : QStringLiteral("void");
    }
    return true;
}

bool ARMDebuggerUnwindEnvironment::isInaccessible(uint32_t address, uint32_t length)
{
    return debugger->isRestrictedRange(address, length);
}

uint32_t ARMDebuggerUnwindEnvironment::peekWord(uint32_t address)
{
    return uint32_t(debugger->armTarget->peekWord(address));
}

bool ARMDebuggerUnwindEnvironment::peekWords(uint32_t address, uint32_t count, uint32_t *values)
{
    return debugger->armTarget->peekMultUint32(address, count, values);
}

bool ARMDebuggerUnwindEnvironment::readProgramCode(uint32_t address, uint32_t size, uint32_t &value)
{
    // An instruction is read as a Thumb halfword or as a full word; other sizes fail before the
    // debugger is asked.
    if (size != 2 && size != 4)
        return false;
    return debugger->readProgramInstruction(address, size == 2, value);
}

int ARMDebuggerUnwindEnvironment::maxBacktraceCalls()
{
    // A negative setting becomes 0, which makes buildCallStack stop after the innermost frame, and
    // one above 1024 is cut to the same limit that holds without helpers.
    const int calls = debugger->halvaneHelpers ? debugger->halvaneHelpers->maxBacktraceCalls() : 1024;
    return std::clamp(calls, 0, 1024);
}

std::unique_ptr<ARMStackComputer> ARMDebuggerUnwindEnvironment::stackComputer()
{
    return std::make_unique<ARMStackComputer2>(debugger->armTarget, int(debugger->architecture));
}

bool ARMDebuggerUnwindEnvironment::hasCMSE()
{
    return debugger->armTarget->hasCMSE();
}
