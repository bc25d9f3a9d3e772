/*
 * Turns documentation text into styled output, in which a Switch code and a class value change the
 * colour of what follows. scanDocMarkup handles the special openings itself and hands commands to
 * scanCommand; both work through one Writer, which holds references to the caller's pointers, so
 * what either consumes is seen by the other and by the caller. documentState tells later calls
 * whether the text lies in a code block, and codeBlockParser holds the parser that colours its
 * lines. The returned value is the style last written, or the starting one.
 */
#include "DocMarkupScanner.h"

#include "CodeEditDocGenParser.h"
#include "SpellCheckedWord.h"

using namespace ParserChar;

namespace {
enum { MarkupMode = 0, BlockCommentMode = 1 };
enum { ProseState = 0, CodeState = 4 };

// A text that ends early fails at its terminating zero, so nothing is read past it. Only a prefix
// is compared: "titles" matches "title" too.
bool startsWith(const ushort *text, const char *word)
{
    for (; *word; ++word, ++text)
        if (*text != ushort(*word))
            return false;
    return true;
}

// Space and tab: the blanks that end a command's word and start a caption.
bool isBlank(ushort c)
{
    return c == ' ' || c == '\t';
}

bool atLineEnd(ushort c)
{
    return c == 0 || c == '\n';
}

// Writes the markup into the output, keeping the class in force.
class Writer
{
public:
    Writer(const ushort *&in, ushort *&out, int style) : in(in), out(out), style(style) {}
    void write(int c)
    {
        *out++ = CodeEditParser::Switch;
        *out++ = ushort(c);
        style = c;
    }
    // Unlike write, adds no pair when the class is already in force, which keeps a run of plain
    // characters free of repeated switches.
    void switchTo(int c)
    {
        if (c != style)
            write(c);
    }
    void copy() { *out++ = *in++; }
    void copy(int count)
    {
        for (int i = 0; i < count && *in; ++i)
            copy();
    }
    void copyRestOfLine()
    {
        while (!atLineEnd(*in))
            copy();
    }
    // Through the stop character, or to the end of the text.
    void copyThrough(ushort stop)
    {
        while (*in && *in != stop)
            copy();
        if (*in)
            copy();
    }
    // "{", the characters up to "}" and that "}"; ends early at the end of the line.
    void copyBraceArgument(int argumentClass)
    {
        copy();
        write(argumentClass);
        while (!atLineEnd(*in) && *in != '}')
            copy();
        closeBrace();
    }
    void closeBrace()
    {
        if (*in == '}') {
            write(CodeEditParser::DocKeywordClass);
            copy();
        }
    }

    const ushort *&in;
    ushort *&out;
    int style;
};

bool isReferenceCommand(const ushort *word, int length)
{
    for (const char *name : {"ref", "xref", "img", "titleref", "screen"})
        if (isWord(word, length, name))
            return true;
    return false;
}

// True when the scan is to stop before a comment's "*/".
bool scanCommand(Writer &w, int mode, int &documentState, CodeEditParser **codeBlockParser,
                 const DocMarkupDialect &dialect)
{
    const ushort *&in = w.in;
    w.write(CodeEditParser::DocKeywordClass);
    w.copy();
    if (!*in)
        return false;
    if (!isAlpha(*in) && *in < 255) {
        w.copy();
        return false;
    }
    const ushort *word = in;
    while (isAlnum(*in))
        w.copy();
    const int length = int(in - word);
    if (isWord(word, length, "code")) {
        // The parser of an earlier block is deleted first, so the owner's field holds one at most.
        // A "\code" without braces leaves it null, and the block's lines then go through the
        // general scan in DocCodeClass.
        if (codeBlockParser) {
            delete *codeBlockParser;
            *codeBlockParser = nullptr;
        }
        documentState = CodeState;
        if (*in == '{') {
            w.copy();
            w.write(CodeEditParser::DocArgumentClass);
            const ushort *language = in;
            while (*in && *in != '}')
                w.copy();
            const QString name = QString::fromUtf16(language, int(in - language));
            w.closeBrace();
            w.write(CodeEditParser::TextClass);
            if (codeBlockParser)
                *codeBlockParser = createCodeBlockParser(name);
        }
        return false;
    }
    if (isWord(word, length, "endcode")) {
        documentState = ProseState;
        return false;
    }
    const QStringView name(reinterpret_cast<const QChar *>(word), length);
    if (dialect.blockCommands.contains(name)) {
        if (*in == '{')
            w.copyBraceArgument(CodeEditParser::DocArgumentClass);
        const bool included = isWord(word, length, "include") || isWord(word, length, "present");
        w.write(included ? CodeEditParser::LiteralClass : CodeEditParser::DocArgumentClass);
        if (!included && !isWord(word, length, "title"))
            w.write(CodeEditParser::attributesOn(CodeEditParser::Bold));
        // Runs on over line ends until the next backslash, which is left for the caller's loop to
        // read as a new command.
        while (*in && *in != '\\')
            w.copy();
        return false;
    }
    const bool inlineCommand = dialect.olnDoc ? true
                                              : docGenInlineCommands().contains(name) ||
                                                    (isWord(word, length, "item") && *in == '{');
    if (!inlineCommand)
        return false;
    if (*in == '{') {
        w.copy();
        if (isReferenceCommand(word, length)) {
            w.write(CodeEditParser::LiteralClass);
            // In "{page text}" the target "page" is in LiteralClass and everything from the first
            // blank on in DocArgumentClass; the style test makes that switch happen once.
            while (!atLineEnd(*in) && *in != '}') {
                if (isBlank(*in) && w.style == CodeEditParser::LiteralClass)
                    w.write(CodeEditParser::DocArgumentClass);
                w.copy();
            }
        } else {
            w.write(CodeEditParser::DocArgumentClass);
            while (!atLineEnd(*in) && *in != '}')
                w.copy();
        }
        w.closeBrace();
        return false;
    }
    if (dialect.olnDoc)
        return false;
    w.write(CodeEditParser::CommentClass);
    if (*in)
        w.copy();
    while (isBlank(*in))
        w.copy();
    if (mode != MarkupMode && in[0] == '*' && in[1] == '/')
        return true;
    const bool reference = isWord(word, length, "ref") || isWord(word, length, "xref");
    w.write(reference ? CodeEditParser::LiteralClass : CodeEditParser::DocArgumentClass);
    // The argument is a run of letters, digits and underscores or, when it starts with something
    // else, whatever comes before a blank, a backslash or a character from 255 up.
    if (isAlnum(*in) || *in == '_') {
        while (isAlnum(*in) || *in == '_')
            w.copy();
    } else {
        while (*in && !isBlank(*in) && *in != '\\' && *in < 255)
            w.copy();
    }
    return false;
}
} // namespace

