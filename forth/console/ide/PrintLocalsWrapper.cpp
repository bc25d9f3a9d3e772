/*
 * Has the debugger list frame 0 into a text view and then writes the view's text in one go;
 * without a debugger or a frame the view stays unfilled but is still written.
 */
#include "PrintLocalsWrapper.h"

#include <forth/console/engine/ScriptEngine.h>

#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <debugger/variables/TextVariableView.h>
#include <ide/mainwindow/CorvelWindow.h>

void PrintLocalsWrapper::execute(ScriptEngine &engine)
{
    TextVariableView view(10, 100, false, true, true, true, QStringLiteral("%g"), true);
    // Without a debug session there are no locals to print.
    SymbolicDebuggerInterface *debugger = corvelWindow ? corvelWindow->debugger() : nullptr;
    if (debugger && debugger->frame(0))
        debugger->listLocals(debugger->frame(0), &view);
    engine.write(view.text());
}
