/*
 * Walks a line once, trying comment, string, number and word in that order and copying whatever
 * matches none of them as a plain character.
 */
#include "CodeEditYAMLParser.h"

using namespace ParserChar;

ushort *CodeEditYAMLParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &)
{
    const ushort *in = text;
    ushort *out = output;
    if (beginLine(in, out))
        return out;
    while (*in) {
        if (*in == '#') {
            setStyleIfChanged(out, ControlClass);
            copyRest(in, out);
            state = 0;
            break;
        }
        if (scanString(in, out, '"', '\\') || scanString(in, out, '\'', '\\')) {
            if (endedLine(in, out))
                return out;
        } else if (scanNumber(in, out)) {
        } else if (isAsciiAlpha(*in)) {
            setStyleIfChanged(out, TextClass);
            // Digits, '_' and '-' stay in the word, so the 2 of "key-2" is not tried as a number.
            while (isAlnum(*in) || *in == '_' || *in == '-')
                *out++ = *in++;
        } else {
            copyPlainChar(in, out);
        }
    }
    endLine(out);
    return out;
}
