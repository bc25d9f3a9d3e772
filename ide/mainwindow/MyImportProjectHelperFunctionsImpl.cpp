/*
 * Gives importers a solution by letting the window create the project system first and the base
 * class build the solution in it; messages pass to the window's build log.
 */
#include "MyImportProjectHelperFunctionsImpl.h"

#include "CorvelWindow.h"

#include <build/log/BuildLog.h>

MyImportProjectHelperFunctionsImpl::MyImportProjectHelperFunctionsImpl(CorvelWindow *window)
    : ImportProjectHelperFunctionsImpl(nullptr), window(window)
{
}

ProjectElement *MyImportProjectHelperFunctionsImpl::newSolution(const QString &name, const QString &directory,
                                                                 int kind)
{
    if (!window->createProjectSystem(kind))
        return nullptr;
    // The base class was constructed with a null system, so this must be set before its
    // newSolution() runs.
    system = window->projectSystem();
    return ImportProjectHelperFunctionsImpl::newSolution(name, directory, kind);
}

void MyImportProjectHelperFunctionsImpl::reportMessage(const QString &text)
{
    window->buildLog->message(text);
}
