#pragma once
// The scan behind the parsers' brace-matching column test: quotes and C comment marks read from a
// line's start up to a column, the marks counting inside quotes too. Its fields are what differs
// between languages.
#include <QtGlobal>

class CodeEditLine;

struct CodeColumnScan
{
    // The start state of a line that begins inside a block comment.
    int commentState;
    // A character that ends the code at once wherever it stands (";" in assembly), or 0.
    ushort lineComment;
    // A backslash escape is used up by the character after it, so "\\" escapes itself; without,
    // a quote closes unless a backslash stands right before it.
    bool pairedEscapes;

    // Whether the position before the column lies outside literals and comments; false without a line.
    bool isCodeAt(const CodeEditLine *line, int column) const;
};
