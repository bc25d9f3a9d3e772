#pragma once
// A decoder that, instead of executing, notes in a DecodedInstruction which form an instruction
// reached, with its fields and whether its condition (or the IT state) is to be asked.
#include "DecodedExecutorTable.h"
#include "DecodedInstructionCache.h"

#include <utility>

class DecodedInstructionRecorder : public ARMInstructionSetDecoder
{
public:
    explicit DecodedInstructionRecorder(int architecture)
        : ARMInstructionSetDecoder(architecture), executors(&DecodedExecutorTable::virtualCalls())
    {
    }

    void record(DecodedInstruction &entry, uint32_t bits, DecodedInstruction::Kind kind);
    bool decodesThumb32() const { return hasThumb32(); }
    void useExecutors(const DecodedExecutorTable &table) { executors = &table; }

#define RECORDER_FORM(name, params, args) \
    void name params override             \
    {                                     \
        target->execute = executors->name; \
        store args;                       \
    }
#define RECORDER_UNDEFINED_FORM(name, params, args, fallback) RECORDER_FORM(name, params, args)
    ARM_INSTRUCTION_FORMS(RECORDER_FORM, RECORDER_UNDEFINED_FORM)
#undef RECORDER_UNDEFINED_FORM
#undef RECORDER_FORM

    bool beginInstruction(int c) override
    {
        target->checksCondition = 1;
        target->condition = uint8_t(c);
        return true;
    }
    int thumbCondition() override
    {
        target->asksIT = 1;
        return 14;
    }

private:
    template <typename... Args>
    void store(Args... args)
    {
        const uint32_t values[] = {0u, static_cast<uint32_t>(args)...};
        for (size_t i = 0; i < sizeof...(Args); ++i)
            target->fields[i] = values[i + 1];
    }

    DecodedInstruction *target = nullptr;
    const DecodedExecutorTable *executors;
};
