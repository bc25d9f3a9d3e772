#pragma once
// Colours JSON documents, tells member names from values, marks closing brackets that do not
// match and reports how the nesting of objects and arrays changes over each line.
#include "CodeEditParser.h"

class CodeEditJSONParser : public CodeEditParser
{
public:
    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;
    QString bracketPairs() const override;
    bool isCodeAt(const CodeEditLine *line, int column) const override;
    bool supportsFolding() const override;
    bool supportsSmartIndent() const override;

    enum Position { TopLevel = 0, MemberName = 2, MemberValue = 3, InArray = 4 };
    // The container stack keeps at most this many innermost positions; deeper documents lose
    // outermost entries, so hostile nesting cannot make the carried text grow without end.
    enum { MaximumDepth = 256 };

private:
    void pushPosition(int next);
};
