// The explorer's commands on the solution file itself: saving it, under another name too, packing it
// into a package archive and opening it as text.
#include "ActiveConfiguration.h"
#include "ExplorerHelpers.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"
#include "ProjectWindowProjectFileSaveErrorHandler.h"

#include <base/core/FileSystemOperations.h>
#include <base/core/HException.h>
#include <gui/packages/PackageArchive.h>
#include <gui/packages/PackageSystem.h>
#include <mainwindow/WindowLookups.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <project/solution/SolutionSaveError.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// Passes null through, so that callers test just the result when there is no current element.
ProjectElement *solutionOfRow(ProjectElement *element)
{
    return element ? StandardProjectSystem::solutionOf(element) : nullptr;
}

QString solutionDirectory(ProjectElement *solution)
{
    return QFileInfo(solution->projectSystem->elementPath(solution, activeConfiguration()).toString()).path();
}

} // namespace

// Writes the current row's solution to a file the user picks and has the main window open that
// file. Cancelling the dialog changes nothing.
void ProjectWindow::saveProjectFileAs()
{
    ProjectElement *solution = solutionOfRow(currentElement());
    if (!solution)
        return;
    QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Save Solution As"), solutionDirectory(solution),
                                                QStringLiteral("Solution Files (*.duz)"));
    if (name.isEmpty())
        return;
    // "Demo" becomes "Demo.duz", while "Demo.duz" stays as it is.
    if (!name.endsWith(QLatin1String(".duz")))
        name += QLatin1String(".duz");
    // QFileInfo reports false for a read-only file and also for one that does not exist, so the
    // removal is tried in both cases.
    if (!QFileInfo(name).isWritable())
        QTx::removeFile(name);
    // The solution in memory keeps its own file name; the main window then opens the new file.
    if (!solution->projectSystem->saveSolutionFileAs(solution, name, true))
        emit message(QStringLiteral("Can't open %1 for writing").arg(name));
    if (corvelWindow)
        corvelWindow->openSolution(name, true);
}

// Proposes the solution's own folder and base name, so Demo.duz is offered as Demo.dur beside it.
// A failure while packing ends up as a message and is not passed on to the caller.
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

// Climbs from the current row to the nearest one that holds a solution, so a row inside a linked
// solution opens the linked file. A parent that is no ProjectElementItem ends the climb with null.
void ProjectWindow::editProjectFileAsText()
{
    auto *row = dynamic_cast<ProjectElementItem *>(list->currentItem());
    while (row && !(row->element() && StandardProjectSystem::isSolution(row->element())))
        row = dynamic_cast<ProjectElementItem *>(row->parent());
    // The order matters: nothing is saved without a solution row, and the file is opened only
    // after saveSolution agreed, so that the editor shows what is in memory.
    if (!row || !saveSolution() || !corvelWindow)
        return;
    ProjectElement *solution = row->element();
    corvelWindow->openTextFile(solution->projectSystem->elementPath(solution, activeConfiguration()));
}

// The result tells the caller whether to go on, not whether a file was written: it is true when
// there is no project system, and after a failed write it is whatever the handler's ignored()
// gives.
bool ProjectWindow::saveSolution()
{
    StandardProjectSystem *system = projectSystem();
    if (!system)
        return true;
    ProjectWindowProjectFileSaveErrorHandler handler;
    try {
        system->saveModifiedSolutionFiles(&handler, windowSettingOn("Environment/Sort Project File"));
    } catch (const SolutionSaveError &error) {
        emit message(QStringLiteral("Can't open %1 for writing").arg(error.element->fileName(activeConfiguration())));
        return handler.ignored();
    }
    emit message(QFileInfo(system->solutionFileName()).fileName() + QStringLiteral(" saved"));
    return true;
}

// Extracts the archive into a chosen folder and returns the path of the solution to open. The
// result is empty if a dialog is cancelled or the archive cannot be opened.
QString ProjectWindow::unpackSolution(const QString &archive)
{
    const QString directory = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Directory for solution"), QFileInfo(archive).absolutePath(), QFileDialog::ShowDirsOnly);
    if (directory.isEmpty())
        return QString();
    PackageArchive package;
    try {
        package.open(archive);
    } catch (const HException &failure) {
        emit message(QString::fromStdString(failure.message));
        return QString();
    }
    for (const auto &member : package.files()) {
        const QString target = directory + QLatin1Char('/') + member->name();
        const QFileInfo onDisk(target);
        const qint64 packed = member->dateTime().toSecsSinceEpoch();
        // A missing file counts as time 0, so it looks older than the packed one and is extracted
        // without a question.
        const qint64 present = onDisk.exists() ? onDisk.lastModified().toSecsSinceEpoch() : 0;
        // Times are compared in whole seconds. With a packed time of 1000, a file on disk at 1000
        // is skipped, one at 500 is overwritten, and one at 2000 brings up the question.
        if (packed == present)
            continue;
        if (packed < present) {
            const QMessageBox::StandardButton answer = QMessageBox::warning(
                this, QStringLiteral("Open Packaged Solution"),
                target + QStringLiteral(" exists and is dated later than package file - overwrite?"),
                QMessageBox::No | QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::No);
            // Cancel ends the whole unpacking, and members extracted up to then stay on disk. No
            // skips just this member.
            if (answer == QMessageBox::Cancel)
                return QString();
            if (answer != QMessageBox::Yes)
                continue;
        }
        try {
            package.extractFileToDirectory(member.get(), directory, true);
        } catch (const HException &) {
            // A member that cannot be written, or that would land outside the folder, is left out.
        }
    }
    const QStringList solutions = QDir(directory).entryList({QStringLiteral("*.duz")}, QDir::Files);
    // A single solution file in the top folder is taken without asking. With none or several the
    // user chooses, and files that were there before the unpacking count as well.
    if (solutions.size() == 1)
        return QDir(directory).filePath(solutions.first());
    return QFileDialog::getOpenFileName(this, QStringLiteral("Open Solution"), directory,
                                        QStringLiteral("Solution Files (*.duz)"));
}

// True means that the solution files themselves have changed. Changed CMake inputs are dealt with
// here by a question for each file, and the result is then still false.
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
    // Empty parts are dropped, so "a.cmake;;b.cmake" gives two names.
    inputs += system->solution->attribute(QStringLiteral("cmake_depends_on")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QDir directory(system->getSolutionDirectory());
    for (const QString &input : inputs) {
        // A relative name is taken from the solution's directory; an absolute one is used as it
        // stands.
        const QFileInfo file(directory, input);
        const QString path = file.filePath();
        // Asks only about an existing file that is newer than the loaded solution and has not been
        // declined. Input files that were deleted therefore raise no question.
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
            // Remembered, so that the next check does not ask about the same path again.
            declinedInputs.append(path);
        }
    }
    return false;
}
