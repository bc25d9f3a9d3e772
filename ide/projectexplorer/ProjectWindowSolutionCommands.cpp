// The explorer's commands on the solution as a whole: linking another solution file into it, and
// opening its CMakeLists file and its device tree.
#include "ActiveConfiguration.h"
#include "DTSEditDialog.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <base/core/Path.h>
#include <editor/widget/CodeEdit.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <project/solution/SolutionLoadError.h>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

namespace {

const QString kCommon = QStringLiteral("Common");

// The solution element that holds the row's element, a linked one included.
ProjectElement *enclosingSolution(ProjectElement *element)
{
    while (element && !StandardProjectSystem::isSolution(element))
        element = StandardProjectSystem::parentElement(element);
    return element;
}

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
    const QString start = row && row->element()
                              ? QFileInfo(system->getAbsoluteFilePath(solution, activeConfiguration())).path()
                              : windowSettingText("Environment/General/Solution Directory");
    const QString fileName = QFileDialog::getOpenFileName(this, QStringLiteral("Insert Link To Existing Solution"),
                                                          start, QStringLiteral("Solution Files (*.duz)"));
    if (fileName.isEmpty())
        return;
    ProjectElement *linked = nullptr;
    try {
        linked = system->linkSolution(solution, fileName, nullptr, nullptr);
    } catch (const SolutionLoadError &error) {
        reportLoadError(error);
        return;
    }
    if (ProjectElementItem *solutionRow = itemForElement(solution); solutionRow && !itemForElement(linked)) {
        int counter = 0;
        createItems(linked, solutionRow, nullptr, 0, counter);
    }
    if (corvelWindow)
        QTimer::singleShot(0, corvelWindow, &CorvelWindow::reloadProject);
}

void ProjectWindow::editCMakeLists()
{
    ProjectElementItem *row = currentProjectItem();
    if (row && corvelWindow && !row->filePathText().isEmpty())
        corvelWindow->openTextFile(Path(row->filePathText()));
}

void ProjectWindow::editDTSFile()
{
    StandardProjectSystem *system = projectSystem();
    if (!system)
        return;
    // Without a compiled device tree there is nothing to show.
    QString name = system->solution->attribute(QStringLiteral("dts_compiled_file_name"));
    if (name.isEmpty())
        return;
    name = system->expandMacros(system->solution, name, kCommon);
    if (QFileInfo(name).isRelative())
        name = system->getSolutionDirectory() + QLatin1Char('/') + name;
    QFile compiled(name);
    if (!compiled.open(QIODevice::ReadOnly))
        return;
    DTSEditDialog dialog(corvelWindow ? static_cast<QWidget *>(corvelWindow) : this);
    dialog.exec();
}
