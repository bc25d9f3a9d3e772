#pragma once
// One entry of the editor's suggestion pop-up: the texts and icon of its row, and the insertion it
// makes when the user accepts it.
#include <QString>

class CodeEdit;

class CodeEditSuggestion
{
public:
    virtual ~CodeEditSuggestion() = default;
    // The row's text, as rich text.
    virtual QString text() const = 0;
    // Shown in bold at the row's right end; empty for none.
    virtual QString detail() const = 0;
    // Accepting it leaves the caret in a parameter list, so signature help follows.
    virtual bool opensParameterList() const = 0;
    // Among the editor's icons (CodeEditPixmaps).
    virtual int iconIndex() const = 0;
    // Runs inside the edit group that CodeEdit::applySuggestion opens.
    virtual void apply(CodeEdit &editor) = 0;
};
