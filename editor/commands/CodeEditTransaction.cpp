/*
 * Runs the records of one step last to first for undo and first to last for redo, because each
 * record's positions fit only the text its neighbours left.
 */
#include "CodeEditTransaction.h"

void CodeEditTransaction::appendActions(CodeEditTransaction &target, CodeEditTransaction &source)
{
    for (auto &action : source.actions)
        target.actions.push_back(std::move(action));
    // Moving left null pointers behind, which undo() and redo() would dereference.
    source.actions.clear();
    // caretBefore stays the target's own, so the joined step spans both edits.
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

QString CodeEditTransaction::name(int kind)
{
    static const char *const names[] = {
        "Macro", "Cut", "Paste", "Delete", "Move", "Copy", "Indent", "Outdent", "Typing", "Typing", "Make Uppercase",
        "Make Lowercase", "Switch Case", "Comment", "Uncomment", "Sort Ascending", "Sort Descending", "Transpose Lines",
        "Transpose Words", "Template Expansion", "Tabify", "Untabify", "Align",
    };
    const int count = int(sizeof names / sizeof names[0]);
    // Kind 22 gives "Align"; 0, negatives and 23 upwards give "Macro".
    return QString::fromLatin1(kind > 0 && kind < count ? names[kind] : "Macro");
}
