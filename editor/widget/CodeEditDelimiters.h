#pragma once
// Delimiter matching: the partner of the delimiter at the caret, found line by line.
#include <commands/CodeEditGotoCommands.h>

#include <QRegExp>

class CodeEditDelimiters : public CodeEditGotoCommands
{
public:
    // The next (or previous) match of the expression from the column of the line, going on through
    // the following (or preceding) lines while the budget of lines lasts; -1 budget is no limit.
    bool searchLines(QRegExp &expression, bool forward, int &column, int &line, CodeEditLine *&lineCursor, int &budget);
    // The delimiter nearest the caret and its partner; the positions are those after a closing
    // delimiter and before an opening one.
    void findMatchingDelimiter(CodeEditBufferPosition &delimiter, CodeEditBufferPosition &partner, bool limitToView,
                               bool &found);
};
