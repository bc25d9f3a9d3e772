/*
 * Undo selects the stored range again; redo leaves the selection alone.
 */
#include "CodeEditSelectionRestorePointAction.h"
#include "CodeEditEditing.h"

void CodeEditSelectionRestorePointAction::undo(CodeEditEditing &edit)
{
    edit.setSelection(selection);
}
