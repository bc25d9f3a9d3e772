#pragma once
// Colours Markdown headings, bullets and emphasis marks; nothing is carried between lines.
#include "CodeEditParser.h"

class CodeEditMarkdownParser : public CodeEditParser
{
public:
    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;
};
