/*
 * Walks the debuggers of a session: firstDebugger starts a pass and nextDebugger continues it
 * until nullptr. With several entries each step points the target interface at that entry's
 * project, and the closing call points it back at the current one, so a pass must run to its end.
 * Passes share debugProjectIterator and cannot be nested.
 */
#include "HalvaneWindow.h"
#include "DebugProjectEntry.h"

#include <project/StandardProjectSystem.h>
#include <target/core/TargetInterface.h>

SymbolicDebuggerInterface *HalvaneWindow::firstDebugger()
{
    // Without a connection the window debugs on its own simulator session, outside the entries.
    if (debugProjects.empty())
        return CorvelWindow::firstDebugger();
    if (debugProjects.size() == 1)
        return currentDebugProject ? currentDebugProject->debugger : debugProjects.front()->debugger;
    debugProjectIterator = 0;
    return nextDebugger();
}

SymbolicDebuggerInterface *HalvaneWindow::nextDebugger()
{
    // firstDebugger has already returned a lone entry's debugger, without changing the target's
    // project.
    if (debugProjects.size() <= 1)
        return nullptr;
    TargetInterface *target = connectedTargetInterface();
    if (debugProjectIterator >= debugProjects.size()) {
        if (target && currentDebugProject)
            target->setProject(currentDebugProject->project, currentDebugProject->configuration);
        return nullptr;
    }
    DebugProjectEntry *entry = debugProjects[debugProjectIterator++].get();
    if (target)
        target->setProject(entry->project, entry->configuration);
    return entry->debugger;
}

QString HalvaneWindow::debuggerName()
{
    StandardProjectSystem *system = projectSystem();
    return currentDebugProject && system ? system->projectName(currentDebugProject->project) : QString();
}
