/*
 * Runs the stored move forwards for redo, and backwards for undo.
 */
#include "CodeEditMoveLinesAction.h"
#include "CodeEditEditing.h"

void CodeEditMoveLinesAction::undo(CodeEditEditing &edit)
{
    edit.moveLines(firstLine + delta, count, -delta, false);
}

void CodeEditMoveLinesAction::redo(CodeEditEditing &edit)
{
    edit.moveLines(firstLine, count, delta, false);
}

QString CodeEditMoveLinesAction::description() const
{
    return QStringLiteral("Move %1lines from %2 %3 %4 lines")
        .arg(count)
        .arg(firstLine)
        .arg(delta < 0 ? QStringLiteral("up") : QStringLiteral("down"))
        .arg(delta < 0 ? -delta : delta);
}
