/*
 * Swaps the old and new texts at one position, in opposite directions for undo and redo.
 */
#include "CodeEditReplaceAction.h"
#include "CodeEditEditing.h"

namespace {
void swapText(CodeEditEditing &edit, CodeEditBufferPosition at, const QString &from, const QString &to)
{
    // The end is computed on the same line, so the text taken out must hold no line break.
    edit.deleteText(at, {at.line, at.column + int(from.size())}, false);
    edit.insertText(at, to, false);
}
} // namespace

void CodeEditReplaceAction::undo(CodeEditEditing &edit)
{
    swapText(edit, position, newText, oldText);
    edit.setCaretPosition(position);
}

void CodeEditReplaceAction::redo(CodeEditEditing &edit)
{
    swapText(edit, position, oldText, newText);
    edit.setCaretPosition({position.line, position.column + int(newText.size())});
}

QString CodeEditReplaceAction::description() const
{
    return QStringLiteral("Replace \"") + shortened(oldText) + QLatin1Char('"');
}
