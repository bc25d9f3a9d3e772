/*
 * Writes each line to the output as style changes mixed with characters. The first characters
 * choose between instruction, label, separator and plain comment colouring, and endLine closes the
 * result. The copy helper advances the caller's output pointer by reference.
 */
#include "DisassemblyCodeEditParser.h"

namespace {

// An instruction line opens with four blanks; shorter lines are not instruction lines.
bool opensInstruction(const ushort *text)
{
    for (int i = 0; i < 4; ++i)
        if (!text[i] || !isVisibleWhitespace(text[i]))
            return false;
    return true;
}

bool startsWith(const ushort *text, const char *prefix)
{
    for (; *prefix; ++prefix, ++text)
        if (*text != ushort(*prefix))
            return false;
    return true;
}

} // namespace

ushort *DisassemblyCodeEditParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &)
{
    ushort *out = output;
    if (startBareLine(text, out))
        return out;
    const ushort *in = text;
    if (opensInstruction(in)) {
        copyInstruction(in, out);
    } else if (*in == '<') {
        setStyle(out, KeywordClass);
        copyRest(in, out);
    } else if (startsWith(in, "---")) {
        setStyle(out, XmlMarkupClass);
        // One dash becomes one long dash, so columns still match the text.
        for (; *in; ++in)
            *out++ = *in == '-' ? ushort(0x2014) : *in;
    } else {
        setStyle(out, CommentClass);
        copyRest(in, out);
    }
    endLine(out);
    return out;
}

// In "    1000 call <f+8>", the blanks and "1000" get the address style, "<f" is a keyword, "+8" a
// literal and ">" a keyword again. Outside brackets, '+' and '>' stay plain text.
void DisassemblyCodeEditParser::copyInstruction(const ushort *in, ushort *&out)
{
    setStyle(out, DisassemblyClass);
    while (*in && isVisibleWhitespace(*in))
        *out++ = *in++;
    while (*in && *in != ' ')
        *out++ = *in++;
    setStyle(out, TextClass);
    bool inReference = false;
    for (; *in; ++in) {
        if (*in == '<') {
            setStyle(out, KeywordClass);
            inReference = true;
        } else if (*in == '+' && inReference) {
            setStyle(out, LiteralClass);
        } else if (*in == '>' && inReference) {
            setStyle(out, KeywordClass);
            *out++ = *in;
            setStyle(out, TextClass);
            inReference = false;
            continue;
        }
        *out++ = *in;
    }
}
