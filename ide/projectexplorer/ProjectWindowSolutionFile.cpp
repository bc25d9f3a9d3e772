// The explorer's commands on the solution file itself: saving it, under another name too, packing it
// into a package archive and opening it as text.
#include "ActiveConfiguration.h"
#include "ExplorerHelpers.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"
#include "ProjectWindowProjectFileSaveErrorHandler.h"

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

bool ProjectWindow::saveSolution()
{
    StandardProjectSystem *system = projectSystem();
    if (!system || !system->isSolutionModified())
        return true;
    ProjectWindowProjectFileSaveErrorHandler handler;
    const bool sorted = windowSettingOn("Environment/Sort Project File");
    if (ProjectElement *unwritten = system->saveModifiedSolutionFiles(
            sorted, [&handler](ProjectElement *file) { return handler.handleSaveError(file); })) {
        emit message(QStringLiteral("Can't open %1 for writing").arg(unwritten->fileName(activeConfiguration())));
        return handler.ignored();
    }
    emit message(QFileInfo(system->solutionFileName()).fileName() + QStringLiteral(" saved"));
    return true;
}

bool ProjectWindow::checkExternalChanges()
{
    StandardProjectSystem *system = projectSystem();
    if (!system)
        return false;
    if (system->solutionFilesChanged())
        return true;
    QStringList inputs;
    const QString lists = system->solution->attribute(QStringLiteral("cmakelists_file_name"));
    if (!lists.isEmpty())
        inputs.append(lists);
    inputs += system->solution->attribute(QStringLiteral("cmake_depends_on")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QDir directory(system->getSolutionDirectory());
    for (const QString &input : inputs) {
        const QFileInfo file(directory, input);
        const QString path = file.filePath();
        if (!file.isFile() || declinedInputs.contains(path) || file.lastModified() <= solutionLoadTime)
            continue;
        if (askWith(this, CorvelMessageBox::Warning, QStringLiteral("Project System"),
                    QStringLiteral("Project modified externally"),
                    QStringLiteral("The project file ") + path +
                        QStringLiteral(" has been modified externally.\n\nDo you want to re-load the project?"),
                    CorvelDialog::Yes | CorvelDialog::DefaultButton,
                    CorvelDialog::No | CorvelDialog::EscapeButton) == CorvelDialog::Yes) {
            if (ideActions)
                ideActions->actionActivateByName(QStringLiteral("RunCMakeDialog"));
        } else {
            declinedInputs.append(path);
        }
    }
    return false;
}
