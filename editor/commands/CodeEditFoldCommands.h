#pragma once
// The folding commands' own steps: collapsing and toggling the fold at a line.
#include <widget/CodeEditFolding.h>

class CodeEditFoldCommands : public CodeEditFolding
{
public:
    void collapseFoldAt(int lineIndex, CodeEditLine *line, int view, bool moveCaret);
    void toggleFoldAt(int lineIndex, CodeEditLine *line, int view);

private:
    friend class CodeEdit;
    // The header of the region around the caret line; -1 when the walk finds no header.
    int foldHeaderAroundCaret();
};
