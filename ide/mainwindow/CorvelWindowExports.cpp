// The build exports: what a build would run, written down instead of run, and the compilation
// database, each shown in an editor.
#include "CorvelWindow.h"

#include <base/json/JSONValue.h>
#include <build/builders/ExportBuilder.h>
#include <build/engine/ProjectSystemBuilder.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/GuiSettings.h>
#include <project/StandardProjectSystem.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QFile>

namespace {
// An environment without this setting gives a null value, which reads as false: unity builds then
// stay allowed in both exports that ask here.
bool unityBuildDisabled()
{
    const EnvironmentPropertyValue *value = environmentSetting(QStringLiteral("Environment/Build/Disable Unity Build"));
    return value && value->boolValue();
}

// The editor that shows the file: the one open on it, else a new untitled one given its path.
CodeEdit *editorFor(CorvelWindow *window, const QString &path)
{
    if (CodeEdit *open = window->findCodeEdit(Path(path), 0))
        return open;
    CodeEdit *edit = window->newUntitledEditor(QStringLiteral("File%1.txt"));
    edit->setFilePath(Path(path), true);
    return edit;
}

// Busy cursor and the building mode while an export runs; both undone however it ends.
class ExportRun
{
public:
    explicit ExportRun(CorvelWindow *window) : window(window)
    {
        setBusyCursor();
        window->setMode(1);
    }
    // Undone in the reverse order of the constructor, the mode before the cursor.
    ~ExportRun()
    {
        window->setMode(0);
        restoreBusyCursor();
    }
    // A copy would run the destructor a second time and so restore the cursor and the mode once
    // too often.
    ExportRun(const ExportRun &) = delete;
    ExportRun &operator=(const ExportRun &) = delete;

private:
    CorvelWindow *window;
};
} // namespace

void CorvelWindow::exportBuild(ProjectElement *element, bool batch, bool withDependencies)
{
    if (!currentProjectSystem || !element)
        return;
    QStringList lines;
    {
        // The inner scope ends the run before the editor opens, so the cursor and mode are already
        // back by then. The lines are copied out because the exporter goes with the scope.
        ExportRun run(this);
        // Declared before the exporter, which is given a pointer to it, and so destroyed after it.
        ProjectSystemBuilder engine(currentProjectSystem);
        ExportBuilder exporter(&engine, createDiagnosticParser(), false);
        engine.exportBuild(element, buildConfiguration(), &exporter, &exporter, unityBuildDisabled(), withDependencies,
                           batch);
        lines = exporter.lines;
    }
    newUntitledEditor(QStringLiteral("File%1.txt"))->setLines(lines);
}

void CorvelWindow::exportMakefile(ProjectElement *element)
{
    if (!currentProjectSystem || !element)
        return;
    ExportRun run(this);
    // Takes a function that makes diagnostic parsers, where exportBuild hands its exporter one
    // finished parser.
    const QStringList lines = ExportBuilder::makefileLines(currentProjectSystem, element, buildConfiguration(),
                                                           unityBuildDisabled(),
                                                           [this] { return createDiagnosticParser(); });
    // The run lasts to the end of the method here, so showing and saving the makefile still happen
    // under the busy cursor.
    CodeEdit *edit = editorFor(this, ExportBuilder::makefilePath(currentProjectSystem, element));
    edit->setLines(lines);
    edit->save();
}

void CorvelWindow::exportCompilationDatabase(ProjectElement *element)
{
    if (!currentProjectSystem || !element)
        return;
    const QString path = currentProjectSystem->exportCompilationDatabase(element, buildConfiguration(), false);
    if (path.isEmpty())
        return;
    CodeEdit *edit = editorFor(this, path);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Parsed and written out again, so the editor shows and then saves the layout toJson
        // gives, not the one read from disk.
        const JSON::Value database(QString::fromUtf8(file.readAll()));
        edit->setText(database.toJson(false));
    }
    edit->save();
}
