#pragma once
// The indentation, tab and comment commands' own steps.
#include "CodeEditLineCommands.h"

class CodeEditIndentCommands : public CodeEditLineCommands
{
public:
    void indentLine(int line);
    void outdentLine(int line);
    // Re-makes every run of white space of a line with tabs or with spaces, keeping its layout.
    void retabLine(int index, CodeEditLine *line, bool insertTabs);
    // The fewest leading spaces and tabs over the non-blank lines of [first, end); 0 when all are blank.
    int commentColumn(int first, int end) const;

private:
    friend class CodeEdit;
    // The whole lines [first, end) that the comment commands act on; false when there are none.
    bool commentLines(int &first, int &end);
    // Adds or removes "//" at a column of every non-blank line of the range in one undo step.
    void changeComments(int first, int end, int column, bool add);
    // The block or multi-line caret shifted right by an indent step, or left by up to one.
    void indentBlock();
    void outdentBlock();
    void retabLines(int first, int last, bool insertTabs);
};
