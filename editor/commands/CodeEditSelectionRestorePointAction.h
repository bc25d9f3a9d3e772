#pragma once
// Puts the selection back as a command found it when the command is undone.
#include "CodeEditAction.h"
#include "CodeEditSelection.h"

class CodeEditSelectionRestorePointAction : public CodeEditAction
{
public:
    explicit CodeEditSelectionRestorePointAction(const CodeEditSelection &selection) : selection(selection) {}
    void undo(CodeEditEditing &edit) override;
    void redo(CodeEditEditing &) override {}
    QString description() const override { return QStringLiteral("Text Selected"); }

    CodeEditSelection selection;
};
