#pragma once
// Colours batch files: the standard parser with the command words, and REM lines as comments.
#include "CodeEditStandardParser.h"

class CodeEditBatchParser : public CodeEditStandardParser
{
public:
    CodeEditBatchParser();

    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;
};
