#pragma once
// Colours Forth source word by word: the three comment forms, strings, control words and the
// names that defining words introduce; only an open brace comment is carried to the next line.
#include "CodeEditParser.h"

class CodeEditForthParser : public CodeEditParser
{
public:
    CodeEditForthParser();
    explicit CodeEditForthParser(const QStringList &controlWords);
    CodeEditForthParser(const QStringList &controlWords, const QStringList &moreControlWords);

    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;
    QString bracketPairs() const override;

    // After these the next word is taken literally, after the defining ones it is a new name.
    QStringList parsingWords, definingWords;

private:
    // Copies up to and including the closing brace and one character after it; false when the
    // comment goes on into the next line.
    bool scanBraceComment(const ushort *&in, ushort *&out);
};
