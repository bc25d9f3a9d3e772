/*
 * Turns one line of C-like source into text with style switches and counts its folds and braces.
 * parseLine looks at the current character and the carried state, then hands comments, literals,
 * directives and numbers to scanners that move the in and out pointers along together. A scanner
 * that returns false has already written the line's terminator, so parseLine returns at once. What
 * is still open at the end of a line lives in state, with the raw-string delimiter in carriedText,
 * so a line needs the state its predecessor left. The tests in parseLine depend on their order.
 */
#include "CodeEditStandardParser.h"

#include "CodeColumnScan.h"
#include "CodeEditDocGenParser.h"
#include "SpellCheckedWord.h"

using namespace ParserChar;

namespace {
// An open literal is kept in the same variable as its own quote character, 34 or 39, so the values
// here must stay clear of those two.
enum {
    PlainState = 0, CommentState = 1, LineEndResetState = 2, DocCommentState = 3, DocCodeState = 4,
    RawStringState = 5
};

bool isColouredDirective(const ushort *name, int length)
{
    for (const char *word : {"include", "define", "undef", "if", "ifdef", "ifndef", "else", "elif", "elifdef",
                             "endif", "line", "error", "pragma"})
        if (isWord(name, length, word))
            return true;
    return false;
}
} // namespace

CodeEditStandardParser::CodeEditStandardParser(bool caseSensitive, bool markFunctions)
    : caseSensitive(caseSensitive), markFunctions(markFunctions)
{
}

bool CodeEditStandardParser::supportsFolding() const
{
    return true;
}

bool CodeEditStandardParser::supportsSmartIndent() const
{
    return true;
}

bool CodeEditStandardParser::isRawStringStart(const ushort *, int &, QString &) const
{
    return false;
}

bool CodeEditStandardParser::isRawStringEnd(const ushort *, int &, const QString &) const
{
    return false;
}

// Lists 1 and 2 share KeywordClass and list 3 gives ControlClass. Without caseSensitive the word
// is lowered before the lookup, so the lists must then hold lower-case words to match.
int CodeEditStandardParser::wordClass(const ushort *word, int length)
{
    const QStringList *const lists[3] = {&keywordList1, &keywordList2, &keywordList3};
    int list;
    if (caseSensitive) {
        list = words.find(lists, 3, word, length);
    } else {
        QString lower = QString::fromUtf16(word, length).toLower();
        list = words.find(lists, 3, lower.utf16(), length);
    }
    return list == 0 ? TextClass : list == 3 ? ControlClass : KeywordClass;
}

