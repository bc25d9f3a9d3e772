#include "MyESContext.h"

#include "ScriptSystem.h"

#include <QCoreApplication>

MyESContext::MyESContext(bool processEvents, const ScriptSystem *system)
    : processEvents(processEvents), system(system)
{
}

bool MyESContext::poll()
{
    // The events come first, so a stop pressed meanwhile ends the script at this instruction.
    if (processEvents)
        QCoreApplication::processEvents();
    return !system->stopRequested();
}
