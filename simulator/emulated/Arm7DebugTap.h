#pragma once
// The ARM7TDMI TAP: a 4-bit instruction register (EXTEST, SCAN_N, RESTART, INTEST, IDCODE,
// BYPASS), the 4-bit scan chain select register, scan chain 1 (BREAKPT then the data bus, most
// significant bit first) and scan chain 2 (the EmbeddedICE registers: 32 data bits, a 5-bit
// address and the write bit). Each TCK in Run-Test/Idle with chain 1 under INTEST is one DCLK of a
// core in Debug state; entering Run-Test/Idle under RESTART restarts it.
#include "EmulatedArm7.h"
#include "JtagTap.h"

#include <vector>

class Arm7DebugTap : public JtagTap
{
public:
    enum Instruction : uint32_t { EXTEST = 0x0, SCAN_N = 0x2, RESTART = 0x4, INTEST = 0xC, IDCODE = 0xE, BYPASS = 0xF };

    explicit Arm7DebugTap(EmulatedArm7 &core);

    unsigned selectedChain() const { return chain; }

    // What reached the core, for tests that compare hosts: each chain update (the chain and the
    // value shifted), each DCLK and each restart, in order. Kept only while logging is set.
    struct Event {
        enum Kind { Update, DebugClock, Restart } kind;
        unsigned chain;
        uint64_t value;
        bool operator==(const Event &o) const { return kind == o.kind && chain == o.chain && value == o.value; }
    };
    bool logging = false;
    std::vector<Event> events;

protected:
    unsigned dataRegisterLength(uint32_t instruction) const override;
    uint64_t captureData(uint32_t instruction) override;
    void updateData(uint32_t instruction, uint64_t value) override;
    void enteredRunTestIdle() override;
    void clockedInRunTestIdle() override;

private:
    bool chainAccess(uint32_t instruction) const { return instruction == INTEST || instruction == EXTEST; }
    void note(Event::Kind kind, uint64_t value = 0)
    {
        if (logging)
            events.push_back({kind, chain, value});
    }

    EmulatedArm7 &core;
    unsigned chain = 0;
    // The EmbeddedICE register the last read request named.
    uint32_t selected = 0;
};
