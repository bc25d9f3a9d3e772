/*
 * Adds Python's string forms to the listed-word scan: parseLine hands the line to parseListedLine,
 * which calls scanLanguageToken back before it tries comments, words and numbers.
 */
#include "CodeEditPythonParser.h"

namespace {
bool atTripleQuote(const ushort *in)
{
    return in[0] == '"' && in[1] == '"' && in[2] == '"';
}

void copyTripleQuote(const ushort *&in, ushort *&out)
{
    for (int i = 0; i < 3; ++i)
        *out++ = *in++;
}
} // namespace

CodeEditPythonParser::CodeEditPythonParser()
{
    keywordList1 << QStringList{
        "and", "as", "assert", "async", "await", "break", "class", "continue", "def", "del", "elif", "else",
        "except", "exec", "False", "finally", "for", "from", "global", "if", "import", "in", "is", "lambda",
        "None", "nonlocal", "not", "or", "pass", "print", "raise", "return", "True", "try", "while", "with",
        "yield"
    };
}

ushort *CodeEditPythonParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &)
{
    return parseListedLine(text, output);
}

CodeEditListedWordParser::TokenScan CodeEditPythonParser::scanLanguageToken(const ushort *&in, ushort *&out)
{
    // Triple quotes are tested first, because scanString would take two of them as an empty
    // literal. The state 256 cannot clash with the quote codes 34 and 39 that scanString stores.
    if (state != TripleQuotedState && !atTripleQuote(in)) {
        if (!scanString(in, out, '"', '\\') && !scanString(in, out, '\'', '\\'))
            return NoToken;
        return endedLine(in, out) ? LineEnded : Scanned;
    }
    setStyleIfChanged(out, LiteralClass);
    if (state != TripleQuotedState) {
        copyTripleQuote(in, out);
        state = TripleQuotedState;
    }
    // The body, to the closing quotes or on into the next line.
    while (*in && !atTripleQuote(in))
        *out++ = *in++;
    if (*in) {
        copyTripleQuote(in, out);
        state = 0;
    }
    // This also holds when the body ran to the end of the line: parseListedLine then leaves its
    // loop and writes the terminator.
    return Scanned;
}
