#pragma once
// The trace text's view of a live session: the trace records and memory of the target the
// debugger drives, the debugger's loaded programs, disassembler and trace filter.
#include "ARMTraceEnvironment.h"

class ARMDebugger;

class ARMDebuggerTraceEnvironment : public ARMTraceEnvironment
{
public:
    explicit ARMDebuggerTraceEnvironment(ARMDebugger *debugger) : debugger(debugger) {}

    void rewindTrace() override;
    const ARMTraceRecord *nextTraceRecord() override;
    uint32_t vectorBase() override;
    uint32_t peekWord(uint32_t address) override;
    bool programCode(uint32_t address, uint32_t size, uint8_t *bytes) override;
    bool programWord(uint32_t address, uint32_t &value) override;
    QString symbolAt(uint32_t address) override;
    int instructionSetAt(uint32_t address) override;
    QString disassemble(uint32_t address, const uint8_t *bytes, bool thumb) override;
    bool isFilteredOut(uint32_t address) override;
    QString taskName(uint32_t value) override;
    bool codeIsLittleEndian() override;

private:
    ARMDebugger *debugger;
};
