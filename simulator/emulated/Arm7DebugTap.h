#pragma once
// The ARM7TDMI TAP: a 4-bit instruction register (EXTEST, SCAN_N, RESTART, INTEST, IDCODE,
// BYPASS), the 4-bit scan chain select register, scan chain 1 (BREAKPT then the data bus, most
// significant bit first), scan chain 2 (the EmbeddedICE registers: 32 data bits, a 5-bit
// address and the write bit) and scan chain 6 to an ETM's registers (a 7-bit address; a register
// file without trace). Each TCK in Run-Test/Idle with chain 1 under INTEST is one DCLK of a
// core in Debug state; entering Run-Test/Idle under RESTART restarts it. Other EmbeddedICE cores
// (Arm9DebugTap) change the select register's width and the chains other than 2 and 6.
#include "AddressedScanChain.h"
#include "EmulatedArm7.h"

#include <map>
#include <utility>
#include <vector>

class Arm7DebugTap : public JtagTap
{
public:
    enum Instruction : uint32_t { EXTEST = 0x0, SCAN_N = 0x2, RESTART = 0x4, INTEST = 0xC, IDCODE = 0xE, BYPASS = 0xF };

    explicit Arm7DebugTap(EmulatedArm7 &core) : Arm7DebugTap(core, EmulatedArm7::idcodeARM7TDMI, 4) {}

    unsigned selectedChain() const { return chain; }
    // The ETM's registers by address, as chain 6 leaves them.
    std::map<uint32_t, uint32_t> etmRegisters;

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

    // A chain of the select register other than 2 and 6: its length (0: none) and its capture and update.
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
    AddressedScanChain iceChain, etmChain;
    // The addressed chain the select register names, if it is one.
    const AddressedScanChain *addressedChain() const { return chain == 2 ? &iceChain : chain == 6 ? &etmChain : nullptr; }
    AddressedScanChain *addressedChain() { return const_cast<AddressedScanChain *>(std::as_const(*this).addressedChain()); }
};
