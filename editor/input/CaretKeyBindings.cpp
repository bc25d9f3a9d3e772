/*
 * Holds the shared caret keys in one table that is built at the first call and handed out by
 * reference. An entry joins a key and its modifiers in a single int, and its slot text keeps the
 * parentheses.
 */
#include "CaretKeyBindings.h"

#include <Qt>

const std::vector<KeyBinding> &caretKeyBindings()
{
    // A function-local static is initialised once and lives until the program ends, so callers may
    // keep the reference and its text pointers; a plain local would leave them dangling.
    static const std::vector<KeyBinding> bindings = {
        {Qt::Key_Left, "charLeft()"},
        {Qt::SHIFT | Qt::Key_Left, "charLeftExtend()"},
        {Qt::Key_Right, "charRight()"},
        {Qt::SHIFT | Qt::Key_Right, "charRightExtend()"},
        {Qt::Key_Up, "lineUp()"},
        {Qt::SHIFT | Qt::Key_Up, "lineUpExtend()"},
        {Qt::Key_Down, "lineDown()"},
        {Qt::SHIFT | Qt::Key_Down, "lineDownExtend()"},
        {Qt::CTRL | Qt::Key_Left, "wordLeft()"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Left, "wordLeftExtend()"},
        {Qt::CTRL | Qt::Key_Right, "wordRight()"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Right, "wordRightExtend()"},
        {Qt::Key_End, "lineEnd()"},
        {Qt::SHIFT | Qt::Key_End, "lineEndExtend()"},
        {Qt::CTRL | Qt::Key_Home, "documentStart()"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Home, "documentStartExtend()"},
        {Qt::CTRL | Qt::Key_End, "documentEnd()"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_End, "documentEndExtend()"},
        {Qt::Key_PageUp, "pageUp()"},
        {Qt::SHIFT | Qt::Key_PageUp, "pageUpExtend()"},
        {Qt::Key_PageDown, "pageDown()"},
        {Qt::SHIFT | Qt::Key_PageDown, "pageDownExtend()"},
        {Qt::Key_Backspace, "deleteBack()"},
    };
    return bindings;
}
