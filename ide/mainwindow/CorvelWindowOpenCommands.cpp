// The window's open commands: the file dialog, the quick-open pop-up over the current editor and
// the solution's file list; and the solution's build-configurations dialog.
#include "ChooserMenu.h"
#include "CorvelWindow.h"

#include <ide/projectexplorer/ConfigurationEditor.h>
#include <ide/projectexplorer/ProjectWindow.h>
#include <ide/search/ProjectOpenDialog.h>
#include <ide/search/QuickOpenDialog.h>
#include <ide/search/VirtualLocation.h>
#include <project/StandardProjectSystem.h>

// The files the user picks in the "Open File" dialog, which starts where the open commands start.
static QStringList chooseFilesToOpen(CorvelWindow *window)
{
    return window->chooseFiles(window->fileDialogStartDirectory(), QString(), QStringLiteral("Open File"), QString());
}

void CorvelWindow::fileOpenFileClicked()
{
    if (controlKeyDown) {
        openQuickClicked();
        return;
    }
    for (const QString &file : chooseFilesToOpen(this))
        openTextFile(Path(file), 0, QString(), QPixmap(), nullptr);
}

void CorvelWindow::openQuickClicked()
{
    QWidget *current = currentWindow(true);
    if (!current || !projectSystem()) {
        for (const QString &file : chooseFilesToOpen(this))
            openFile(Path(file), 0);
        return;
    }
    showChooserPopup(new QuickOpenDialog(VirtualLocation::forKind(VirtualLocation::SolutionFiles), current, nullptr, {}),
                     current);
}

void CorvelWindow::openFromSolutionClicked()
{
    if (!projectSystem()) {
        fileOpenFileClicked();
        return;
    }
    ProjectOpenDialog dialog(this, VirtualLocation::SolutionFiles);
    dialog.exec();
}

void CorvelWindow::viewProjectProperties()
{
    if (projectWindow)
        projectWindow->focusProperties();
}

void CorvelWindow::editProjectConfigurations()
{
    if (!currentProjectSystem || !currentProjectSystem->solution)
        return;
    // A linked solution has configurations of its own.
    ProjectElement *element = projectWindow ? projectWindow->currentElement() : nullptr;
    if (!element)
        element = currentProjectSystem->findProject(currentProjectSystem->solution, activeProjectName());
    ProjectElement *solution = StandardProjectSystem::solutionOf(element);
    if (!solution)
        return;
    ConfigurationEditor dialog(nullptr, this, "ConfigurationEditor", "Configuration Editor");
    dialog.setSolution(solution);
    dialog.exec();
}
