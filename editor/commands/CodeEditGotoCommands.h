#pragma once
// The go-to commands' own steps: the located line, bookmarks' lines, the highlighted text and the
// text shown on a line.
#include "CodeEditFindCommands.h"

class CodeEditGotoCommands : public CodeEditFindCommands
{
public:
    // The 1-based located line (the execution point or a located address); 0 clears it.
    void setLocatedLine(int line);
    void gotoBookmarkLine(int column, int line);
    // Marks every occurrence of a literal, case-sensitive text, or of it as a whole word.
    void setHighlightText(const QString &text, bool wholeWord = false);
    // Selects the text on the line before the given one or on that line, else goes to the line; the
    // function and include choosers show their current entry so.
    void showTextOnLine(int line, const QString &text);
    // The 0-based located line; -1 for none.
    int locatedLineIndex = -1;

private:
    friend class CodeEdit;
    // The text on the 1-based line or the one after it: the position of its first occurrence.
    bool findNearLine(int line, const QString &text, CodeEditBufferPosition &found) const;
};
