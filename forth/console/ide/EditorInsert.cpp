#include "EditorInsert.h"

#include <editor/widget/CodeEdit.h>
#include <forth/console/engine/ScriptEngine.h>
#include <ide/mainwindow/CorvelWindow.h>

void EditorInsert::execute(ScriptEngine &engine)
{
    // Popped first, so a bad argument fails before the editor is looked at and is consumed either way.
    const QString text = engine.popString();
    // A read-only editor refuses the insertion itself.
    if (corvelWindow)
        if (CodeEdit *edit = corvelWindow->currentCodeEdit(1))
            edit->insertTextAtCaret(text);
}
