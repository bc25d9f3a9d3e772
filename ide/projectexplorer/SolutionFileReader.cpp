#include "SolutionFileReader.h"
#include "CorvelProjectLoadProgress.h"
#include "ProjectWindowProjectFileNotFoundErrorHandler.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>
#include <newproject/ProjectWindowTemplateNotFoundErrorHandler.h>

#include <base/core/HException.h>
#include <base/xml/BoundedDomContent.h>
#include <build/log/BuildLog.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/GuiSettings.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <project/StandardProjectSystem.h>
#include <project/diagnostics/Bookmark.h>
#include <project/diagnostics/DiagnosticLocation.h>
#include <project/solution/SolutionLoadError.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// The root element's attribute in the solution file as written, empty when it has none.
QString solutionFileAttribute(const QString &path, const QString &name)
{
    QDomDocument document;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !setBoundedDomContent(document, &file))
        return QString();
    return document.documentElement().attribute(name);
}

// Where a failed load went wrong when the error itself names no line: the last "CMake Error at "
// of the load's output with a line, "CMakeLists.txt" standing for the solution's own lists file.
// Paths are taken from the solution's folder, where the load commands run.
std::optional<Bookmark> cmakeErrorPlace(const QStringList &output, const QString &solutionPath, bool &treeFailed)
{
    const QString prefix = QStringLiteral("CMake Error at ");
    const QDir directory = QFileInfo(solutionPath).absoluteDir();
    std::optional<Bookmark> place;
    for (const QString &text : output) {
        if (text == QLatin1String("FATAL ERROR: Unable to parse input tree"))
            treeFailed = true;
        if (!text.startsWith(prefix))
            continue;
        const QByteArray bytes = text.mid(prefix.size()).toUtf8();
        QString file;
        int line = -1;
        int column = -1;
        if (!parseLocation(bytes.constData(), file, line, column) || line <= 0)
            continue;
        if (file == QLatin1String("CMakeLists.txt")) {
            const QString lists = solutionFileAttribute(solutionPath, QStringLiteral("cmakelists_file_name"));
            if (!lists.isEmpty())
                file = lists;
        }
        place = Bookmark(directory.absoluteFilePath(file), line, std::max(column, 0), text.simplified(), 4);
    }
    return place;
}

// The failure stays in the build log, and a file with a known faulty line opens at that line.
void reportLoadFailure(CorvelWindow *window, QWidget *parent, const SolutionLoadError &error, const QString &path,
                       CorvelProjectLoadProgress *progress)
{
    emit window->message(error.text());
    const QString reason = error.message.simplified();
    if (BuildLog *log = window->buildLog) {
        BuildLogItem *group = log->beginGroup(QStringLiteral("Project load failed"), 0x10000100);
        log->addError(group, QStringLiteral("Reported error: ") + reason, 0);
        log->endGroup(group);
        log->setGradient(group, 37);
    }
    CorvelMessageBox::ask(CorvelMessageBox::Critical, parent, QString(), QStringLiteral("Can't load project file"),
                          QStringLiteral("The project file '%1' is invalid.\n\n").arg(error.fileName) +
                              QStringLiteral("The reported error is '") + reason + QLatin1Char('\''),
                          CorvelDialog::Ok);
    bool treeFailed = false;
    std::optional<Bookmark> place;
    if (error.hasPosition)
        place = Bookmark(error.fileName, error.line, std::max(error.column, 0), reason, 4);
    else if (progress)
        place = cmakeErrorPlace(progress->messages(), path, treeFailed);
    if (place && QFileInfo(place->url()).isFile()) {
        window->locateBookmark(*place);
        // The faulty line keeps its error mark in the margin after the popup has gone.
        if (auto *edit = dynamic_cast<CodeEdit *>(window->findEdit(Path(place->url())));
            edit && place->line() > 0 && place->line() <= edit->lines.lineCount()) {
            edit->beginEdit();
            edit->lines.setLineFlags(place->line() - 1,
                                     edit->lines.lineFlags(place->line() - 1) | CodeEditLine::ErrorMark);
            edit->endEdit(RepaintAll);
        }
    }
    if (treeFailed) {
        const QString overlay = solutionFileAttribute(path, QStringLiteral("dts_overlay_file_name"));
        if (!overlay.isEmpty())
            window->openTextFile(Path(QFileInfo(path).absoluteDir().absoluteFilePath(overlay)));
    }
    // The log's group says what went wrong, also when no file could be shown.
    window->showBuildLog();
}

} // namespace

bool readSolutionFile(CorvelWindow *window, QWidget *parent, const QString &path, CorvelProjectLoadProgress *progress,
                      bool clearLog)
{
    std::optional<SolutionLoadError> loadError;
    {
        // Only while reading: the failure's box gets the normal cursor.
        BusyCursor busy;
        if (clearLog)
            window->clearAndShowBuildLog();
        if (!window->prepareSolutionTarget(path))
            loadError = SolutionLoadError(path, QStringLiteral("unsupported solution target"));
        else
            try {
                // One handler per load: "use for all" holds for the projects of this solution only.
                ProjectWindowProjectFileNotFoundErrorHandler notFoundHandler;
                ProjectWindowTemplateNotFoundErrorHandler templateHandler;
                window->projectSystem()->expandTemplatedProjects(
                    path, &notFoundHandler, &templateHandler, progress,
                    windowSettingOn("Environment/Project Explorer/Check Solution Target", true));
            } catch (const SolutionLoadError &error) {
                loadError = error;
            } catch (const HException &error) {
                loadError = SolutionLoadError(path, QString::fromStdString(error.message));
            }
    }
    if (!loadError)
        return true;
    window->deleteProjectSystem();
    reportLoadFailure(window, parent, *loadError, path, progress);
    return false;
}