ushort *CodeEditStandardParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &info)
{
    const ushort *in = text;
    ushort *out = output;
    if (beginLine(in, out))
        return out;
    // Stays set after scanDirective has seen an include, so that a later '<' opens a header name
    // instead of being an operator.
    bool include = false;
    // The switch in front of the last identifier, or of the blanks after it, for function marking.
    ushort *identifierSwitch = nullptr;
    QString delimiter;
    for (;;) {
        const ushort c = *in;
        if (!c) {
            if (state == LineEndResetState)
                state = PlainState;
            endLine(out);
            return out;
        }
        bool goesOn = true;
        if (state == DocCommentState || state == DocCodeState) {
            goesOn = scanDocComment(in, out, info);
        } else if (c == '/' && in[1] == '*') {
            if (in[2] == '*' || in[2] == '!') {
                abandonContinuedLiteral();
                goesOn = scanDocComment(in, out, info);
            } else {
                abandonContinuedLiteral();
                goesOn = scanBlockComment(in, out, info);
            }
        } else if (state == CommentState) {
            goesOn = scanBlockComment(in, out, info);
        } else if (state == RawStringState) {
            // Before the quote test: a quote that opens a continued line is raw-string contents.
            delimiter = carriedText;
            goesOn = scanRawString(in, out, delimiter);
        } else if (state == '"' || state == '\'' || c == '"' || c == '\'') {
            goesOn = scanLiteral(in, out);
        } else if (int opener = 0; isRawStringStart(in, opener, delimiter)) {
            // An opener that begins with a letter would be taken for an identifier further down,
            // so the hook is asked first. The opener is copied whole, and from then on
            // isRawStringEnd alone decides where the string closes.
            state = RawStringState;
            setStyle(out, StringDelimiterClass);
            for (int i = 0; i < opener; ++i)
                *out++ = *in++;
            goesOn = scanRawString(in, out, delimiter);
        } else if (c == '#') {
            scanDirective(in, out, info, include);
        } else if (c == '<' && include) {
            scanHeaderName(in, out);
        } else if (c == '/' && in[1] == '/') {
            if (in[2] == '/' || in[2] == '!') {
                setStyleIfChanged(out, CommentClass);
                for (int i = 0; i < 3; ++i)
                    *out++ = *in++;
                // A local state lets the scanner open a code block without carrying it into the
                // next line, since this comment ends with its line.
                int docState = PlainState;
                currentStyle = scanDocGenText(in, out, 2, docState, nullptr);
                state = PlainState;
                // The scanner leaves its terminator at the end of the line, or before a "*/" that
                // an escaping backslash put there; the line goes on from there.
                if (!*in)
                    return out + 1;
                continue;
            }
            scanLineComment(in, out);
            return out;
        } else if (isAlpha(c) || c == '_') {
            const ushort *start = in;
            while (isAlnum(*in) || *in == '_')
                ++in;
            const int style = wordClass(start, int(in - start));
            // The switch is written even if the style has not changed, so that each word owns one.
            // In "a b(" marking b as a function then leaves a alone.
            identifierSwitch = out;
            setStyle(out, style);
            for (const ushort *p = start; p != in; ++p)
                *out++ = *p;
        } else if (c == '\\' && state == PlainState) {
            *out++ = *in++;
            while (isAlnum(*in))
                *out++ = *in++;
        } else if (isDigit(c) || (c == '.' && isDigit(in[1]))) {
            scanCNumber(in, out);
        } else if (isPunct(c) && c != '@' && c != '$') {
            if (c == '{') {
                ++info.foldDelta;
                ++info.braceDelta;
            } else if (c == '}') {
                --info.foldDelta;
                --info.braceDelta;
            } else if (c == '(' && markFunctions && currentStyle == TextClass && identifierSwitch) {
                // The style is the second unit of a switch, so the class can be changed after the
                // word is written. For "foo(" this recolours foo; for "if (" it only reaches the
                // blank, whose own switch was recorded after the keyword.
                identifierSwitch[1] = FunctionClass;
            }
            setStyleIfChanged(out, OperatorClass);
            *out++ = *in++;
        } else {
            if (currentStyle != TextClass) {
                identifierSwitch = out;
                setStyle(out, TextClass);
            }
            *out++ = *in++;
        }
        if (!goesOn)
            return out;
    }
}

void CodeEditStandardParser::abandonContinuedLiteral()
{
    // "/*" opens a comment even where a literal or raw string went on from the previous line.
    if (state != CommentState) {
        // Both comment scanners recognise a newly opened comment by PlainState; with the old state
        // left in place its fold would not be counted. CommentState is kept, because there the
        // comment is already open and must not be counted twice.
        state = PlainState;
        carriedText.clear();
    }
}

