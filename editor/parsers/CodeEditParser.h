#pragma once
// The base of every language parser of the code editor: colours one line into a styled copy with
// colour switches between its characters, carries a small state from line to line, and offers the
// scanners that the concrete parsers share.
#include <QString>
#include <cctype>
#include <QStringList>

class CodeEditLine;

// What the caller learns of one parsed line: how fold and brace depths change over it; flags say
// which constructs count as folds.
struct ParseLineInfo {
    enum Flag : quint32 { FoldComments = 1, FoldPreprocessor = 2 };
    qint32 foldDelta = 0;
    qint32 braceDelta = 0;
    quint32 flags = 0;
};

// Character tests of the parsers: the C library's classes for the code units it can be asked
// about; nothing from 255 up is a letter, digit, blank or punctuation.
namespace ParserChar {
inline bool isDigit(ushort c) { return c >= '0' && c <= '9'; }
inline bool isAlpha(ushort c) { return c <= 254 && std::isalpha(c); }
inline bool isAsciiAlpha(ushort c) { return c < 128 && std::isalpha(c); }
inline bool isAsciiAlnum(ushort c) { return c < 128 && std::isalnum(c); }
inline bool isAlnum(ushort c) { return c <= 254 && std::isalnum(c); }
inline bool isXDigit(ushort c) { return c <= 254 && std::isxdigit(c); }
inline bool isSpace(ushort c) { return c <= 254 && std::isspace(c); }
inline bool isPunct(ushort c) { return c <= 254 && std::ispunct(c); }
inline ushort toLower(ushort c) { return c >= 'A' && c <= 'Z' ? ushort(c + 32) : c; }
inline ushort toUpper(ushort c) { return c >= 'a' && c <= 'z' ? ushort(c - 32) : c; }
// Whether the code units of the given length are the ASCII name.
inline bool isWord(const ushort *word, int length, const char *name)
{
    int i = 0;
    for (; i < length && name[i]; ++i)
        if (word[i] != ushort(name[i]))
            return false;
    return i == length && !name[i];
}
} // namespace ParserChar

// White space, or the marks U+00B7 and U+00BB that stand for blanks and tabs made visible.
bool isVisibleWhitespace(ushort c);
// The length the link writer takes for "http://", "https://" or "file://" followed by a link
// character; 0 when no link starts here.
int linkPrefixLength(const ushort *text);
// "#" directly followed by include, define, if, ifdef, ifndef, endif or undef, then a blank or the end.
bool isPreprocessorDirective(const ushort *text);
// The first c of the zero-terminated text; null when the terminator comes first.
const ushort *findChar(const ushort *text, ushort c);
// The text starts with the ASCII word, followed by the terminator or C white space.
bool matchWord(const ushort *text, const char *word);
// The zero-terminated code units of a text, for handing a QString to a parser.
inline const ushort *parserText(const QString &text) { return text.utf16(); }

class CodeEditParser
{
public:
    enum : ushort { Switch = 0xFDD0, AttributesOn = 74, AttributesOff = 75 };
    // Colour classes the parsers write (the index into the colour scheme's slots).
    enum Class {
        TextClass = 0, LiteralClass = 1, CommentClass = 2, KeywordClass = 3, DisassemblyClass = 4,
        XmlMarkupClass = 5, ControlClass = 6, OperatorClass = 7, RegisterClass = 8, FunctionClass = 9,
        FixmeClass = 10, AttentionClass = 11, LintClass = 12, DocKeywordClass = 13, DocArgumentClass = 14,
        DocCodeClass = 15, XmlAttributeClass = 16, StringClass = 29, StringDelimiterClass = 30,
        StringEscapeClass = 31, XmlDelimiterClass = 32, ErrorClass = 37, LinkClass = 73
    };
    enum Attribute { Misspelt = 1, Bold = 2, Italic = 4, Shaded = 8 };
    static constexpr ushort attributesOn(int mask) { return ushort(mask * 256 + AttributesOn); }
    static constexpr ushort attributesOff(int mask) { return ushort(mask * 256 + AttributesOff); }
    // The output room a caller gives a line of the length.
    static constexpr int outputRoom(int length) { return 4 * length + 10; }

