#pragma once
// Colours device-tree source: directive lines, C comments, strings, numbers, cell lists, label
// definitions and references, node names and slash-delimited directives.
#include "CodeEditParser.h"

class CodeEditDTSParser : public CodeEditParser
{
public:
    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;
};
