/*
 * Colours XML character by character through a small state machine whose mode and tag flags are
 * packed into state, so tags, quoted values and comments can run over several lines. Text switches
 * to tag mode at '<', a tag to a quoted mode at a quote and back, and '>' returns to text. The
 * StartTag and EndTag flags are set while the name is read and used at '>' to count folds, so the
 * changes of mode in between have to preserve them.
 */
#include "CodeEditXMLParser.h"

CodeEditXMLParser::CodeEditXMLParser()
{
    state = 0;
}

QString CodeEditXMLParser::bracketPairs() const
{
    return QStringLiteral("\\<\\>");
}

bool CodeEditXMLParser::supportsFolding() const
{
    return true;
}

bool CodeEditXMLParser::supportsSmartIndent() const
{
    return true;
}

// Each character is written in its own class, with a switch only where the class changes: the
// class that follows a delimiter is switched to at the next character that takes it, so runs of
// delimiters ("====", "<><>") stay within the output room.
ushort *CodeEditXMLParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &info)
{
    const ushort *in = text;
    ushort *out = output;
    if (beginLine(in, out))
        return out;
    const bool foldComments = info.flags & ParseLineInfo::FoldComments;
    auto copy = [&](int style, int count) {
        setStyleIfChanged(out, style);
        for (int i = 0; i < count; ++i)
            *out++ = *in++;
    };
    while (const ushort c = *in) {
        const int mode = state & ModeMask;
        if (mode == Comment) {
            if (c == '-' && in[1] == '-' && in[2] == '>') {
                copy(XmlDelimiterClass, 3);
                state = 0;
                if (foldComments)
                    --info.foldDelta;
            } else if (int link = linkPrefixLength(in)) {
                setStyleIfChanged(out, CommentClass);
                writeLink(in, out, link, 0);
            } else {
                copy(CommentClass, 1);
            }
        } else if (mode == DoubleQuoted || mode == SingleQuoted) {
            const ushort quote = mode == DoubleQuoted ? '"' : '\'';
            if (c == quote) {
                copy(StringDelimiterClass, 1);
                // Only the mode bits change; the tag flags must survive the quoted value, or the
                // closing '>' would not know what to count.
                state = (state & ~ModeMask) | InTag;
            } else if (int link = linkPrefixLength(in)) {
                setStyleIfChanged(out, StringClass);
                writeLink(in, out, link, quote);
            } else {
                copy(StringClass, 1);
            }
        } else if (mode == InTag) {
            if (c == '=') {
                copy(XmlDelimiterClass, 1);
            } else if (c == '"' || c == '\'') {
                copy(StringDelimiterClass, 1);
                state = (state & ~ModeMask) | (c == '"' ? DoubleQuoted : SingleQuoted);
            } else if (c == '>') {
                copy(XmlDelimiterClass, 1);
                // A start tag counts +1, an end tag -1, and a declaration has neither flag and
                // counts 0. A self-closing tag leaves through the next branch uncounted.
                const int delta = (state & StartTag) ? 1 : (state & EndTag) ? -1 : 0;
                info.foldDelta += delta;
                info.braceDelta += delta;
                state = 0;
            } else if ((c == '/' || c == '?') && in[1] == '>') {
                copy(XmlDelimiterClass, 2);
                state = 0;
            } else {
                copy(XmlAttributeClass, 1);
            }
        } else if (c == '&') {
            setStyleIfChanged(out, XmlMarkupClass);
            while (*in && *in != ';')
                *out++ = *in++;
            if (*in)
                *out++ = *in++;
        } else if (c == '<') {
            copy(XmlDelimiterClass, 1);
            int kind = StartTag;
            if (in[0] == '!' && in[1] == '-' && in[2] == '-') {
                copy(XmlDelimiterClass, 3);
                state = Comment;
                if (foldComments)
                    ++info.foldDelta;
                continue;
            }
            if (*in == '!' || *in == '?') {
                copy(XmlDelimiterClass, 1);
                kind = 0;
            } else if (*in == '/') {
                copy(XmlDelimiterClass, 1);
                kind = EndTag;
            } else if (!*in) {
                // A '<' at the very end of the line leaves state as text, so the next line does
                // not start in a tag.
                break;
            }
            // The name has to stop before "/>", or the slash would join it and the '>' would count
            // as that of a start tag. The flag is set with the first name character, so a '<'
            // followed by a blank counts no fold.
            while (*in && !isVisibleWhitespace(*in) && *in != '>' && !(in[0] == '/' && in[1] == '>')) {
                copy(XmlMarkupClass, 1);
                state |= kind;
            }
            if (isVisibleWhitespace(*in))
                copy(currentStyle, 1);
            // Set even when the line ends here, so attributes may follow on the next line.
            state = (state & ~ModeMask) | InTag;
        } else {
            copy(TextClass, 1);
            state = 0;
        }
    }
    endLine(out);
    return out;
}
