/*
 * Splits one SVF line at a time into coloured runs. Words are lowered and looked up in two lists
 * through one index; the number of the list that holds the word picks the class, and a word in
 * neither counts as data. A comment takes the rest of the line, so it is tested before anything
 * else.
 */
#include "CodeEditSVFParser.h"

using namespace ParserChar;

CodeEditSVFParser::CodeEditSVFParser()
    : commandWords{
        "enddr", "endir", "frequency", "hdr", "hir", "pio", "piomap", "runtest", "sdr", "sir", "state", "tdr",
        "tir", "trst", "tdi", "tdo", "mask", "smask", "endstate", "maximum"
      },
      stateWords{
        "reset", "idle", "drselect", "drcapture", "drshift", "drpause", "drexit1", "drexit2", "drupdate",
        "irselect", "ircapture", "irshift", "irpause", "irexit1", "irexit2", "irupdate", "hz", "in", "out", "tck",
        "inout", "sec", "on", "off", "z", "absent"
      }
{
}

ushort *CodeEditSVFParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &)
{
    const ushort *in = text;
    ushort *out = output;
    if (startBareLine(in, out))
        return out;
    const QStringList *const lists[2] = {&commandWords, &stateWords};
    while (const ushort c = *in) {
        if (c == '!' || (c == '/' && in[1] == '/')) {
            setStyleIfChanged(out, CommentClass);
            copyRest(in, out);
            break;
        }
        if (isAlnum(c)) {
            const ushort *word = in;
            while (isAlnum(*in) || *in == '_')
                ++in;
            const int length = int(in - word);
            QString lower = QString::fromUtf16(word, length).toLower();
            // The result is 1 for command words, 2 for state words and 0 for neither. In SDR 8 TDI
            // (0F) the words SDR and TDI get KeywordClass, while 8 and 0F fall through to
            // LiteralClass.
            const int list = index.find(lists, 2, lower.utf16(), length);
            setStyleIfChanged(out, list == 1 ? KeywordClass : list == 2 ? ControlClass : LiteralClass);
            for (const ushort *p = word; p != in; ++p)
                *out++ = *p;
        } else if (isPunct(c)) {
            setStyleIfChanged(out, OperatorClass);
            *out++ = *in++;
        } else if (c == ' ') {
            *out++ = *in++;
        } else {
            setStyleIfChanged(out, TextClass);
            *out++ = *in++;
        }
    }
    endLine(out);
    return out;
}
