// The commands that open the new-project wizard.
#include "CorvelWindow.h"

#include <newproject/NewProjectDialog.h>
#include <project/StandardProjectSystem.h>
#include <projectexplorer/ProjectWindow.h>

void CorvelWindow::newProject()
{
    // Without a project system the element is null, and askWhere then has no effect.
    newProjectDialog(currentProjectSystem ? currentProjectSystem->solution : nullptr, true);
}

void CorvelWindow::addNewProjectToSolution()
{
    ProjectElement *element = projectWindow ? projectWindow->currentElement() : nullptr;
    ProjectElement *solution = element ? StandardProjectSystem::solutionOf(element) : nullptr;
    // Covers both no selection and a selected element that belongs to no solution.
    if (!solution && currentProjectSystem)
        solution = currentProjectSystem->solution;
    newProjectDialog(solution, false);
}

void CorvelWindow::newProjectDialog(ProjectElement *element, bool askWhere)
{
    if (!confirmStopDebugging())
        return;
    // No element gives 0; with one, newProject gives 2 and addNewProjectToSolution gives 1.
    NewProjectDialog dialog(this, element, !element ? 0 : askWhere ? 2 : 1);
    prepareNewProjectDialog(&dialog);
    dialog.refresh();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Reached only after acceptance; the perspective changes only if a solution is now open.
    setMode(mode);
    if (currentProjectSystem && currentProjectSystem->solution)
        setPerspective(QStringLiteral("Standard"));
}

void CorvelWindow::discardProjectSystem()
{
    deleteProjectSystem();
}
