/*
 * Finds the editor anew at each run, so no word holds an editor.
 */
#include "EditorMethodWrapper.h"

#include <editor/widget/CodeEdit.h>
#include <ide/mainwindow/CorvelWindow.h>

void EditorMethodWrapper::execute(ScriptEngine &)
{
    if (corvelWindow)
        if (CodeEdit *edit = corvelWindow->currentCodeEdit(1))
            (edit->*command)();
}
