#pragma once
// The ARM11 debug TAP: a 5-bit instruction register (EXTEST writes and INTEST reads the chain
// SCAN_N selected, ITRSEL the instruction register, HALT and RESTART, IDCODE, BYPASS) and the
// scan chains 0 (debug ID), 1 (DSCR), 4 (ITR, with its Ready bit 32), 5 (DTR: Ready in bit 32, bit
// 33 when a word moved), 6 (ETM registers) and 7 (debug registers). Passing Run-Test/Idle right
// after an ITR scan, or after a DTR scan while the loaded instruction has not run yet, issues it (a
// host writes the word an MRC takes, then lets the MRC run); each DTR scan followed by a pass
// issues the streaming forms again.
#include "EmulatedArm11.h"
#include "JtagTap.h"

#include <map>

class Arm11DebugTap : public JtagTap
{
public:
    enum Instruction : uint32_t { EXTEST = 0x00, SCAN_N = 0x02, RESTART = 0x04, HALT = 0x08, INTEST = 0x0C,
                                  ITRSEL = 0x1D, IDCODE = 0x1E, BYPASS = 0x1F };

    Arm11DebugTap(EmulatedArm11 &core);

protected:
    unsigned dataRegisterLength(uint32_t instruction) const override;
    uint64_t captureData(uint32_t instruction) override;
    void updateData(uint32_t instruction, uint64_t value) override;
    void instructionUpdated(uint32_t instruction) override;
    void enteredRunTestIdle() override;

private:
    unsigned chainSelected(uint32_t instruction) const;

    EmulatedArm11 &core;
    unsigned chain = 0;
    bool issuePending = false;
    bool issueAtIdle = false;
    bool moved = false;
    uint32_t registerResult = 0;
    uint32_t chain7Address = 0;
    std::map<uint32_t, uint32_t> etm;
};
