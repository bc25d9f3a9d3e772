#pragma once
// Colours YAML files: comments, quoted strings and numbers.
#include "CodeEditParser.h"

class CodeEditYAMLParser : public CodeEditParser
{
public:
    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;
};
