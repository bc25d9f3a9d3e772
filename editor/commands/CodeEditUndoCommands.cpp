/*
 * Moves whole steps between the undo and redo stacks and runs them on the way. Undo and redo pass
 * the two stacks to replay() in opposite roles, and the "all" commands repeat them inside one edit
 * group. Restore points join the step that is open at the time.
 */
#include "CodeEditCaretRestorePointAction.h"
#include "CodeEditCommandIds.h"
#include "CodeEditEditing.h"
#include "CodeEditMacroRecorder.h"
#include "CodeEditSelectionRestorePointAction.h"

void CodeEditEditing::undo()
{
    recordCommand(CodeEditCommand::Undo);
    if (confirmEditable())
        replay(undoStack, redoStack, &CodeEditTransaction::undo, ClearSelection | ClearBlockSelection,
               CloseSuggestions | RepaintAll);
}

void CodeEditEditing::redo()
{
    recordCommand(CodeEditCommand::Redo);
    if (confirmEditable())
        replay(redoStack, undoStack, &CodeEditTransaction::redo, 0,
               ClearBlockSelection | CloseSuggestions | ClearSelection | RepaintAll);
}

void CodeEditEditing::replay(std::vector<std::unique_ptr<CodeEditTransaction>> &from,
                             std::vector<std::unique_ptr<CodeEditTransaction>> &to,
                             void (CodeEditTransaction::*run)(CodeEditEditing &), int beginFlags, int endFlags)
{
    // Checked before the group opens, so an empty stack causes no edit at all.
    if (from.empty())
        return;
    beginEdit(beginFlags);
    // The push leaves a null pointer in the old stack, which the pop then removes; the step runs
    // from its new place.
    to.push_back(std::move(from.back()));
    from.pop_back();
    // Replaying records nothing, so the group's own step stays empty and is dropped.
    const bool outer = replaying;
    replaying = true;
    ((*to.back()).*run)(*this);
    // Puts back the earlier value rather than false, so a nested replay does not end the outer
    // one's state.
    replaying = outer;
    endEdit(endFlags);
}

void CodeEditEditing::undoAll()
{
    replayAll(CodeEditCommand::UndoAll, true, "Undone %1 actions");
}

void CodeEditEditing::redoAll()
{
    replayAll(CodeEditCommand::RedoAll, false, "Redone %1 actions");
}

void CodeEditEditing::replayAll(int id, bool undoing, const char *text)
{
    recordCommand(id);
    if (!confirmEditable())
        return;
    beginEdit();
    int count = 0;
    while (!(undoing ? undoStack : redoStack).empty()) {
        // The size shows whether the call moved a step: 3, 2, 1, 0 counts three, while an
        // unchanged size would otherwise loop forever.
        const std::size_t before = (undoing ? undoStack : redoStack).size();
        undoing ? undo() : redo();
        // A gate that refuses on the way would leave the list as it is.
        if ((undoing ? undoStack : redoStack).size() == before)
            break;
        ++count;
    }
    endEdit();
    // Must follow endEdit(), as emitMessage() is silent unless the depth is 0.
    emitMessage(QString::fromLatin1(text).arg(count));
}

QList<CodeEditTransaction *> CodeEditEditing::undoList() const
{
    QList<CodeEditTransaction *> list;
    // Newest first, so the first entry is the next to be undone. The stack still owns the steps.
    for (auto it = undoStack.rbegin(); it != undoStack.rend(); ++it)
        list.append(it->get());
    return list;
}

QList<CodeEditTransaction *> CodeEditEditing::redoList() const
{
    QList<CodeEditTransaction *> list;
    for (auto it = redoStack.rbegin(); it != redoStack.rend(); ++it)
        list.append(it->get());
    return list;
}

void CodeEditEditing::clearUndoHistory()
{
    clearUndoList();
    clearRedoList();
}

void CodeEditEditing::addCaretRestorePoint(const CodeEditBufferPosition &position)
{
    if (transaction)
        transaction->append(std::make_unique<CodeEditCaretRestorePointAction>(position));
}

void CodeEditEditing::addSelectionRestorePoint(const CodeEditSelection &range)
{
    if (transaction)
        transaction->append(std::make_unique<CodeEditSelectionRestorePointAction>(range));
}

bool CodeEditEditing::takeLineReplacedFlag()
{
    const bool was = lineReplaced;
    // Reading clears the flag, so one change is reported once.
    lineReplaced = false;
    return was;
}

void CodeEditEditing::emitMessage(const QString &text)
{
    if (depth == 0 && message)
        message(text);
}
