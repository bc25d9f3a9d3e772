#include "CodeEditTransaction.h"

void CodeEditTransaction::appendActions(CodeEditTransaction &target, CodeEditTransaction &source)
{
    for (auto &action : source.actions)
        target.actions.push_back(std::move(action));
    source.actions.clear();
    target.caret = source.caret;
    target.serial = source.serial;
}

unsigned long long CodeEditTransaction::nextSerial()
{
    static unsigned long long last = 0;
    return ++last;
}

void CodeEditTransaction::undo(CodeEditEditing &edit)
{
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
        (*it)->undo(edit);
}

void CodeEditTransaction::redo(CodeEditEditing &edit)
{
    for (auto &action : actions)
        action->redo(edit);
}
