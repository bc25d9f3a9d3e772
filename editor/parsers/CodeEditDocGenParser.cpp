/*
 * Joins DocGen markup to the shared markup scanner and picks parsers for embedded code. parseLine
 * lends the scanner its state and its code-block parser, so both carry over from one line to the
 * next.
 */
#include "CodeEditDocGenParser.h"

#include "CodeEditAssemblyParser.h"
#include "CodeEditCParser.h"
#include "CodeEditJavaScriptParser.h"
#include "CodeEditTarnBASICParser.h"
#include "CodeEditXMLParser.h"
#include "DocMarkupScanner.h"

const QStringList &docGenInlineCommands()
{
    static const QStringList words = {
        "b", "i", "u", "bi", "bu", "iu", "q", "sq", "input", "a", "e", "em", "f", "big", "file", "c", "tt", "sub",
        "sup", "ref", "xref", "titleref", "param", "p", "split", "ignore", "ui", "key", "menu", "table", "matrix",
        "tip", "choose", "Choose", "choosing", "Choosing", "style", "show", "property", "img", "screen"
    };
    return words;
}

const QStringList &docGenBlockCommands()
{
    static const QStringList words = {
        "h1", "h2", "h3", "begin", "section", "subsection", "task", "side", "rem", "title", "include", "present",
        "grouporder", "subtitle", "document", "contents", "copyin"
    };
    return words;
}

CodeEditDocGenParser::CodeEditDocGenParser()
{
    // The lists are built on first use; calling them here does that when a parser is made, not in
    // the middle of a line.
    docGenInlineCommands();
    docGenBlockCommands();
}

CodeEditDocGenParser::~CodeEditDocGenParser()
{
    delete codeBlockParser;
    codeBlockParser = nullptr;
}

ushort *CodeEditDocGenParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &)
{
    const ushort *in = text;
    ushort *out = output;
    scanDocGenText(in, out, 0, state, this);
    // The scanner leaves out on the terminator it wrote, and the extra one steps past it.
    return out + 1;
}

int scanDocGenText(const ushort *&in, ushort *&out, int mode, int &documentState, CodeEditDocGenParser *owner)
{
    // Passing the slot's address, not its value, lets the scanner replace the parser; without an
    // owner there is no slot and it gets null.
    return scanDocMarkup(in, out, mode, documentState, owner ? &owner->codeBlockParser : nullptr,
                         {false, docGenBlockCommands()});
}

// Names are compared exactly, case included: "c" gives a parser, "C" gives null.
CodeEditParser *createCodeBlockParser(const QString &language)
{
    if (language == QLatin1String("basic") || language == QLatin1String("classic-basic"))
        return new CodeEditTarnBASICParser();
    if (language == QLatin1String("c"))
        return new CodeEditCParser(true);
    if (language == QLatin1String("xml"))
        return new CodeEditXMLParser();
    if (language == QLatin1String("asm"))
        return new CodeEditAssemblyParser();
    if (language == QLatin1String("javascript") || language == QLatin1String("js"))
        return new CodeEditJavaScriptParser();
    return nullptr;
}
