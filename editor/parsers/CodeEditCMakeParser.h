#pragma once
// Colours CMake scripts: command words, strings, comments, variable references and numbers.
#include "CodeEditListedWordParser.h"

class CodeEditCMakeParser : public CodeEditListedWordParser
{
public:
    CodeEditCMakeParser();

    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;

protected:
    TokenScan scanLanguageToken(const ushort *&in, ushort *&out) override;
};
