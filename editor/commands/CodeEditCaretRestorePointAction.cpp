/*
 * Undo sets the stored position again; redo does nothing, and the description names the column
 * before the line.
 */
#include "CodeEditCaretRestorePointAction.h"
#include "CodeEditEditing.h"

void CodeEditCaretRestorePointAction::undo(CodeEditEditing &edit)
{
    edit.setCaretPosition(position);
}

QString CodeEditCaretRestorePointAction::description() const
{
    return QStringLiteral("Caret positioned at %1, %2").arg(position.column).arg(position.line);
}
