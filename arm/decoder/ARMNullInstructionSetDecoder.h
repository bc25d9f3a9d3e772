#pragma once
// A decoder whose every instruction-form operation does nothing: the base of the code
// analysers, which override only the forms they look at.
#include "ARMInstructionSetDecoder.h"

class ARMNullInstructionSetDecoder : public ARMInstructionSetDecoder
{
public:
    explicit ARMNullInstructionSetDecoder(int architecture)
        : ARMInstructionSetDecoder(architecture)
    {
    }

#define ARM_NULL_FORM(name, params, args) void name params override { ignore args; }
#define ARM_NULL_UNDEFINED_FORM(name, params, args, target)
    ARM_INSTRUCTION_FORMS(ARM_NULL_FORM, ARM_NULL_UNDEFINED_FORM)
#undef ARM_NULL_FORM
#undef ARM_NULL_UNDEFINED_FORM

    bool beginInstruction(int) override { return true; }
    int thumbCondition() override { return 14; }

private:
    template <typename... Fields> static void ignore(const Fields &...) {}
};
