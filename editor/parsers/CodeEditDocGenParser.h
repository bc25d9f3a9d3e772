#pragma once
// Colours DocGen documentation markup (backslash commands, code blocks, tables, entities and tags)
// and, through its scanner, the documentation comments of C-family code; prose is spell-checked.
#include "CodeEditParser.h"

class CodeEditDocGenParser : public CodeEditParser
{
public:
    CodeEditDocGenParser();
    ~CodeEditDocGenParser() override;

    ushort *parseLine(const ushort *text, ushort *output, ParseLineInfo &info) override;

    // Colours the code of the current "\code" block; owned.
    CodeEditParser *codeBlockParser = nullptr;
};

// Scans markup (mode 0), a block documentation comment (mode 1, stopping before its "*/") or the
// text of a line documentation comment (mode 2). Document state 4 is the text of a code block;
// 0 is prose with the tag and control rules; other values are prose without them. Leaves the
// output on the terminator it writes and returns the class in force at the end.
int scanDocGenText(const ushort *&in, ushort *&out, int mode, int &documentState, CodeEditDocGenParser *owner);

// A new parser for the language of a code block, owned by the caller; null for unknown names.
CodeEditParser *createCodeBlockParser(const QString &language);

// The process-wide command lists of the markup.
const QStringList &docGenInlineCommands();
const QStringList &docGenBlockCommands();
