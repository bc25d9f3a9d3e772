#pragma once
// Records one stretch of a line replaced by another text on the same line.
#include "CodeEditAction.h"

#include <buffer/CodeEditBufferPosition.h>

class CodeEditReplaceAction : public CodeEditAction
{
public:
    CodeEditReplaceAction(const QString &oldText, const QString &newText, CodeEditBufferPosition position)
        : oldText(oldText), newText(newText), position(position) {}
    void undo(CodeEditEditing &edit) override;
    void redo(CodeEditEditing &edit) override;
    QString description() const override;

    QString oldText;
    QString newText;
    CodeEditBufferPosition position;
};
