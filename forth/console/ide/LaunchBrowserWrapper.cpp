/*
 * Pops the address before looking for a window, so it is consumed either way.
 */
#include "LaunchBrowserWrapper.h"

#include <forth/console/engine/ScriptEngine.h>
#include <ide/mainwindow/CorvelWindow.h>

void LaunchBrowserWrapper::execute(ScriptEngine &engine)
{
    const QString address = engine.popString();
    if (corvelWindow)
        corvelWindow->externalBrowserShowURL(address);
}
