/*
 * Turns a zero-terminated line into a styled copy, in which a switch mark and a class code stand
 * before the characters they colour. A concrete parser begins the line, then tries the scanners in
 * turn; those for comments, strings and numbers move the input and output together, or leave both
 * alone when their token is not there. The class in force lasts for one line, while the state
 * crosses lines: for these scanners 0 is plain text, 1 an open block comment, and a quote's code
 * an open literal.
 */
#include "CodeEditParser.h"

#include <buffer/CodeEditLine.h>
#include <buffer/CodeEditLineAnnotation.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QChar>

quint64 CodeEditParser::lookaheadCount = 0;

namespace {
// The scheme, compared without case, then "://" exactly.
bool startsWithScheme(const ushort *text, const char *scheme)
{
    // The terminator differs from any scheme letter, so a short text fails here before anything
    // behind it is read. Only the text is lowered, so the scheme must be given in lower case.
    for (; *scheme; ++scheme, ++text)
        if (ParserChar::toLower(*text) != ushort(*scheme))
            return false;
    return text[0] == ':' && text[1] == '/' && text[2] == '/';
}

// The comment tags, loaded on first use and kept while the program runs.
struct CommentTags {
    // The index ties a list to its colour: list 0 is written in class 10, list 1 in 11 and list 2
    // in 12, so the keys must keep this order. Without settings or a value a list stays empty and
    // matches no word.
    QStringList lists[3];
    CommentTags()
    {
        static const char *const keys[3] = {"Text Editor/FIXME Tags", "Text Editor/ATTENTION Tags",
                                            "Text Editor/LINT Tags"};
        if (EnvironmentSettings *settings = EnvironmentSettings::current())
            for (int i = 0; i < 3; ++i)
                if (EnvironmentPropertyValue *value = settings->builtinValue(QString::fromLatin1(keys[i])))
                    lists[i] = value->stringListValue();
    }
};
} // namespace

bool matchWord(const ushort *text, const char *word)
{
    for (; *word; ++word, ++text)
        if (*text != ushort(*word))
            return false;
    // Without this test "if" would also accept "ifdef"; here the "d" after "if" rejects it.
    return *text == 0 || ParserChar::isSpace(*text);
}

const ushort *findChar(const ushort *text, ushort c)
{
    for (; *text; ++text)
        if (*text == c)
            return text;
    return nullptr;
}

bool isVisibleWhitespace(ushort c)
{
    return ParserChar::isSpace(c) || c == 0xB7 || c == 0xBB;
}

int linkPrefixLength(const ushort *text)
{
    int length = 0;
    if (startsWithScheme(text, "http") || startsWithScheme(text, "file"))
        length = 7;
    else if (startsWithScheme(text, "https"))
        length = 8;
    return length && isLinkCharacter(text[length]) ? length + 1 : 0;
}

bool isPreprocessorDirective(const ushort *text)
{
    if (*text != '#')
        return false;
    for (const char *word : {"include", "define", "if", "ifdef", "ifndef", "endif", "undef"})
        if (matchWord(text + 1, word))
            return true;
    return false;
}

CodeEditParser::CodeEditParser() = default;
CodeEditParser::~CodeEditParser() = default;

QString CodeEditParser::bracketPairs() const
{
    return QStringLiteral("\\{\\}\\[\\]\\(\\)");
}

bool CodeEditParser::isCodeAt(const CodeEditLine *, int) const
{
    return false;
}

bool CodeEditParser::supportsFolding() const
{
    return false;
}

bool CodeEditParser::supportsSmartIndent() const
{
    return false;
}

bool CodeEditParser::beginLine(const ushort *&in, ushort *&out)
{
    currentStyle = 0;
    if (!in)
        return endLine(out);
    while (isVisibleWhitespace(*in))
        *out++ = *in++;
    return false;
}

bool CodeEditParser::endLine(ushort *&out)
{
    *out++ = 0;
    return true;
}

bool CodeEditParser::beginPreprocessorLine(const ushort *&in, ushort *&out)
{
    if (beginLine(in, out))
        return true;
    // A state other than 0 means the line begins inside something left open above, where "#if" is
    // mere content.
    if (state != 0 || !isPreprocessorDirective(in))
        return false;
    setStyleIfChanged(out, ControlClass);
    copyRest(in, out);
    return endLine(out);
}

void CodeEditParser::writeLink(const ushort *&in, ushort *&out, int skip, ushort stop)
{
    // writeSwitch leaves currentStyle alone, so the class around the link is still known for the
    // switch back below.
    writeSwitch(out, LinkClass);
    for (int i = 0; i < skip; ++i)
        *out++ = *in++;
    while (*in && *in != stop && isLinkCharacter(*in))
        *out++ = *in++;
    writeSwitch(out, ushort(currentStyle));
}

