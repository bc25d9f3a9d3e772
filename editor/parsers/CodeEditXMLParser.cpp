#include "CodeEditXMLParser.h"

namespace {
int modeClass(int mode)
{
    switch (mode) {
    case CodeEditXMLParser::Comment:
        return CodeEditParser::CommentClass;
    case CodeEditXMLParser::InTag:
        return CodeEditParser::XmlAttributeClass;
    case CodeEditXMLParser::DoubleQuoted:
    case CodeEditXMLParser::SingleQuoted:
        return CodeEditParser::StringClass;
    default:
        return CodeEditParser::TextClass;
    }
}
} // namespace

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

ushort *CodeEditXMLParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &info)
{
    const ushort *in = text;
    ushort *out = output;
    if (copyLeadingWhitespace(in, out))
        return out;
    const bool foldComments = info.flags & ParseLineInfo::FoldComments;
    setStyleIfChanged(out, modeClass(state & ModeMask));
    while (const ushort c = *in) {
        const int mode = state & ModeMask;
        if (mode == Comment) {
            if (c == '-' && in[1] == '-' && in[2] == '>') {
                setStyleIfChanged(out, XmlDelimiterClass);
                for (int i = 0; i < 3; ++i)
                    *out++ = *in++;
                setStyleIfChanged(out, TextClass);
                state = 0;
                if (foldComments)
                    --info.foldDelta;
            } else if (int link = linkPrefixLength(in)) {
                copyLink(in, out, link, 0);
            } else {
                *out++ = *in++;
            }
        } else if (mode == DoubleQuoted || mode == SingleQuoted) {
            const ushort quote = mode == DoubleQuoted ? '"' : '\'';
            if (c == quote) {
                setStyleIfChanged(out, StringDelimiterClass);
                *out++ = *in++;
                setStyleIfChanged(out, XmlAttributeClass);
                state = (state & ~ModeMask) | InTag;
            } else if (int link = linkPrefixLength(in)) {
                copyLink(in, out, link, quote);
            } else {
                *out++ = *in++;
            }
        } else if (mode == InTag) {
            if (c == '=') {
                setStyleIfChanged(out, XmlDelimiterClass);
                *out++ = *in++;
                setStyleIfChanged(out, XmlAttributeClass);
            } else if (c == '"' || c == '\'') {
                setStyleIfChanged(out, StringDelimiterClass);
                *out++ = *in++;
                setStyleIfChanged(out, StringClass);
                state = (state & ~ModeMask) | (c == '"' ? DoubleQuoted : SingleQuoted);
            } else if (c == '>') {
                setStyleIfChanged(out, XmlDelimiterClass);
                *out++ = *in++;
                setStyleIfChanged(out, TextClass);
                const int delta = (state & StartTag) ? 1 : (state & EndTag) ? -1 : 0;
                info.foldDelta += delta;
                info.braceDelta += delta;
                state = 0;
            } else if ((c == '/' || c == '?') && in[1] == '>') {
                setStyleIfChanged(out, XmlDelimiterClass);
                *out++ = *in++;
                *out++ = *in++;
                setStyleIfChanged(out, TextClass);
                state = 0;
            } else {
                *out++ = *in++;
            }
        } else if (c == '&') {
            setStyleIfChanged(out, XmlMarkupClass);
            while (*in && *in != ';')
                *out++ = *in++;
            if (*in)
                *out++ = *in++;
        } else if (c == '<') {
            setStyleIfChanged(out, XmlDelimiterClass);
            *out++ = *in++;
            int kind = StartTag;
            if (in[0] == '!' && in[1] == '-' && in[2] == '-') {
                for (int i = 0; i < 3; ++i)
                    *out++ = *in++;
                setStyleIfChanged(out, CommentClass);
                state = Comment;
                if (foldComments)
                    ++info.foldDelta;
                continue;
            }
            if (*in == '!' || *in == '?') {
                *out++ = *in++;
                kind = 0;
            } else if (*in == '/') {
                *out++ = *in++;
                kind = EndTag;
            } else if (!*in) {
                break;
            }
            setStyleIfChanged(out, XmlMarkupClass);
            while (*in && !isVisibleWhitespace(*in) && *in != '>' && !(in[0] == '/' && in[1] == '>')) {
                *out++ = *in++;
                state |= kind;
            }
            if (isVisibleWhitespace(*in)) {
                *out++ = *in++;
                setStyleIfChanged(out, XmlAttributeClass);
            } else if (!*in) {
                setStyleIfChanged(out, XmlAttributeClass);
            }
            state = (state & ~ModeMask) | InTag;
        } else {
            setStyleIfChanged(out, TextClass);
            *out++ = *in++;
            state = 0;
        }
    }
    finishLine(out);
    return out;
}
