#pragma once
// A decoder that records every operation it is called with as "name(arg, ...)", with
// booleans as 0 and 1 and signed offsets in decimal; beginInstruction answers from a flag.
#include "ARMInstructionSetDecoder.h"

#include <string>
#include <vector>

class RecordingDecoder : public ARMInstructionSetDecoder
{
public:
    explicit RecordingDecoder(int architecture) : ARMInstructionSetDecoder(architecture) {}

#define RECORD_FORM(name, params, args) \
    void name params override { record(#name, std::vector<long long>{EXPAND_ARGS args}); }
#define RECORD_UNDEFINED_FORM(name, params, args, target) RECORD_FORM(name, params, args)
#define EXPAND_ARGS(...) __VA_ARGS__
    ARM_INSTRUCTION_FORMS(RECORD_FORM, RECORD_UNDEFINED_FORM)
#undef RECORD_FORM
#undef RECORD_UNDEFINED_FORM
#undef EXPAND_ARGS

    bool beginInstruction(int condition) override
    {
        calls.push_back("beginInstruction(" + std::to_string(condition) + ")");
        return dispatch;
    }
    int thumbCondition() override
    {
        calls.push_back("thumbCondition");
        return 14;
    }

    // The calls of one decodeThumb or decodeARM, without the control operations.
    std::string forms() const
    {
        std::string text;
        for (const std::string &call : calls)
            if (call.compare(0, 16, "beginInstruction") != 0 && call != "thumbCondition")
                text += (text.empty() ? "" : " ") + call;
        return text;
    }

    std::vector<std::string> calls;
    bool dispatch = true;

private:
    void record(const char *name, const std::vector<long long> &values)
    {
        std::string text = name;
        text += "(";
        for (size_t i = 0; i < values.size(); ++i)
            text += (i ? ", " : "") + std::to_string(values[i]);
        calls.push_back(text + ")");
    }
};
