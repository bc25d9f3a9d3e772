/*
 * Walks a device-tree line once, letting comments, strings and numbers claim their text first and
 * then choosing a class from the current character. Between "<" and ">" plain text takes the
 * literal class. Two lookaheads, one for a closing slash and one for a node name's brace, remember
 * their failures so that a long line is not searched again and again.
 */
#include "CodeEditDTSParser.h"

using namespace ParserChar;

namespace {
bool isNameChar(ushort c)
{
    return isAlnum(c) || c == '_';
}

bool isNodeNameChar(ushort c)
{
    return isNameChar(c) || c == '-' || c == '@';
}
} // namespace

ushort *CodeEditDTSParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &)
{
    const ushort *in = text;
    ushort *out = output;
    if (beginPreprocessorLine(in, out))
        return out;
    bool inCells = false;
    // Where the node-name lookahead last found no "{": a name starting before it ends there too,
    // so it is no node name either; this keeps dash-joined words linear.
    const ushort *noNodeNameBefore = nullptr;
    // Where the search for a closing "/" last found none.
    bool noLaterSlash = false;
    while (*in) {
        // Comments must be tried before the slash branch, which would otherwise take the "/" that
        // opens one as the start of a slash-delimited word.
        if (scanComment(in, out) || scanString(in, out, '"', '\\') || scanNumber(in, out)) {
            if (endedLine(in, out))
                return out;
            continue;
        }
        const int cellClass = inCells ? LiteralClass : TextClass;
        const ushort c = *in;
        if (c == '/') {
            const ushort *close = nullptr;
            // The in[1] test keeps the search, which starts two characters on, from beginning past
            // the terminator.
            if (in[1] && !noLaterSlash) {
                for (const ushort *p = in + 2; *p; ++p) {
                    ++lookaheadCount;
                    if (*p == '/') {
                        close = p;
                        break;
                    }
                }
                noLaterSlash = !close;
            }
            if (close) {
                setStyleIfChanged(out, KeywordClass);
                while (in <= close)
                    *out++ = *in++;
                state = 0;
            } else {
                setStyleIfChanged(out, cellClass);
                *out++ = *in++;
            }
        } else if (c == '<' && !inCells) {
            setStyleIfChanged(out, LiteralClass);
            *out++ = *in++;
            inCells = true;
        } else if (c == '>' && inCells) {
            *out++ = *in++;
            inCells = false;
        } else if (c == '&') {
            setStyleIfChanged(out, ControlClass);
            *out++ = *in++;
            while (isNameChar(*in))
                *out++ = *in++;
        } else if (isAsciiAlpha(c)) {
            const ushort *word = in;
            const ushort *end = in;
            while (isNameChar(*end))
                ++end;
            // end stands on the colon here, so the copy includes it: "uart0:" is coloured as a
            // whole.
            if (*end == ':') {
                setStyleIfChanged(out, DisassemblyClass);
                while (in <= end)
                    *out++ = *in++;
                continue;
            }
            bool nodeName = false;
            const ushort *nameEnd = end;
            // In "cpu@0{" the word ends after "cpu", nameEnd moves past "@0", and the brace makes
            // it a node name. In "a-b-c" the failed try at "a" marks the end of the run, so "b"
            // and "c" skip the search.
            if (!noNodeNameBefore || word >= noNodeNameBefore) {
                while (isNodeNameChar(*nameEnd))
                    ++nameEnd;
                const ushort *p = nameEnd;
                while (isVisibleWhitespace(*p))
                    ++p;
                lookaheadCount += p - end;
                nodeName = *p == '{';
                if (!nodeName)
                    noNodeNameBefore = nameEnd;
            }
            if (nodeName) {
                setStyleIfChanged(out, XmlAttributeClass);
                // Extending end lets the shared copy loop below take the "-" and "@" parts too.
                end = nameEnd;
            } else {
                setStyleIfChanged(out, cellClass);
            }
            while (in != end)
                *out++ = *in++;
        } else if (c == ' ') {
            *out++ = *in++;
        } else {
            setStyleIfChanged(out, cellClass);
            *out++ = *in++;
        }
    }
    endLine(out);
    return out;
}
