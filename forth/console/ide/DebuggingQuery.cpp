/*
 * Takes any nonzero session state as debugging, and a missing window as none.
 */
#include "DebuggingQuery.h"

#include <forth/console/engine/ScriptEngine.h>
#include <ide/mainwindow/CorvelWindow.h>

void DebuggingQuery::execute(ScriptEngine &engine)
{
    engine.pushInteger(corvelWindow && corvelWindow->debugSessionState() != 0 ? 1 : 0);
}
