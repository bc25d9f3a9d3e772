#pragma once
// Colours XML documents and reports how element nesting changes over each line, for folding
// and indentation; tags, attribute values and comments may run over several lines.
#include "CodeEditParser.h"

class CodeEditXMLParser : public CodeEditParser
{
public:
    CodeEditXMLParser();

    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;
    QString bracketPairs() const override;
    bool supportsFolding() const override;
    bool supportsSmartIndent() const override;

    // The carried state: a mode in bits 0 to 3 and the kind of the tag being read.
    enum Mode { CharacterData = 0, Comment = 1, InTag = 2, DoubleQuoted = 4, SingleQuoted = 5, ModeMask = 15 };
    enum TagKind { StartTag = 16, EndTag = 32 };
};
