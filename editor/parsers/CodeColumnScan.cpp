/*
 * Walks the line once up to the column, carrying the open quote, the comment state and the
 * previous character, and answers from what is still open there.
 */
#include "CodeColumnScan.h"

#include <buffer/CodeEditLine.h>

bool CodeColumnScan::isCodeAt(const CodeEditLine *line, int column) const
{
    if (!line)
        return false;
    const int end = qMin(column, line->text.size());
    const ushort *text = line->text.utf16();
    bool inComment = line->parserState == commentState;
    ushort quote = 0, previous = 0;
    bool escape = false;
    for (int i = 0; i < end; ++i) {
        const ushort c = text[i];
        if (quote && c == quote && !escape) {
            quote = 0;
        } else if (!quote && (c == '"' || c == '\'')) {
            quote = c;
        } else {
            if ((lineComment && c == lineComment) || (previous == '/' && c == '/'))
                return false;
            if (previous == '/' && c == '*')
                inComment = true;
            else if (previous == '*' && c == '/')
                inComment = false;
        }
        previous = c;
        // With pairing, the second backslash of "a\\" is itself escaped and clears the flag, so
        // the quote after it closes the literal.
        escape = c == '\\' && !(pairedEscapes && escape);
    }
    return !inComment && !quote;
}
