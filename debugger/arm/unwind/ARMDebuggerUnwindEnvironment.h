#pragma once
// The unwinder's view of a live session: the debugger's loaded programs and line tables, and
// the memory of the target the debugger drives.
#include "ARMUnwindEnvironment.h"

class ARMDebugger;

class ARMDebuggerUnwindEnvironment : public ARMUnwindEnvironment
{
public:
    explicit ARMDebuggerUnwindEnvironment(ARMDebugger *debugger) : debugger(debugger) {}

    ElfDwarfFile *programAt(uint32_t address) override;
    bool lineRangeAt(uint32_t address, ElfDwarfFile *&program, QString &functionName, QString &resultType,
                     Path &sourceFile, int &line) override;
    bool isInaccessible(uint32_t address, uint32_t length) override;
    uint32_t peekWord(uint32_t address) override;
    bool peekWords(uint32_t address, uint32_t count, uint32_t *values) override;
    bool readProgramCode(uint32_t address, uint32_t size, uint32_t &value) override;
    int maxBacktraceCalls() override;
    std::unique_ptr<ARMStackComputer> stackComputer() override;
    bool hasCMSE() override;

private:
    ARMDebugger *debugger;
};