    CodeEditParser();
    CodeEditParser(const CodeEditParser &) = delete;
    CodeEditParser &operator=(const CodeEditParser &) = delete;

    // Writes the styled line (null text: the terminator alone) and returns the position after
    // its terminator.
    virtual ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) = 0;
    virtual QString bracketPairs() const;
    virtual ~CodeEditParser();
    // Whether the position before the column's character lies outside literals and comments.
    virtual bool isCodeAt(const CodeEditLine *line, int column) const;
    virtual bool supportsFolding() const;
    virtual bool supportsSmartIndent() const;

    // Copies of the keyword tables; the data tips pass over their words.
    QStringList wordList1() const { return keywordList1; }
    QStringList wordList2() const { return keywordList2; }
    static void destroy(CodeEditParser *parser) { delete parser; }

    // Carried from line to line: the line model sets both before each call and reads them after.
    qint32 state = 0;
    QString carriedText;

protected:
    // The class of the output being written; every line starts in class 0.
    int currentStyle = 0;

public:
    QStringList keywordList1, keywordList2, keywordList3;

    // Characters looked at ahead of the scan and left for later; tests bound it per line.
    static quint64 lookaheadCount;

protected:
    // Starts a line: class 0 in force, leading white space copied; true for a null line, whose
    // terminator is then written.
    bool beginLine(const ushort *&in, ushort *&out);
    // Starts a line without copying its white space: class 0 in force; true for a null line,
    // whose terminator is then written.
    bool startBareLine(const ushort *in, ushort *&out)
    {
        currentStyle = 0;
        return !in && endLine(out);
    }
    // Writes the terminator and steps past it; true.
    bool endLine(ushort *&out);
    // After the leading white space, a directive line with state 0 is copied in class 6 with its
    // terminator; true when the line is finished.
    bool beginPreprocessorLine(const ushort *&in, ushort *&out);
    // Copies a link in class 73 up to the stop character or the first non-link character, then
    // switches back to the class in force.
    void writeLink(const ushort *&in, ushort *&out, int skip, ushort stop);
    // The JSON container stack: the last digit of the carried text becomes the state.
    void splitTrailingDigit();

    void setStyle(ushort *&out, int style);
    void setStyleIfChanged(ushort *&out, int style)
    {
        if (style != currentStyle)
            setStyle(out, style);
    }
    static void writeSwitch(ushort *&out, ushort code)
    {
        *out++ = Switch;
        *out++ = code;
    }
    static void copyRest(const ushort *&in, ushort *&out)
    {
        while (*in)
            *out++ = *in++;
    }

    // These scanners write the terminator when they reach the end of the line; a literal or
    // comment closed right at the end has not, so callers ask endedLine.
    static bool endedLine(const ushort *in, const ushort *out) { return !*in && out[-1] == 0; }
    bool scanComment(const ushort *&in, ushort *&out);
    // A quoted literal whose quote code is or becomes the state; its first character is taken as
    // the opening quote, also on a line that continues it. A backslash escapes the next character
    // and, last on the line, carries the literal on. Links inside it are written when asked.
    // False when the line has ended, its terminator written.
    bool scanContinuedLiteral(const ushort *&in, ushort *&out, bool links);
    bool scanString(const ushort *&in, ushort *&out, ushort quote, ushort escape);
    bool scanNumber(const ushort *&in, ushort *&out);
    bool copyPlainChar(const ushort *&in, ushort *&out);
    // At a comment's first word: a FIXME, ATTENTION or LINT tag is written in its class.
    void markCommentTag(const ushort *&in, ushort *&out);

    // Whether one of the three lists holds the word of the given length.
    static bool listHolds(const QStringList &list, const ushort *word, int length);
};
