/*
 * Styles assembly source one line at a time, copying the text to the output with style changes in
 * between. The scan helpers move both pointers by reference, so the main loop goes on where they
 * stopped. The state carries over between lines: 0 is code, 1 a block comment, and a quote
 * character a literal still open. Lines therefore have to be parsed in order.
 */
#include "CodeEditAssemblyParser.h"
#include "CodeColumnScan.h"

using namespace ParserChar;

namespace {
bool isWordChar(ushort c)
{
    return isAlnum(c) || c == '_' || c == '$' || c == '.' || c == '@';
}
} // namespace

CodeEditAssemblyParser::CodeEditAssemblyParser()
{
    QStringList *names = new QStringList;
    for (int i = 0; i < 16; ++i)
        *names << QStringLiteral("r%1").arg(i) << QStringLiteral("R%1").arg(i);
    *names << "sr" << "SR" << "pc" << "PC" << "sp" << "SP";
    setRegisterNames(names);
    ownsRegisterNames = true;
}

// The list stays the caller's and must live as long as the parser looks up registers in it.
CodeEditAssemblyParser::CodeEditAssemblyParser(const QStringList *registerNames)
{
    setRegisterNames(registerNames);
}

CodeEditAssemblyParser::~CodeEditAssemblyParser()
{
    if (ownsRegisterNames)
        delete registerNames;
}

bool CodeEditAssemblyParser::supportsFolding() const
{
    return true;
}

// Without a list of names no word is a register.
bool CodeEditAssemblyParser::isRegister(const ushort *word, int length)
{
    return registerNames && registerIndex.find(*registerNames, word, length);
}

ushort *CodeEditAssemblyParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &info)
{
    const ushort *in = text;
    ushort *out = output;
    if (beginLine(in, out))
        return out;
    int words = 0;
    // A "#" in the first column styles the whole line as a directive, unless a comment or literal
    // is still open.
    if (state == 0 && *in == '#') {
        setStyle(out, ControlClass);
        copyRest(in, out);
        endLine(out);
        return out;
    }
    while (const ushort c = *in) {
        const bool quoteState = state == '"' || state == '\'';
        if (state == 1 || (c == '/' && in[1] == '*')) {
            // "/*" opens a comment also where a literal went on from the previous line.
            if (state != 1)
                state = 0;
            // False means the line ended inside the comment and is already closed, so nothing more
            // may be written.
            if (!scanBlockComment(in, out, info))
                return out;
        } else if (c == '/' && quoteState) {
            // Tested before "//", so two slashes in a continued literal do not start a comment.
            if (!scanContinuedLiteral(in, out, true))
                return out;
        } else if (c == '/' && in[1] == '/') {
            scanLineComment(in, out);
            return out;
        } else if (c == '/') {
            setStyleIfChanged(out, OperatorClass);
            *out++ = *in++;
        } else if (quoteState || c == '"' || c == '\'') {
            if (!scanContinuedLiteral(in, out, true))
                return out;
        } else if (c == ';' || c == '@') {
            scanLineComment(in, out);
            return out;
        } else if (c >= 255) {
            setStyleIfChanged(out, TextClass);
            *out++ = *in++;
        } else if (isAlpha(c) || c == '.') {
            const ushort *word = in;
            ++in;
            while (isWordChar(*in))
                ++in;
            const int length = int(in - word);
            // The count is of whitespace runs, so the word after the first run is the instruction:
            // in "loop: mov r0" it is 0 at "loop", 1 at "mov" and 2 at "r0".
            setStyleIfChanged(out, words == 1 ? KeywordClass : isRegister(word, length) ? RegisterClass : TextClass);
            for (const ushort *p = word; p != in; ++p)
                *out++ = *p;
        } else if (isDigit(c) || (c == '$' && isXDigit(in[1]))) {
            setStyleIfChanged(out, LiteralClass);
            *out++ = *in++;
            while (isAlnum(*in))
                *out++ = *in++;
        } else if (isPunct(c)) {
            setStyleIfChanged(out, OperatorClass);
            *out++ = *in++;
        } else if (isVisibleWhitespace(c)) {
            ++words;
            while (isVisibleWhitespace(*in))
                *out++ = *in++;
        } else {
            setStyleIfChanged(out, TextClass);
            *out++ = *in++;
        }
    }
    endLine(out);
    return out;
}

bool CodeEditAssemblyParser::scanBlockComment(const ushort *&in, ushort *&out, ParseLineInfo &info)
{
    setStyleIfChanged(out, CommentClass);
    // In state 1 the opening was handled on an earlier line, so the fold is counted once; a
    // comment closed on its own line adds up to 0.
    if (state == 0) {
        if (info.flags & ParseLineInfo::FoldComments)
            ++info.foldDelta;
        *out++ = *in++;
        *out++ = *in++;
        state = 1;
        markCommentTag(in, out);
    }
    while (*in) {
        if (int link = linkPrefixLength(in)) {
            writeLink(in, out, link, '*');
        } else if (in[0] == '*' && in[1] == '/') {
            *out++ = *in++;
            *out++ = *in++;
            state = 0;
            if (info.flags & ParseLineInfo::FoldComments)
                --info.foldDelta;
            return true;
        } else {
            *out++ = *in++;
        }
    }
    // The state stays 1, so the next line resumes in the comment.
    endLine(out);
    return false;
}

void CodeEditAssemblyParser::scanLineComment(const ushort *&in, ushort *&out)
{
    setStyleIfChanged(out, CommentClass);
    // "//" takes two characters, ";" and "@" one.
    if (in[0] == '/')
        *out++ = *in++;
    *out++ = *in++;
    markCommentTag(in, out);
    while (*in) {
        if (int link = linkPrefixLength(in))
            writeLink(in, out, link, 0);
        else
            *out++ = *in++;
    }
    endLine(out);
    state = 0;
}

// The 1 matches the state that scanBlockComment leaves behind.
bool CodeEditAssemblyParser::isCodeAt(const CodeEditLine *line, int column) const
{
    // ";" ends the code even inside a quote.
    return CodeColumnScan{1, ';', false}.isCodeAt(line, column);
}
