#pragma once
// A decoder that, instead of executing, notes in a DecodedInstruction which form an instruction
// reached, with its fields and whether its condition (or the IT state) is to be asked.
#include "DecodedInstructionCache.h"

#include <utility>

class DecodedInstructionRecorder : public ARMInstructionSetDecoder
{
public:
    explicit DecodedInstructionRecorder(int architecture) : ARMInstructionSetDecoder(architecture) {}

    void record(DecodedInstruction &entry, uint32_t bits, DecodedInstruction::Kind kind);
    bool decodesThumb32() const { return hasThumb32(); }

#define RECORDER_FORM(name, params, args) \
    void name params override { store<&ARMInstructionSetSimulator::name> args; }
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
    template <typename Class, typename... Params, size_t... I>
    static void call(ARMInstructionSetSimulator &s, void (Class::*member)(Params...), const uint32_t *f,
                     std::index_sequence<I...>)
    {
        (s.*member)(static_cast<Params>(f[I])...);
    }
    template <typename Class, typename... Params>
    static void callWith(ARMInstructionSetSimulator &s, void (Class::*member)(Params...), const uint32_t *f)
    {
        call(s, member, f, std::index_sequence_for<Params...>{});
    }
    template <auto Member>
    static void invoke(ARMInstructionSetSimulator &s, const uint32_t *f)
    {
        callWith(s, Member, f);
    }
    template <auto Member, typename... Args>
    void store(Args... args)
    {
        target->execute = &invoke<Member>;
        const uint32_t values[] = {0u, static_cast<uint32_t>(args)...};
        for (size_t i = 0; i < sizeof...(Args); ++i)
            target->fields[i] = values[i + 1];
    }

    DecodedInstruction *target = nullptr;
};
