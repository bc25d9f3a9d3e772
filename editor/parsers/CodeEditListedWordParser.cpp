#include "CodeEditListedWordParser.h"

using namespace ParserChar;

bool CodeEditListedWordParser::scanListedWord(const ushort *&in, ushort *&out)
{
    if (!isAlpha(*in))
        return false;
    const ushort *word = in;
    while (isAlnum(*in) || *in == '_')
        ++in;
    setStyleIfChanged(out, index.find(keywordList1, word, int(in - word)) ? KeywordClass : TextClass);
    for (const ushort *p = word; p != in; ++p)
        *out++ = *p;
    return true;
}
