#pragma once
// Instructions decoded once and kept by address: each entry remembers the decoder form that
// an instruction word reached and its fields, so the step loop runs the executor directly.
// An entry is used only for the very bits it was decoded from.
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
    Executor execute = nullptr;
    // What a block loop may run instead on a whole pass of a block without IT state, or null.
    Executor direct = nullptr;
    uint32_t fields[10] = {};
};

struct DecodedExecutorTable;
class DecodedInstructionRecorder;

class DecodedInstructionCache
{
public:
    explicit DecodedInstructionCache(int architecture);
    ~DecodedInstructionCache();

    const DecodedInstruction &lookup(uint32_t address, uint32_t bits, DecodedInstruction::Kind kind)
    {
        // Megabytes that a run going by blocks never touches: allocated at the first step.
        if (entries.empty())
            entries.resize(mask + 1);
        DecodedInstruction &entry = entries[(address >> 1) & mask];
        if (entry.address != address || entry.bits != bits || entry.kind != kind)
            decode(entry, address, bits, kind);
        return entry;
    }

    void useExecutors(const DecodedExecutorTable &table);

private:
    void decode(DecodedInstruction &entry, uint32_t address, uint32_t bits, DecodedInstruction::Kind kind);

    static constexpr uint32_t mask = (1u << 16) - 1;
    std::unique_ptr<DecodedInstructionRecorder> recorder;
    std::vector<DecodedInstruction> entries;
};
