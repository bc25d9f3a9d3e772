#pragma once
// Colours SVF boundary-scan vector files: command words, TAP state and unit words, data,
// punctuation and comments; nothing is carried between lines.
#include "CodeEditParser.h"
#include "CodeEditWordIndex.h"

class CodeEditSVFParser : public CodeEditParser
{
public:
    CodeEditSVFParser();

    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;

    QStringList commandWords, stateWords;

private:
    CodeEditWordIndex index;
};
