#pragma once
// Puts the caret back where a command found it when the command is undone.
#include "CodeEditAction.h"

#include <buffer/CodeEditBufferPosition.h>

class CodeEditCaretRestorePointAction : public CodeEditAction
{
public:
    explicit CodeEditCaretRestorePointAction(CodeEditBufferPosition position) : position(position) {}
    void undo(CodeEditEditing &edit) override;
    void redo(CodeEditEditing &) override {}
    QString description() const override;

    CodeEditBufferPosition position;
};
