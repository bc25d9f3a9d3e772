/*
 * Colours JSON with a small state machine: state tells an array, a member name and a member value
 * apart, and carriedText keeps the enclosing states as a stack of characters. Opening brackets
 * push, while colon and comma switch between value and name. In {"a":1,"b":2 the brace gives
 * MemberName, the colon MemberValue and the comma MemberName again, so "a" and "b" get the markup
 * class and the numbers the literal one.
 */
#include "CodeEditJSONParser.h"

namespace {
bool isWordDelimiter(ushort c)
{
    // The zero makes a word at the line's end count as complete.
    return c == 0 || c == '\t' || c == ' ' || c == ',' || c == '[' || c == ']' || c == '{' || c == '}';
}

bool isKeywordAt(const ushort *in, const char *word, int &length)
{
    int i = 0;
    for (; word[i]; ++i)
        if (in[i] != ushort(word[i]))
            return false;
    // length is set even when the delimiter test then fails, so it counts only after a true
    // result. "true," gives 4; "trues" is no keyword.
    length = i;
    return isWordDelimiter(in[i]);
}
} // namespace

QString CodeEditJSONParser::bracketPairs() const
{
    return QStringLiteral("\\{\\}\\[\\]");
}

bool CodeEditJSONParser::isCodeAt(const CodeEditLine *, int) const
{
    return true;
}

bool CodeEditJSONParser::supportsFolding() const
{
    return true;
}

bool CodeEditJSONParser::supportsSmartIndent() const
{
    return true;
}

void CodeEditJSONParser::pushPosition(int next)
{
    // Dropping the outer half at once keeps pushing at constant cost on average.
    if (carriedText.size() >= MaximumDepth)
        carriedText.remove(0, MaximumDepth / 2);
    // Each state takes one character, so the text grows by one for each level of nesting.
    carriedText.append(QChar(ushort('0' + state)));
    state = next;
}

// A literal, keyword or wrong bracket is followed by class 0 only where the next character needs
// it, so a run of them ("----", "}}}}") takes one switch each, within the output room.
ushort *CodeEditJSONParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &info)
{
    const ushort *in = text;
    ushort *out = output;
    if (beginLine(in, out))
        return out;
    while (const ushort c = *in) {
        int length = 0;
        if (isKeywordAt(in, "true", length) || isKeywordAt(in, "null", length) || isKeywordAt(in, "false", length)) {
            setStyleIfChanged(out, KeywordClass);
            for (int i = 0; i < length; ++i)
                *out++ = *in++;
        } else if (c == '[' || c == '{') {
            setStyleIfChanged(out, TextClass);
            *out++ = *in++;
            pushPosition(c == '[' ? InArray : MemberName);
            ++info.foldDelta;
            ++info.braceDelta;
        } else if (c == ']' || c == '}') {
            // A "}" is accepted at a name or a value, so {} closes as a match. A wrong closer gets
            // the error class and leaves both deltas alone.
            const bool matches = c == ']' ? state == InArray : state == MemberName || state == MemberValue;
            setStyleIfChanged(out, matches ? TextClass : ErrorClass);
            *out++ = *in++;
            if (matches) {
                --info.foldDelta;
                --info.braceDelta;
            }
            splitTrailingDigit();
        } else if (c == ',') {
            setStyleIfChanged(out, TextClass);
            *out++ = *in++;
            // In an array the state stays InArray, so a comma leads back to a name only in an
            // object.
            if (state == MemberValue)
                state = MemberName;
        } else if (c == ':') {
            setStyleIfChanged(out, TextClass);
            *out++ = *in++;
            state = MemberValue;
        } else if (c == '"') {
            setStyleIfChanged(out, state == MemberName ? XmlMarkupClass : LiteralClass);
            *out++ = *in++;
            while (*in && *in != '"') {
                // An escape is copied as a pair so that \" does not end the string; the in[1] test
                // keeps a backslash at the line's end from taking the terminator along.
                if (*in == '\\' && in[1]) {
                    *out++ = *in++;
                    *out++ = *in++;
                } else if (int link = linkPrefixLength(in)) {
                    writeLink(in, out, link, '"');
                } else {
                    *out++ = *in++;
                }
            }
            if (*in)
                *out++ = *in++;
        } else if (c == '-' || ParserChar::isDigit(c)) {
            setStyleIfChanged(out, LiteralClass);
            *out++ = *in++;
            while (ParserChar::isDigit(*in))
                *out++ = *in++;
        } else {
            setStyleIfChanged(out, TextClass);
            *out++ = *in++;
        }
    }
    endLine(out);
    return out;
}
