/*
 * Changes the text first and sets the caret second, so that the caret refers to the changed text.
 */
#include "CodeEditTextRangeAction.h"
#include "CodeEditEditing.h"

void CodeEditTextRangeAction::putText(CodeEditEditing &edit)
{
    edit.insertText(start, text, false);
    edit.setCaretPosition(end);
}

void CodeEditTextRangeAction::takeText(CodeEditEditing &edit)
{
    // The stored end must match the text's extent.
    edit.deleteText(start, end, false);
    edit.setCaretPosition(start);
}

QString CodeEditTextRangeAction::describe(const char *opening) const
{
    return QLatin1String(opening) + shortened(text) + QLatin1Char('"');
}
