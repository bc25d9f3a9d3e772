#pragma once
// An embedded trace buffer on a TAP of its own beside an ARM7/ARM9 core: a 4-bit instruction
// register (SCAN_N, INTEST, IDCODE, BYPASS) and scan chain 0 to the buffer's registers (7-bit
// addresses). The trace RAM is what a test puts there; reading RAM Read Data walks the read
// pointer round the RAM, and Status shows the wrap and, with capture off, the acquisition complete.
#include "AddressedScanChain.h"

#include <vector>

class EtbTap : public JtagTap
{
public:
    enum Instruction : uint32_t { SCAN_N = 0x2, INTEST = 0xC, IDCODE = 0xE };
    enum Register : uint32_t {
        Identification = 0, RAMDepth = 1, RAMWidth = 2, Status = 3, RAMReadData = 4, RAMReadPointer = 5,
        RAMWritePointer = 6, TriggerCounter = 7, Control = 8,
    };
    static constexpr uint32_t idcodeETB = 0x1B900F0F, identification = 0x00000001;

    explicit EtbTap(unsigned depth);

    uint32_t readRegister(uint32_t number);
    void writeRegister(uint32_t number, uint32_t value);

    std::vector<uint32_t> ram;
    // The RAM filled round once at least (Status bit 0).
    bool wrapped = false;

protected:
    unsigned dataRegisterLength(uint32_t instruction) const override;
    uint64_t captureData(uint32_t instruction) override;
    void updateData(uint32_t instruction, uint64_t value) override;

private:
    AddressedScanChain registers;
    uint32_t chain = 0;
    uint32_t readPointer = 0, writePointer = 0, triggerCounter = 0, control = 0;
};
