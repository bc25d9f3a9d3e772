#include "CodeEditListedWordParser.h"

using namespace ParserChar;

ushort *CodeEditListedWordParser::parseListedLine(const ushort *text, ushort *output)
{
    const ushort *in = text;
    ushort *out = output;
    if (beginLine(in, out))
        return out;
    lineStart = text;
    while (*in) {
        const TokenScan scan = scanLanguageToken(in, out);
        if (scan == LineEnded || (scan == NoToken && scanHashComment(in, out)))
            return out;
        if (scan == NoToken && !scanListedWord(in, out) && !scanNumber(in, out))
            copyPlainChar(in, out);
    }
    endLine(out);
    return out;
}

bool CodeEditListedWordParser::scanListedWord(const ushort *&in, ushort *&out)
{
    // A name may also start with "_", so that the digits of "_85encode" are no number; a "_"
    // right after a letter or digit is a digit separator of a number.
    const bool nameStart = *in == '_' && (in == lineStart || !isAlnum(in[-1]));
    if (!isAlpha(*in) && !nameStart)
        return false;
    const ushort *word = in;
    while (isAlnum(*in) || *in == '_')
        ++in;
    setStyleIfChanged(out, index.find(keywordList1, word, int(in - word)) ? KeywordClass : TextClass);
    for (const ushort *p = word; p != in; ++p)
        *out++ = *p;
    return true;
}

bool CodeEditListedWordParser::scanHashComment(const ushort *&in, ushort *&out)
{
    if (*in != '#')
        return false;
    setStyleIfChanged(out, CommentClass);
    copyRest(in, out);
    state = 0;
    return endLine(out);
}