bool CodeEditStandardParser::scanBlockComment(const ushort *&in, ushort *&out, ParseLineInfo &info)
{
    setStyleIfChanged(out, CommentClass);
    // Copying both opener characters first keeps the star from pairing with a slash right after it
    // and closing the comment. A continued line arrives in CommentState and skips this, so with
    // FoldComments a comment over several lines adds one fold on its first line and takes it back
    // on its last.
    if (state == PlainState) {
        if (info.flags & ParseLineInfo::FoldComments)
            ++info.foldDelta;
        *out++ = *in++;
        *out++ = *in++;
        state = CommentState;
    }
    markCommentTag(in, out);
    while (*in) {
        if (in[0] == '*' && in[1] == '/') {
            *out++ = *in++;
            *out++ = *in++;
            state = PlainState;
            if (info.flags & ParseLineInfo::FoldComments)
                --info.foldDelta;
            return true;
        }
        if (isAlpha(*in))
            scanCommentWord(in, out, '*');
        else
            *out++ = *in++;
    }
    endLine(out);
    return false;
}

bool CodeEditStandardParser::scanDocComment(const ushort *&in, ushort *&out, ParseLineInfo &info)
{
    if (state == PlainState && (info.flags & ParseLineInfo::FoldComments))
        ++info.foldDelta;
    if (state == DocCodeState) {
        setStyleIfChanged(out, DocKeywordClass);
    } else {
        state = DocCommentState;
        setStyleIfChanged(out, CommentClass);
    }
    if (!*in) {
        endLine(out);
        return false;
    }
    currentStyle = scanDocGenText(in, out, 1, state, nullptr);
    if (in[0] == '*' && in[1] == '/') {
        // The scanner left its terminator where the closer goes.
        *out++ = *in++;
        *out++ = *in++;
        state = PlainState;
        if (info.flags & ParseLineInfo::FoldComments)
            --info.foldDelta;
        return true;
    }
    // The comment goes on, also after an "\endcode" that ended a code block inside it.
    if (state != DocCodeState)
        state = DocCommentState;
    // Steps past the terminator already left by the scanner, so out ends up where endLine would
    // have put it.
    ++out;
    return false;
}

bool CodeEditStandardParser::scanLiteral(const ushort *&in, ushort *&out)
{
    if (state == PlainState) {
        state = *in;
        setStyle(out, StringDelimiterClass);
        *out++ = *in++;
    }
    setStyleIfChanged(out, StringClass);
    for (;;) {
        const ushort c = *in;
        if (!c) {
            // An unclosed literal ends with its line; only a backslash as the last character
            // leaves state set and carries it on.
            state = PlainState;
            endLine(out);
            return false;
        }
        if (c == '\\') {
            if (!in[1]) {
                *out++ = *in++;
                endLine(out);
                return false;
            }
            writeSwitch(out, StringEscapeClass);
            *out++ = *in++;
            // The character after the backslash is copied untested, so an escaped quote does not
            // close the literal.
            const ushort kind = *in;
            *out++ = *in++;
            int more = 0;
            bool (*digit)(ushort) = isXDigit;
            // One octal digit is already copied, so two more may follow: in \1234 the escape is
            // \123 and 4 is ordinary text. Hexadecimal runs stop early at a character that is no
            // digit, as in \x41g after 41.
            if (kind >= '0' && kind <= '7') {
                more = 2;
                digit = [](ushort d) { return d >= '0' && d <= '7'; };
            } else if (kind == 'x' || kind == 'u') {
                more = 4;
            } else if (kind == 'U') {
                more = 8;
            }
            for (; more > 0 && digit(*in); --more)
                *out++ = *in++;
            writeSwitch(out, StringClass);
        } else if (int link = linkPrefixLength(in)) {
            writeLink(in, out, link, ushort(state));
        } else if (c == state) {
            setStyle(out, StringDelimiterClass);
            *out++ = *in++;
            state = PlainState;
            return true;
        } else {
            *out++ = *in++;
        }
    }
}

