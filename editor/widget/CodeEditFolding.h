#pragma once
// The fold gutter and the collapsed-fold lists of the two views, and expanding folds.
#include <commands/CodeEditCaseCommands.h>

class CodeEditFolding : public CodeEditCaseCommands
{
public:
    // The fold margin is shown and the parser marks regions: the folding commands act.
    bool foldingAvailable() const { return showsFoldGutter(); }
    // The fold gutter setting and a parser that folds; an editor may answer with its own setting.
    virtual bool showsFoldGutter() const;
    bool isFoldingEnabled() const { return foldGutterWidth != 0; }
    void expandFoldAt(int lineIndex, CodeEditLine *line, int viewIndex);
    void clearCollapsed(int viewIndex);
    void clearAllCollapsed();
    void setFoldGutterWidth(int width);
    void updateFoldGutter();
};
