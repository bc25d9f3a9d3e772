#pragma once
// Instructions decoded once and kept by address: each entry remembers the decoder form that
// an instruction word reached and its fields, so the step loop runs the executor directly.
// An entry is used only while memory still holds the very bits it was decoded from.
#include "ARMInstructionSetSimulator.h"

#include <memory>
#include <vector>

struct DecodedInstruction {
    using Executor = void (*)(ARMInstructionSetSimulator &, const uint32_t *);
    enum Kind : uint8_t { A32, T16, T32 };

    uint32_t address = 1;  // odd: matches no instruction
    uint32_t bits = 0;
    uint8_t kind = A32;
    uint8_t checksCondition = 0;
    uint8_t asksIT = 0;
    uint8_t condition = 14;
    // Set while memory is known to hold the bits: no write has reached them since they were fetched.
    uint8_t validated = 0;
    Executor execute = nullptr;
    uint32_t fields[10] = {};
};

class DecodedInstructionRecorder;

class DecodedInstructionCache
{
public:
    explicit DecodedInstructionCache(int architecture);
    ~DecodedInstructionCache();

    const DecodedInstruction &lookup(uint32_t address, uint32_t bits, DecodedInstruction::Kind kind)
    {
        DecodedInstruction &entry = entries[(address >> 1) & mask];
        if (entry.address != address || entry.bits != bits || entry.kind != kind)
            decode(entry, address, bits, kind);
        entry.validated = 1;
        return entry;
    }
    // The entry of an instruction at the address whose bits are known to be unchanged, or null.
    const DecodedInstruction *find(uint32_t address) const
    {
        const DecodedInstruction &entry = entries[(address >> 1) & mask];
        return entry.address == address && entry.validated ? &entry : nullptr;
    }
    // A write of length bytes at the address: instructions that may overlap it must be fetched again.
    void invalidate(uint32_t address, uint32_t length)
    {
        if (length > 64) {
            clear();
            return;
        }
        for (uint32_t a = (address & ~1u) - 2; a != ((address + length + 1) & ~1u); a += 2)
            entries[(a >> 1) & mask].validated = 0;
    }
    void clear();

private:
    void decode(DecodedInstruction &entry, uint32_t address, uint32_t bits, DecodedInstruction::Kind kind);

    static constexpr uint32_t mask = (1u << 16) - 1;
    std::unique_ptr<DecodedInstructionRecorder> recorder;
    std::vector<DecodedInstruction> entries;
};
