// Which editor the window's commands act on.
#include "CorvelWindow.h"

#include <editor/widget/CodeEdit.h>
#include <gui/shell/ProxyAction.h>

CodeEdit *CorvelWindow::currentCodeEdit(int mainEditorGroup)
{
    if (auto *target = qobject_cast<CodeEdit *>(ProxyAction::contextMenuTarget()))
        return target;
    if (lastFocusedCodeEdit && lastFocusedCodeEdit->hasFocus())
        return lastFocusedCodeEdit;
    return qobject_cast<CodeEdit *>(currentWindow(mainEditorGroup == 1));
}
