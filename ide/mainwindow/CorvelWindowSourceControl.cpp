/*
 * Each time the source control menu opens, its extra commands are listed afresh; activatedXtra()
 * stores the chosen name and runXtra() runs whatever name is stored.
 */
#include "CorvelWindow.h"

#include <gui/actions/GUIBuilder.h>
#include <gui/q3/Q3PopupMenu.h>
#include <ide/projectexplorer/ProjectWindow.h>
#include <ide/sourcecontrol/SourceCodeControlSystem.h>
#include <ide/sourcecontrol/SourceControl.h>

void CorvelWindow::VCSMenuAboutToShow()
{
    auto *menu = qobject_cast<Q3PopupMenu *>(GUIBuilder::sourceControlMenu());
    if (!menu || !projectWindow || !projectWindow->isSourceControlConnected())
        return;
    // Deleting an action also takes it off the menu, so opening the menu again does not list the
    // commands twice.
    qDeleteAll(extraCommandEntries);
    extraCommandEntries.clear();
    for (const QString &name : SourceCodeControlSystem::instance().extraCommands()) {
        // The id is the list's size before the append, so the first entry gets 0.
        menu->insertItem(name, this, SLOT(runXtra()), QKeySequence(), extraCommandEntries.size());
        extraCommandEntries.append(menu->actions().last());
    }
    extraToolCommand.clear();
}

void CorvelWindow::activatedXtra(int id)
{
    const QStringList names = SourceCodeControlSystem::instance().extraCommands();
    extraToolCommand = id >= 0 && id < names.size() ? names[id] : QString();
}

void CorvelWindow::runXtra()
{
    SourceControl::instance().runExtraCommand(extraToolCommand);
    // The command may have changed files on disk; their editors offer to reload them.
    refreshEditors();
}
