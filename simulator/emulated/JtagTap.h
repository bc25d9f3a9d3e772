#pragma once
// One IEEE 1149.1 test access port: the TAP controller, an instruction register of its length with
// the 01 capture pattern, IDCODE and BYPASS. Devices add data registers by overriding the hooks.
#include "JtagTapStates.h"

#include <cstdint>

class JtagTap
{
public:
    // Data registers up to 128 bits (an ARM9 scan chain 1 has 67).
    using Wide = unsigned __int128;

    // bypassInstruction is all ones of irLength; idcodeInstruction is selected after reset.
    JtagTap(unsigned irLength, uint32_t idcode, uint32_t idcodeInstruction);
    virtual ~JtagTap() = default;

    // TDO as it stands between edges: the shift register's low bit in Shift-DR/IR, else the
    // pulled-up line.
    bool tdo() const;
    // One rising TCK edge with the TMS and TDI levels.
    void clock(bool tms, bool tdi);
    // TRST: Test-Logic-Reset at once.
    void testReset();

    JtagTapStates::State state() const { return current; }
    uint32_t instruction() const { return ir; }
    unsigned instructionLength() const { return irLength; }
    uint32_t idcode() const { return id; }

protected:
    // The data register an instruction selects: its length (1 for BYPASS and unknown ones), the
    // value loaded at Capture-DR and what Update-DR does with the shifted value.
    virtual unsigned dataRegisterLength(uint32_t instruction) const;
    virtual uint64_t captureData(uint32_t instruction);
    virtual void updateData(uint32_t, uint64_t) {}
    // Registers longer than 64 bits override these; others are served by the two above.
    virtual Wide captureWideData(uint32_t instruction) { return captureData(instruction); }
    virtual void updateWideData(uint32_t instruction, Wide value) { updateData(instruction, uint64_t(value)); }
    virtual void instructionUpdated(uint32_t) {}
    virtual void enteredTestLogicReset() {}
    // The TAP came into Run-Test/Idle from another state (where an instruction's run phase starts).
    virtual void enteredRunTestIdle() {}
    // Every rising edge that ends in Run-Test/Idle, the first included.
    virtual void clockedInRunTestIdle() {}

    const unsigned irLength;
    const uint32_t id;
    const uint32_t idcodeInstruction;
    const uint32_t bypassInstruction;

private:
    JtagTapStates::State current = JtagTapStates::TestLogicReset;
    uint32_t ir;
    Wide shift = 0;
    unsigned shiftLength = 0;
};
