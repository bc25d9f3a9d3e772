#pragma once
// Colours TarnBASIC programs line by line: line numbers, strings, comments, numbers, keywords
// in any case and punctuation; nothing is carried between lines.
#include "CodeEditParser.h"
#include "CodeEditWordIndex.h"

// The dialect's keywords in upper case, built once.
const QStringList &tarnBASICKeywords();

class CodeEditTarnBASICParser : public CodeEditParser
{
public:
    CodeEditTarnBASICParser();
    // The list stays its provider's.
    explicit CodeEditTarnBASICParser(const QStringList *keywords);

    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;

private:
    const QStringList *keywords;
    CodeEditWordIndex index;
};
