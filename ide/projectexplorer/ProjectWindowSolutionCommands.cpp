// The explorer's commands on the solution as a whole: linking another solution file into it, and
// opening its CMakeLists file and its device tree.
#include "ActiveConfiguration.h"
#include "DTSEditDialog.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"
#include "ProjectWindowProjectFileNotFoundErrorHandler.h"

#include <base/core/Path.h>
#include <base/core/StringHelpers.h>
#include <editor/documents/Edit.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/Actions.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <project/solution/SolutionLoadError.h>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

namespace {

// First line of the overlay file. editDTSFile takes it off before editing and puts it back when
// writing, so the text must be the same for both.
const QString kOverlayHeading = QStringLiteral("// Brannoc Orlenna auto generated");

// The solution element that holds the row's element, a linked one included.
ProjectElement *enclosingSolution(ProjectElement *element)
{
    // Stops at the nearest solution, which may be the element itself. A null element, or one
    // without a solution above it, gives null.
    while (element && !StandardProjectSystem::isSolution(element))
        element = StandardProjectSystem::parentElement(element);
    return element;
}

// An error with a position is shown as critical, and the file is then opened at that line and
// column. Without a position there is only the warning.
void reportLoadError(const SolutionLoadError &error)
{
    CorvelMessageBox::ask(error.hasPosition ? CorvelMessageBox::Critical : CorvelMessageBox::Warning, QString(),
                          QStringLiteral("Can't load project file"),
                          QStringLiteral("The project file '%1' is invalid.\n\n").arg(error.fileName) +
                              QStringLiteral("The reported error is '") + error.message.simplified() +
                              QLatin1Char('\''),
                          CorvelDialog::Ok);
    if (!error.hasPosition || !corvelWindow)
        return;
    if (CodeEdit *editor = corvelWindow->openTextFile(Path(error.fileName)))
        editor->gotoLine(error.line, error.column);
}

} // namespace

// Links into the solution that holds the current row, or into the main solution when the row gives
// none. The file is linked first, then its rows are made, and the reload of the project is left
// for later.
void ProjectWindow::importSolution()
{
    ProjectElementItem *row = currentProjectItem();
    ProjectElement *solution = enclosingSolution(row ? row->element() : nullptr);
    if (!solution)
        if (StandardProjectSystem *system = projectSystem())
            solution = system->solution;
    if (!solution)
        return;
    StandardProjectSystem *system = solution->projectSystem;
    // A row with an element starts the dialog in its solution's folder; otherwise the folder from
    // the settings is used.
    const QString start = row && row->element()
                              ? QFileInfo(system->getAbsoluteFilePath(solution, activeConfiguration())).path()
                              : windowSettingText("Environment/General/Solution Directory");
    const QString fileName = QFileDialog::getOpenFileName(this, QStringLiteral("Insert Link To Existing Solution"),
                                                          start, QStringLiteral("Solution Files (*.duz)"));
    if (fileName.isEmpty())
        return;
    ProjectElement *linked = nullptr;
    ProjectWindowProjectFileNotFoundErrorHandler notFound;
    try {
        linked = system->linkSolution(solution, fileName, &notFound, nullptr);
    } catch (const SolutionLoadError &error) {
        // Linking threw, so linked is still null and no rows may be made from it.
        reportLoadError(error);
        return;
    }
    // Rows are made only if the solution itself has a row and the linked one has none yet, so that
    // linking it again does not show it twice.
    if (ProjectElementItem *solutionRow = itemForElement(solution); solutionRow && !itemForElement(linked)) {
        int counter = 0;
        createItems(linked, solutionRow, nullptr, 0, counter);
    }
    if (corvelWindow)
        QTimer::singleShot(0, corvelWindow, &CorvelWindow::reloadProject);
}

// For a solution that is not new only the CMake path is attached again, and the device tree names
// read earlier stay in force. A new one replaces all three names, which editDTSFile relies on.
void ProjectWindow::readSolutionAttributes(bool newSolution)
{
    StandardProjectSystem *system = projectSystem();
    ProjectElement *solution = system ? system->solution : nullptr;
    if (!newSolution) {
        // The rows were made again: the project row gets its CMake file back.
        attachCMakeListsPath();
        return;
    }
    dtsCompiledFileName = StandardProjectSystem::getAttribute(solution, QStringLiteral("dts_compiled_file_name"));
    dtsOverlayFileName = StandardProjectSystem::getAttribute(solution, QStringLiteral("dts_overlay_file_name"));
    dtsFolder = StandardProjectSystem::getAttribute(solution, QStringLiteral("dts_folder"));
    if (StandardProjectSystem::hasAttribute(solution, QStringLiteral("cmakelists_file_name")))
        loadCMakeLists();
}

void ProjectWindow::editCMakeLists()
{
    ProjectElementItem *row = currentProjectItem();
    if (row && corvelWindow && !row->filePath().isEmpty())
        corvelWindow->openTextFile(row->filePath());
}

// Shows the compiled device tree next to the overlay and, on acceptance, writes the overlay,
// reloads an open editor and starts the CMake dialog. It does nothing without a compiled file
// name.
void ProjectWindow::editDTSFile()
{
    StandardProjectSystem *system = projectSystem();
    if (!system || !system->solution || dtsCompiledFileName.isEmpty())
        return;
    // A relative name is taken from the solution's directory, not from wherever the IDE was started.
    auto resolve = [system](const QString &name) {
        return QFileInfo(name).isRelative() ? system->getSolutionDirectory() + QLatin1Char('/') + name : name;
    };
    auto readText = [](const QString &path, QString &text) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QByteArray bytes = file.readAll();
        // The text ends at the first zero byte: from "abc", a zero byte and "def" only "abc" is
        // kept.
        if (const int nul = bytes.indexOf('\0'); nul >= 0)
            bytes.truncate(nul);
        text = textFromFileBytes(bytes);
        return true;
    };
    QString compiled;
    // The compiled file has to be readable, whereas an overlay that is missing or cannot be read
    // just starts out empty.
    if (!readText(resolve(dtsCompiledFileName), compiled))
        return;
    const QString overlayPath = dtsOverlayFileName.isEmpty() ? QString() : resolve(dtsOverlayFileName);
    QString overlay;
    if (!overlayPath.isEmpty())
        readText(overlayPath, overlay);
    // The extra 1 removes the line break after the heading: 33 characters and one break make 34.
    // Without this step each edit would add another heading.
    if (overlay.startsWith(kOverlayHeading))
        overlay.remove(0, kOverlayHeading.size() + 1);
    DTSEditDialog dialog(corvelWindow ? static_cast<QWidget *>(corvelWindow) : this, compiled, overlay);
    if (dialog.exec() != QDialog::Accepted || overlayPath.isEmpty())
        return;
    // QSaveFile replaces the overlay only on commit, so the old file survives if opening or
    // writing fails.
    QSaveFile file(overlayPath);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write((kOverlayHeading + QLatin1Char('\n') + dialog.overlayText()).toUtf8()) < 0 || !file.commit()) {
        emit message(QStringLiteral("Can't write %1").arg(overlayPath));
        return;
    }
    // Comes after the commit, so that an open editor loads the new text and not the old.
    if (Edit *editor = corvelWindow ? corvelWindow->findEdit(Path(overlayPath)) : nullptr)
        editor->load(Path(overlayPath));
    if (ideActions)
        ideActions->actionActivateByName(QStringLiteral("RunCMakeDialog"));
}
