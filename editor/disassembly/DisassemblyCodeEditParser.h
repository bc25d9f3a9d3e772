#pragma once
// Colours disassembly listings line by line: instruction lines with their address, symbolic
// references in angle brackets with offsets as literals, label lines, separators and source lines.
#include <parsers/CodeEditParser.h>

class DisassemblyCodeEditParser : public CodeEditParser
{
public:
    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;

private:
    void copyInstruction(const ushort *in, ushort *&out);
};