int scanDocMarkup(const ushort *&in, ushort *&out, int mode, int &documentState, CodeEditParser **codeBlockParser,
                  const DocMarkupDialect &dialect)
{
    if (!in) {
        *out = 0;
        return CodeEditParser::TextClass;
    }
    // A line inside a code block goes whole to the block's parser, unless "\endcode" stands at its
    // very first character; that line is scanned here, so that scanCommand can set documentState
    // back to ProseState.
    if (mode == MarkupMode && documentState == CodeState && codeBlockParser && *codeBlockParser &&
        !startsWith(in, "\\endcode")) {
        ParseLineInfo info;
        out = (*codeBlockParser)->parseLine(in, out, info) - 1;
        // parseLine receives the input pointer by value, so it is moved to the end of the text by
        // hand.
        while (*in)
            ++in;
        return CodeEditParser::TextClass;
    }
    // This starting class is assumed, not written to the output: the caller must have it in force
    // already, because switchTo writes nothing until the class differs.
    Writer w(in, out, mode == MarkupMode ? CodeEditParser::TextClass : CodeEditParser::CommentClass);
    bool lineStart = true;
    while (const ushort c = *in) {
        if (c == '\n') {
            w.copy();
            lineStart = true;
            continue;
        }
        const bool atStart = lineStart;
        lineStart = false;
        if (mode == MarkupMode && atStart && c == '%') {
            w.write(CodeEditParser::DocKeywordClass);
            w.copyRestOfLine();
            w.write(CodeEditParser::TextClass);
            continue;
        }
        if (documentState == ProseState) {
            const bool review = startsWith(in + 1, "review");
            if (review || (c == '\\' && startsWith(in + 1, "fixme"))) {
                w.write(CodeEditParser::DocKeywordClass);
                w.copy();
                w.write(CodeEditParser::FixmeClass);
                w.copy(review ? 6 : 5);
                w.write(CodeEditParser::DocKeywordClass);
                if (*in == '{') {
                    w.copy();
                    while (!atLineEnd(*in) && *in != '}')
                        w.copy();
                    if (*in == '}')
                        w.copy();
                } else {
                    w.copyRestOfLine();
                }
                w.write(CodeEditParser::TextClass);
                continue;
            }
            if (mode == MarkupMode && c == '@') {
                w.write(CodeEditParser::ControlClass);
                w.copy();
                // With "@(" the colouring runs through the ")", which may lie on a later line;
                // without the bracket it ends with the line.
                if (*in == '(')
                    w.copyThrough(')');
                else
                    w.copyRestOfLine();
                w.write(CodeEditParser::CommentClass);
                continue;
            }
        }
        // These two codes bypass the Writer, so its style still names the class in force; the
        // command itself is then scanned below with the shading on.
        if (c == '\\' && (startsWith(in + 1, "split") || startsWith(in + 1, "title"))) {
            *out++ = CodeEditParser::Switch;
            *out++ = CodeEditParser::attributesOn(CodeEditParser::Shaded);
        }
        if (mode == BlockCommentMode && c == '*' && in[1] == '/')
            break;
        if (mode == MarkupMode && !dialect.olnDoc && (c == '&' || c == '<')) {
            w.write(CodeEditParser::XmlMarkupClass);
            w.copyThrough(c == '&' ? ';' : '>');
            continue;
        }
        if (c == '|') {
            w.write(CodeEditParser::DocKeywordClass);
            if (in[1] == '|' && in[2] == '-') {
                w.copy(3);
                w.write(CodeEditParser::LiteralClass);
                while (*in)
                    w.copy();
            } else {
                w.copy();
                // OlnDoc marks may run to three characters: in "||=" the second '|' is taken here
                // and the '=' by the next test.
                if (dialect.olnDoc) {
                    if (*in == '|')
                        w.copy();
                    if (*in == '|' || *in == '<' || *in == '=' || *in == '>')
                        w.copy();
                }
            }
            continue;
        }
        if (mode != MarkupMode && c == '\\' && in[1] == '*' && in[2] == '/') {
            w.copy();
            break;
        }
        if (c == '\\' || (c == '@' && !dialect.olnDoc)) {
            if (scanCommand(w, mode, documentState, codeBlockParser, dialect))
                break;
            continue;
        }
        if (documentState == CodeState) {
            w.switchTo(CodeEditParser::DocCodeClass);
            w.copy();
        } else {
            w.switchTo(CodeEditParser::CommentClass);
            if (isAlpha(c))
                copySpellCheckedWord(in, out);
            else
                w.copy();
        }
    }
    *out = 0;
    return w.style;
}
