/*
 * Connects the shared markup scanner to the parser interface: a line passes from parseLine through
 * scanOlnDocText to scanDocMarkup, together with the parser's state and its slot for a code block
 * parser, which the destructor deletes.
 */
#include "CodeEditOlnDocParser.h"

#include "DocMarkupScanner.h"

const QStringList &olnDocBlockCommands()
{
    static const QStringList words = {
        "H1", "H2", "H3", "H4", "R1", "R2", "R3", "R4", "HU", "HBody", "include", "present"
    };
    return words;
}

CodeEditOlnDocParser::CodeEditOlnDocParser()
{
    olnDocBlockCommands();
}

CodeEditOlnDocParser::~CodeEditOlnDocParser()
{
    delete codeBlockParser;
    codeBlockParser = nullptr;
}

ushort *CodeEditOlnDocParser::parseLine(const ushort *text, ushort *output, ParseLineInfo &)
{
    const ushort *in = text;
    ushort *out = output;
    scanOlnDocText(in, out, false, state, this);
    // The scanner leaves the output on the terminator, while parseLine has to return the position
    // after it.
    return out + 1;
}

int scanOlnDocText(const ushort *&in, ushort *&out, bool commentMode, int &documentState, CodeEditOlnDocParser *owner)
{
    return scanDocMarkup(in, out, commentMode ? 1 : 0, documentState, owner ? &owner->codeBlockParser : nullptr,
                         {true, olnDocBlockCommands()});
}
