#include "CodeEditPythonParser.h"

namespace {
bool atTripleQuote(const ushort *in)
{
    return in[0] == '"' && in[1] == '"' && in[2] == '"';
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
    const ushort *in = text;
    ushort *out = output;
    if (beginLine(in, out))
        return out;
    lineStart = text;
    while (*in) {
        bool body = false;
        if (state == TripleQuotedState) {
            setStyleIfChanged(out, LiteralClass);
            body = true;
        } else if (atTripleQuote(in)) {
            setStyleIfChanged(out, LiteralClass);
            for (int i = 0; i < 3; ++i)
                *out++ = *in++;
            state = TripleQuotedState;
            body = true;
        } else if (scanString(in, out, '"', '\\') || scanString(in, out, '\'', '\\')) {
            if (endedLine(in, out))
                return out;
        } else if (scanHashComment(in, out)) {
            return out;
        } else if (!scanListedWord(in, out) && !scanNumber(in, out)) {
            copyPlainChar(in, out);
        }
        if (body) {
            while (*in && !atTripleQuote(in))
                *out++ = *in++;
            if (!*in)
                break;
            for (int i = 0; i < 3; ++i)
                *out++ = *in++;
            state = 0;
        }
    }
    endLine(out);
    return out;
}
