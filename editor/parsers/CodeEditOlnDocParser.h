#pragma once
// Colours OlnDoc documentation markup, the sibling of DocGen with a smaller command set.
#include "CodeEditParser.h"

class CodeEditOlnDocParser : public CodeEditParser
{
public:
    CodeEditOlnDocParser();
    ~CodeEditOlnDocParser() override;

    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;

    CodeEditParser *codeBlockParser = nullptr;
};

// The OlnDoc variant of the DocGen scanner; one comment mode, which stops before "*/".
int scanOlnDocText(const ushort *&in, ushort *&out, bool commentMode, int &documentState, CodeEditOlnDocParser *owner);

const QStringList &olnDocBlockCommands();
