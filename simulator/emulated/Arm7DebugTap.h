#pragma once
// The ARM7TDMI TAP: a 4-bit instruction register (EXTEST, SCAN_N, RESTART, INTEST, IDCODE,
// BYPASS), the 4-bit scan chain select register, scan chain 1 (BREAKPT then the data bus, most
// significant bit first) and scan chain 2 (the EmbeddedICE registers: 32 data bits, a 5-bit
// address and the write bit). Each TCK in Run-Test/Idle with chain 1 under INTEST is one DCLK of a
// core in Debug state; entering Run-Test/Idle under RESTART restarts it. Other EmbeddedICE cores
// (Arm9DebugTap) change the select register's width and the chains other than 2.
#include "EmulatedArm7.h"
#include "JtagTap.h"

#include <vector>

class Arm7DebugTap : public JtagTap
{
public:
    enum Instruction : uint32_t { EXTEST = 0x0, SCAN_N = 0x2, RESTART = 0x4, INTEST = 0xC, IDCODE = 0xE, BYPASS = 0xF };

    explicit Arm7DebugTap(EmulatedArm7 &core) : Arm7DebugTap(core, EmulatedArm7::idcodeARM7TDMI, 4) {}

    unsigned selectedChain() const { return chain; }

    // What reached the core, for tests that compare hosts: each chain update (the chain and the
    // value shifted), each DCLK and each restart, in order. Kept only while logging is set.
    struct Event {
        enum Kind { Update, DebugClock, Restart } kind;
        unsigned chain;
        Wide value;
        bool operator==(const Event &o) const { return kind == o.kind && chain == o.chain && value == o.value; }
    };
    bool logging = false;
    std::vector<Event> events;

protected:
    Arm7DebugTap(EmulatedArm7 &core, uint32_t idcode, unsigned selectBits);

    // A chain of the select register other than 2: its length (0: none) and its capture and update.
    virtual unsigned chainLength(unsigned chain) const;
    virtual Wide captureChain(unsigned chain);
    virtual void updateChain(unsigned chain, Wide value);

    unsigned dataRegisterLength(uint32_t instruction) const override;
    Wide captureWideData(uint32_t instruction) override;
    void updateWideData(uint32_t instruction, Wide value) override;
    void enteredRunTestIdle() override;
    void clockedInRunTestIdle() override;

private:
    bool chainAccess(uint32_t instruction) const { return instruction == INTEST || instruction == EXTEST; }
    void note(Event::Kind kind, Wide value = 0)
    {
        if (logging)
            events.push_back({kind, chain, value});
    }

    EmulatedArm7 &core;
    const unsigned selectBits;
    unsigned chain = 0;
    // The EmbeddedICE register the last read request named.
    uint32_t selected = 0;
};
