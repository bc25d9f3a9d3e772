#pragma once
// Records a deletion: the text removed and the range it filled.
#include "CodeEditTextRangeAction.h"

class CodeEditDeleteAction : public CodeEditTextRangeAction
{
public:
    using CodeEditTextRangeAction::CodeEditTextRangeAction;
    void undo(CodeEditEditing &edit) override { putText(edit); }
    void redo(CodeEditEditing &edit) override { takeText(edit); }
    QString description() const override { return describe("Delete \""); }
};
