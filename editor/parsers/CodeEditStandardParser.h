#pragma once
// The one colouring engine of the C-like languages: comments, documentation comments, literals
// with escapes, raw strings, numbers, directives, braces, operators and words; each language is
// its keyword lists, two flags and the raw-string hooks.
#include "CodeEditParser.h"
#include "CodeEditWordIndex.h"

class CodeEditStandardParser : public CodeEditParser
{
public:
    CodeEditStandardParser(bool caseSensitive, bool markFunctions);

    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;
    bool isCodeAt(const CodeEditLine *line, int column) const override;
    bool supportsFolding() const override;
    bool supportsSmartIndent() const override;

    // Whether a raw string opens here; on true, the length of its opener and its delimiter.
    virtual bool isRawStringStart(const ushort *text, int &openerLength, QString &delimiter) const;
    // Whether the raw string with the delimiter closes here; on true, the length of its closer.
    virtual bool isRawStringEnd(const ushort *text, int &closerLength, const QString &delimiter) const;

    const bool caseSensitive;
    const bool markFunctions;

protected:
    // A word inside a comment: a link, or a word of letters and apostrophes, spell-checked.
    void scanCommentWord(const ushort *&in, ushort *&out, ushort stop);

private:
    int wordClass(const ushort *word, int length);
    // Each returns false when the line has ended (its terminator written).
    void abandonContinuedLiteral();
    bool scanBlockComment(const ushort *&in, ushort *&out, ParseLineInfo &info);
    bool scanDocComment(const ushort *&in, ushort *&out, ParseLineInfo &info);
    bool scanLiteral(const ushort *&in, ushort *&out);
    bool scanRawString(const ushort *&in, ushort *&out, QString &delimiter);
    void scanLineComment(const ushort *&in, ushort *&out);
    void scanDirective(const ushort *&in, ushort *&out, ParseLineInfo &info, bool &include);
    void scanHeaderName(const ushort *&in, ushort *&out);
    void scanCNumber(const ushort *&in, ushort *&out);

    CodeEditWordIndex words;
};
