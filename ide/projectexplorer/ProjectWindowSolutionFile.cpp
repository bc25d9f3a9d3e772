// The explorer's commands on the solution file itself: saving it under another name, packing it
// into a package archive and opening it as text.
#include "ActiveConfiguration.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <base/core/FileSystemOperations.h>
#include <base/core/HException.h>
#include <gui/packages/PackageSystem.h>
#include <mainwindow/WindowLookups.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QFileDialog>
#include <QFileInfo>

namespace {

ProjectElement *solutionOfRow(ProjectElement *element)
{
    return element ? StandardProjectSystem::solutionOf(element) : nullptr;
}

QString solutionDirectory(ProjectElement *solution)
{
    return QFileInfo(solution->projectSystem->elementPath(solution, activeConfiguration()).toString()).path();
}

} // namespace

void ProjectWindow::saveProjectFileAs()
{
    ProjectElement *solution = solutionOfRow(currentElement());
    if (!solution)
        return;
    QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Save Solution As"), solutionDirectory(solution),
                                                QStringLiteral("Solution Files (*.duz)"));
    if (name.isEmpty())
        return;
    if (!name.endsWith(QLatin1String(".duz")))
        name += QLatin1String(".duz");
    if (!QFileInfo(name).isWritable())
        QTx::removeFile(name);
    // The solution in memory keeps its own file name; the main window then opens the new file.
    if (!solution->projectSystem->saveSolutionFileAs(solution, name, windowSettingOn("Environment/Sort Project File")))
        emit message(QStringLiteral("Can't open %1 for writing").arg(name));
    if (corvelWindow)
        corvelWindow->openSolution(name, true);
}

void ProjectWindow::packageSolution()
{
    ProjectElement *solution = solutionOfRow(currentElement());
    if (!solution)
        return;
    const QString proposed = solutionDirectory(solution) + QLatin1Char('/') +
                             solution->projectSystem->getBaseName(solution, activeConfiguration(), true) +
                             QStringLiteral(".dur");
    const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Save Package Solution As"), proposed,
                                                      QStringLiteral("Packaged Solution Files (*.dur)"));
    if (name.isEmpty())
        return;
    try {
        PackageSystem::packageSolution(solution, name, QString());
    } catch (const HException &failure) {
        emit message(QString::fromStdString(failure.message));
    }
}

void ProjectWindow::editProjectFileAsText()
{
    auto *row = dynamic_cast<ProjectElementItem *>(list->currentItem());
    while (row && !(row->element() && StandardProjectSystem::isSolution(row->element())))
        row = dynamic_cast<ProjectElementItem *>(row->parent());
    if (!row || !saveSolution() || !corvelWindow)
        return;
    ProjectElement *solution = row->element();
    corvelWindow->openTextFile(solution->projectSystem->elementPath(solution, activeConfiguration()));
}
