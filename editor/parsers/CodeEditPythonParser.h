#pragma once
// Colours Python sources: keywords, strings with triple-quoted ones running over lines, comments
// and numbers.
#include "CodeEditListedWordParser.h"

class CodeEditPythonParser : public CodeEditListedWordParser
{
public:
    CodeEditPythonParser();

    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;

    enum { TripleQuotedState = 256 };

protected:
    TokenScan scanLanguageToken(const ushort *&in, ushort *&out) override;
};
