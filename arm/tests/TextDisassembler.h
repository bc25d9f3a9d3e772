#pragma once
// The base disassembler made concrete for tests: literals are never accounted for, and
// each call's text comes back as a string.
#include "ARMInstructionSetDisassembler.h"

#include <string>
#include <vector>

class TextDisassembler : public ARMInstructionSetDisassembler
{
public:
    explicit TextDisassembler(int architecture) : ARMInstructionSetDisassembler(architecture) {}

    bool writeLiteralReference(uint32_t, int) override { return false; }

    // The text a helper appends to an empty buffer.
    template <typename Write> std::string appended(Write write)
    {
        char buffer[128];
        outputCursor = buffer;
        outputSpace = sizeof buffer;
        write(*this);
        *outputCursor = 0;
        return buffer;
    }

    // The texts of a run of units at consecutive addresses; empty for pending halfwords.
    std::vector<std::string> run(bool arm, uint32_t address, const std::vector<uint32_t> &units,
                                 int size = 256)
    {
        std::vector<std::string> texts;
        for (uint32_t unit : units) {
            std::vector<char> buffer(size, '#');
            bool pending = false;
            disassemble(arm, address, unit, buffer.data(), size, &pending);
            texts.push_back(buffer.data());
            address += arm ? 4 : 2;
        }
        return texts;
    }
};
