#pragma once
// The line editing commands' own steps: joins, moving lines and deleting to a
// position.
#include "CodeEditCaretCommands.h"

class CodeEditLineCommands : public CodeEditCaretCommands
{
private:
    friend class CodeEdit;
    void join(bool withSpace);
    // Records the command, checks editability, opens its undo step and, when asked, deletes a
    // selection; false when the editor refuses, with nothing opened.
    // The undo step is of kind `kind`, "Delete" (3) unless the command has a name of its own.
    bool beginLineCommand(int number, bool deleteSelected = true, int kind = 3);
    void moveSelectedLines(bool down);
    // Selects from the caret to a position and deletes that, as one undo step.
    void deleteFromCaretTo(const CodeEditBufferPosition &position);
};