void CodeEditParser::splitTrailingDigit()
{
    if (carriedText.isEmpty())
        return;
    // One digit holds one nesting level: "023" becomes "02" with state 3. An empty text leaves the
    // state as it was.
    state = carriedText.at(carriedText.size() - 1).unicode() - '0';
    carriedText.chop(1);
}

void CodeEditParser::setStyle(ushort *&out, int style)
{
    writeSwitch(out, ushort(style));
    currentStyle = style;
}

bool CodeEditParser::scanComment(const ushort *&in, ushort *&out)
{
    if (state != 1) {
        if (in[0] != '/')
            return false;
        if (in[1] == '/') {
            setStyleIfChanged(out, CommentClass);
            copyRest(in, out);
            state = 0;
            return endLine(out);
        }
        if (in[1] != '*')
            return false;
    }
    setStyleIfChanged(out, CommentClass);
    if (state == 0) {
        *out++ = *in++;
        *out++ = *in++;
        state = 1;
    }
    while (*in) {
        if (in[0] == '*' && in[1] == '/') {
            *out++ = *in++;
            *out++ = *in++;
            state = 0;
            return true;
        }
        *out++ = *in++;
    }
    return endLine(out);
}

bool CodeEditParser::scanString(const ushort *&in, ushort *&out, ushort quote, ushort escape)
{
    if (state != quote && *in != quote)
        return false;
    setStyleIfChanged(out, LiteralClass);
    if (state == 0)
        state = quote;
    // An empty line that continues a literal has no first character to take.
    if (*in)
        *out++ = *in++;
    while (*in) {
        if (escape && *in == escape) {
            // An escape at the end of the line leaves the quote in the state, so the next line
            // goes on with the literal. Elsewhere it takes the next character along, so an escaped
            // quote does not close the literal. An escape of 0 turns both off.
            if (!in[1]) {
                *out++ = *in++;
                return endLine(out);
            }
            *out++ = *in++;
            *out++ = *in++;
        } else if (*in == quote) {
            *out++ = *in++;
            state = 0;
            return true;
        } else {
            *out++ = *in++;
        }
    }
    state = 0;
    return endLine(out);
}

bool CodeEditParser::scanContinuedLiteral(const ushort *&in, ushort *&out, bool links)
{
    setStyleIfChanged(out, LiteralClass);
    if (state == 0)
        state = *in;
    // An empty line that continues a literal has no first character to take.
    if (*in)
        *out++ = *in++;
    for (;;) {
        const ushort c = *in;
        if (!c) {
            state = 0;
            break;
        }
        if (c == '\\') {
            *out++ = *in++;
            if (!*in)
                break;
            *out++ = *in++;
        } else if (c == state) {
            *out++ = *in++;
            state = 0;
            return true;
        } else if (int link = links ? linkPrefixLength(in) : 0) {
            // The quote is passed as the stop, so a link that runs up to it does not swallow the
            // end of the literal.
            writeLink(in, out, link, ushort(state));
        } else {
            *out++ = *in++;
        }
    }
    // False tells the caller that the terminator is written; scanString differs, returning true
    // whenever it handled a literal, even at the line's end.
    return !endLine(out);
}

bool CodeEditParser::scanNumber(const ushort *&in, ushort *&out)
{
    if (!ParserChar::isDigit(*in))
        return false;
    setStyleIfChanged(out, LiteralClass);
    *out++ = *in++;
    // Letters are taken too, so "0x1F" is one number, while "1.5" stops at the point.
    while (ParserChar::isAlnum(*in))
        *out++ = *in++;
    return true;
}

bool CodeEditParser::copyPlainChar(const ushort *&in, ushort *&out)
{
    if (*in != ' ')
        setStyleIfChanged(out, TextClass);
    *out++ = *in++;
    return true;
}

void CodeEditParser::markCommentTag(const ushort *&in, ushort *&out)
{
    while (ParserChar::isSpace(*in))
        *out++ = *in++;
    const ushort *end = in;
    while (*end && QChar(*end).isLetterOrNumber())
        ++end;
    if (end == in)
        return;
    lookaheadCount += end - in;
    static const CommentTags tags;
    const int length = int(end - in);
    // A word in none of the lists is not copied: the input stays at its start, and the caller
    // writes it as ordinary comment text.
    for (int i = 0; i < 3; ++i) {
        if (listHolds(tags.lists[i], in, length)) {
            writeSwitch(out, ushort(FixmeClass + i));
            while (in != end)
                *out++ = *in++;
            writeSwitch(out, CommentClass);
            return;
        }
    }
}

bool CodeEditParser::listHolds(const QStringList &list, const ushort *word, int length)
{
    const QStringView view(reinterpret_cast<const QChar *>(word), length);
    for (const QString &entry : list)
        if (entry.size() == length && view == entry)
            return true;
    return false;
}
