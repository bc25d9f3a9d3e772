#pragma once
// Colours VHDL and BSDL sources: lower-case reserved words, literals, attribute ticks, numbers,
// punctuation and comments.
#include "CodeEditParser.h"
#include "CodeEditWordIndex.h"

class CodeEditVHDLParser : public CodeEditParser
{
public:
    CodeEditVHDLParser();

    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;

private:
    CodeEditWordIndex index;
};
