/*
 * Colours one Markdown line on its own: a heading finishes the method at once, a leading bullet is
 * coloured first, and the loop then looks for stars in the remaining text. The carried state is
 * neither read nor changed.
 */
#include "CodeEditMarkdownParser.h"

ushort *CodeEditMarkdownParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &)
{
    const ushort *in = text;
    ushort *out = output;
    if (startBareLine(in, out))
        return out;
    if (*in == '#') {
        setStyle(out, DisassemblyClass);
        while (*in == '#')
            *out++ = *in++;
        setStyle(out, KeywordClass);
        copyRest(in, out);
        endLine(out);
        return out;
    }
    if (in[0] == '*' && in[1] == ' ') {
        setStyle(out, KeywordClass);
        *out++ = *in++;
        *out++ = *in++;
    }
    setStyle(out, CommentClass);
    while (*in) {
        if (*in != '*') {
            *out++ = *in++;
            continue;
        }
        const ushort next = in[1];
        if (next == '*' && in[2] != ' ' && in[2] != 0) {
            setStyle(out, DisassemblyClass);
            *out++ = *in++;
            *out++ = *in++;
            writeSwitch(out, attributesOn(Bold));
        } else if (next == ' ' || next == 0) {
            *out++ = *in++;
        } else {
            // This star and the character after it are both taken, so two input units become six
            // output units, within the four per character that callers allow.
            setStyle(out, DisassemblyClass);
            *out++ = *in++;
            writeSwitch(out, attributesOn(Italic));
            *out++ = *in++;
        }
    }
    endLine(out);
    return out;
}
