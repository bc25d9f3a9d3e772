#include "CorvelWindowDebuggerHelperFunctions.h"

#include <debugwindows/ThreadsWindow.h>
#include <mainwindow/CorvelWindow.h>

#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>

namespace {
const EnvironmentPropertyValue *setting(const char *key)
{
    return environmentSetting(QLatin1String(key));
}
}

bool CorvelWindowDebuggerHelperFunctions::disassemblyShowLabels() const
{
    const EnvironmentPropertyValue *value = setting("Environment/Debugger/Disassembly Show Labels");
    return value && value->boolValue();
}

bool CorvelWindowDebuggerHelperFunctions::disassemblyShowSource(uint64_t, int) const
{
    const EnvironmentPropertyValue *value = setting("Environment/Debugger/Disassembly Show Source");
    return value && value->boolValue();
}

QString CorvelWindowDebuggerHelperFunctions::sourceLineText(const QString &file, int line) const
{
    return window ? window->sourceLine(Path(file), line) : QString();
}

bool CorvelWindowDebuggerHelperFunctions::stepUsingHardwareStep() const
{
    const EnvironmentPropertyValue *value = setting("Environment/Debugger/Step Using Hardware Step");
    return value && value->boolValue();
}

void CorvelWindowDebuggerHelperFunctions::reportError(const QString &text)
{
    window->displayError(text, false);
}

QString CorvelWindowDebuggerHelperFunctions::sourceLine(const Path &file, int line)
{
    return window->sourceLine(file, line);
}

bool CorvelWindowDebuggerHelperFunctions::threadLocalStorageBase(uint64_t &base) const
{
    base = window->threadsWindow ? window->threadsWindow->threadLocalStorage() : 0;
    return base != 0;
}

QString CorvelWindowDebuggerHelperFunctions::taskName(uint32_t value) const
{
    return window->threadsWindow ? window->threadsWindow->nameOf(value) : QString();
}

int CorvelWindowDebuggerHelperFunctions::maximumBacktraceCalls() const
{
    const EnvironmentPropertyValue *value = setting("Environment/Debugger/Maximum Backtrace Calls");
    return value ? value->intValue() : 1024;
}
