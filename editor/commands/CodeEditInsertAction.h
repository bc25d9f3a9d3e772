#pragma once
// Records an insertion: the text, where it went and where the caret stood after it.
#include "CodeEditTextRangeAction.h"

class CodeEditInsertAction : public CodeEditTextRangeAction
{
public:
    using CodeEditTextRangeAction::CodeEditTextRangeAction;
    void undo(CodeEditEditing &edit) override { takeText(edit); }
    void redo(CodeEditEditing &edit) override { putText(edit); }
    QString description() const override { return describe("Insert \""); }
};