bool CodeEditStandardParser::scanRawString(const ushort *&in, ushort *&out, QString &delimiter)
{
    setStyleIfChanged(out, StringClass);
    for (;;) {
        if (!*in) {
            // state stays RawStringState, and the delimiter is saved because parseLine's copy is
            // local to one line. The closer clears it again.
            carriedText = delimiter;
            endLine(out);
            return false;
        }
        int closer = 0;
        if (isRawStringEnd(in, closer, delimiter)) {
            setStyle(out, StringDelimiterClass);
            for (int i = 0; i < closer; ++i)
                *out++ = *in++;
            state = PlainState;
            carriedText.clear();
            return true;
        }
        if (int link = linkPrefixLength(in))
            writeLink(in, out, link, ')');
        else
            *out++ = *in++;
    }
}

void CodeEditStandardParser::scanLineComment(const ushort *&in, ushort *&out)
{
    setStyleIfChanged(out, CommentClass);
    *out++ = *in++;
    *out++ = *in++;
    markCommentTag(in, out);
    while (*in) {
        setStyleIfChanged(out, CommentClass);
        if (isAlpha(*in))
            scanCommentWord(in, out, 0);
        else
            *out++ = *in++;
    }
    endLine(out);
    state = PlainState;
}

void CodeEditStandardParser::scanDirective(const ushort *&in, ushort *&out, ParseLineInfo &info, bool &include)
{
    // The colour is written before the name is known and taken back below if need be: "region" is
    // not in the list, so its switch is patched from ControlClass to TextClass.
    ushort *directiveSwitch = out;
    setStyle(out, ControlClass);
    *out++ = *in++;
    while (isVisibleWhitespace(*in))
        *out++ = *in++;
    const ushort *name = in;
    while (isAlnum(*in))
        *out++ = *in++;
    const int length = int(in - name);
    if (isColouredDirective(name, length)) {
        setStyle(out, TextClass);
    } else {
        directiveSwitch[1] = TextClass;
        currentStyle = TextClass;
    }
    include = isWord(name, length, "include");
    if (info.flags & ParseLineInfo::FoldPreprocessor) {
        // The else and elif directives change nothing, so a conditional block with branches is a
        // single fold.
        if (isWord(name, length, "if") || isWord(name, length, "ifdef") || isWord(name, length, "ifndef"))
            ++info.foldDelta;
        else if (isWord(name, length, "endif"))
            --info.foldDelta;
    }
    state = PlainState;
}

void CodeEditStandardParser::scanHeaderName(const ushort *&in, ushort *&out)
{
    setStyle(out, StringDelimiterClass);
    *out++ = *in++;
    if (!*in)
        return;
    setStyle(out, StringClass);
    while (*in && *in != '>')
        *out++ = *in++;
    if (*in == '>') {
        setStyle(out, StringDelimiterClass);
        *out++ = *in++;
    }
}

void CodeEditStandardParser::scanCNumber(const ushort *&in, ushort *&out)
{
    setStyleIfChanged(out, LiteralClass);
    // A sign belongs to the number only after the exponent letter, which is p in hexadecimal
    // because e is a digit there. So 1e+5 is one number, while 0x1e+5 splits into 0x1e, an
    // operator and 5.
    const bool hex = in[0] == '0' && (in[1] == 'x' || in[1] == 'X');
    const ushort exponent = hex ? 'p' : 'e';
    *out++ = *in++;
    for (;;) {
        const ushort c = *in;
        // Taking the apostrophe here keeps 1'000 from opening a character literal.
        if (isAlnum(c) || c == '.' || c == '\'') {
            *out++ = *in++;
        } else if ((c == '+' || c == '-') && toLower(in[-1]) == exponent) {
            *out++ = *in++;
        } else {
            return;
        }
    }
}

void CodeEditStandardParser::scanCommentWord(const ushort *&in, ushort *&out, ushort stop)
{
    // The link test comes first, as the word copy would take the leading letters of a link.
    if (int link = linkPrefixLength(in))
        writeLink(in, out, link, stop);
    else
        copySpellCheckedWord(in, out);
}

bool CodeEditStandardParser::isCodeAt(const CodeEditLine *line, int column) const
{
    return CodeColumnScan{CommentState, 0, true}.isCodeAt(line, column);
}
