// The threads window's script runs: one call of the project's threads script per context, the
// "Threads" object it fills the lists with, and the reports of its errors and of the thread maximum.
#include "ThreadsWindow.h"


#include "ThreadsWindowESContext.h"
#include "ThreadsWindowListViewItem.h"
#include "ThreadsWindowScriptObjectClass.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/MainWindowGlobals.h>
#include <scripthost/CorvelScriptSystem.h>

#include <base/core/InstallDirectories.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/dialogs/CorvelDialog.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/lists/CorvelListView.h>
#include <gui/q3/Q3Header.h>
#include <script/ESFatalError.h>
#include <script/builtins/ESNativeGlobal.h>
#include <script/builtins/ESStandardEngine.h>

#include <project/StandardProjectSystem.h>

#include <QDir>
#include <QFile>

// Reads the script file anew, so an edit takes effect with the next call. The context must be
// fresh and already hold its global object, as runCall prepares it. A file that cannot be opened
// is reported and gives a default completion, not a thrown one.
ESCompletion ThreadsWindow::runScript(ThreadsWindowESContext *context, const QString &call)
{
    ESCompletion completion;
    const QString path = script.absoluteFilePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (corvelWindow)
            corvelWindow->displayError(QStringLiteral("Cannot open: ") + path, false);
        return completion;
    }
    // The added newline keeps a comment on the script's last line from swallowing the call that is
    // appended to it.
    const QString text = QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
    if (corvelWindow)
        corvelWindow->registerScriptObjects(context);
    ThreadsWindowScriptObjectClass threads(this);
    threads.install(context);
    if (ESNativeGlobal *global = context->nativeGlobal())
        global->addLoadDirectory(QTx::installDirectory());
    try {
        // Script and call are evaluated as one program, so the script's top-level code runs again
        // with each call and the completion is that of the whole text.
        context->evaluate(&completion, path, text + call);
    } catch (const ESFatalError &error) {
        CorvelMessageBox::ask(CorvelMessageBox::Critical, QString(), QStringLiteral("Script Fatal Error"), error.text,
                              CorvelDialog::Ok);
        // Already reported here, so this returns before the general error report below.
        completion.status = ESCompletion::Thrown;
        return completion;
    }
    // Must come before the status test, or a script stopped by the poll limit would pass for one
    // that finished.
    context->reportPollLimit(completion);
    if (completion.status != ESCompletion::Thrown)
        return completion;
    // Reaching the thread maximum also arrives as a thrown error, but would recur at each refresh;
    // maximumReported keeps its message to one until the maximum is set again.
    if (!threads.maximumReached()) {
        CorvelScriptSystem::reportThrown(context, completion.value, path, QString(), QString());
    } else if (!maximumReported) {
        CorvelMessageBox::ask(CorvelMessageBox::Critical, QString(), QStringLiteral("Threads Window"),
                              QStringLiteral("Maximum thread number %1 to display has been reached. The project "
                                             "property Thread Maximum sets this value.")
                                  .arg(maximum),
                              CorvelDialog::Ok);
        maximumReported = true;
    }
    return completion;
}

// The context lasts for this call only, so script variables do not carry over from init() to
// update(). What must last is kept in the window, its lists and the shared display settings.
void ThreadsWindow::runCall(const QString &call, const std::function<void(ESContext *, const ESCompletion &)> &read)
{
    ESStandardEngine::install();
    ThreadsWindowESContext context;
    ESContext::setUpGlobalObject(nullptr, &context);
    const ESCompletion completion = runScript(&context, call);
    if (read)
        read(&context, completion);
}

void ThreadsWindow::start(ProjectElement *project, const QString &configuration)
{
    DisplayWindow::start(project, configuration);
    // Set before switched(), whose reload ends in updateDisplay(); that returns early while
    // updates are off.
    updatesEnabled = true;
    current = nullptr;
    switched(project, configuration);
}

// Script and maximum are cleared first, so a null project leaves the window on the debugger's own
// threads. A script file in the project takes precedence over the script property.
void ThreadsWindow::switched(ProjectElement *project, const QString &configuration)
{
    StandardProjectSystem *projects = corvelWindow ? corvelWindow->projectSystem() : nullptr;
    script = Path();
    maximum = 0;
    maximumReported = false;
    if (projects && project) {
        ProjectElement *file = projects->findFile(project, configuration, QStringLiteral("Threads Script"));
        if (!file)
            file = projects->findChildByName(project, QStringLiteral("threads.js"));
        const auto property = [&](const char *name) {
            PropertyClass *row = projects->findPropertyClass(QLatin1String(name));
            return row ? projects->getExpandedPropertyValue(project, row, configuration) : QString();
        };
        if (file) {
            script = projects->elementPath(file, configuration);
        } else if (const QString named = property("debug_threads_script"); !named.isEmpty()) {
            // A project's file name is relative to its project.
            script = Path(QDir::isRelativePath(named) ? projects->projectDirectory(project) + QLatin1Char('/') + named
                                                      : named);
        }
        // An unset property or one that is no number gives 0, which means no limit.
        maximum = property("debug_threads_max").toInt();
    }
    reload();
}

// Columns and settings are reset before the script runs, because init() fills them in. The script
// is run once to learn whether it defines init, and a second time to call it, so its top-level
// code must bear repetition.
void ThreadsWindow::reload()
{
    resetColumns();
    scriptReady = false;
    if (script.isEmpty()) {
        if (SymbolicDebuggerInterface *debugger = corvelWindow ? corvelWindow->debugger() : nullptr)
            addThreadColumns(debugger->threadColumnNames());
        updateDisplay();
        return;
    }
    reloadScriptAction->setEnabled(true);
    editScriptAction->setEnabled(true);
    bool defined = false;
    // The value of the name init; a script without it gives undefined rather than a reference error.
    runCall(QStringLiteral("(typeof init == \"undefined\" ? undefined : init)\n"), [&](ESContext *, const ESCompletion &result) {
        // Only a string gives up; an error of the script was reported, and init() or the
        // default columns still follow, so Refresh and later stops go on working.
        scriptReady = !result.value.isString();
        defined = !result.value.isUndefined();
    });
    if (!scriptReady)
        return;
    // State is column 2 here, which matches the default stateColumn that resetColumns has just
    // restored; a script without init therefore gets its state icons without calling setColor.
    if (!defined) {
        addThreadColumns({QStringLiteral("Id"), QStringLiteral("Priority"), QStringLiteral("State")});
    } else {
        runCall(QStringLiteral("init()\n"));
    }
    // Follows init(), since its setColumns2 and newqueue2 calls declare the extra lists that the
    // menu offers.
    rebuildShowListsMenu();
    refreshAction->setEnabled(true);
    updateDisplay();
}

void ThreadsWindow::updateDisplay()
{
    updateStateMessage();
    SymbolicDebuggerInterface *debugger = corvelWindow ? corvelWindow->debugger() : nullptr;
    // Returning before clearLists() leaves the old rows in place while the program runs or a
    // thread switch has updates turned off.
    if (!updatesEnabled || !debugger || debugger->isRunning())
        return;
    clearLists();
    // With a script the lists have been emptied by now, so they stay empty when no frame is
    // selected or the script is not ready.
    if (!script.isEmpty()) {
        if (corvelWindow->currentFrame() && scriptReady)
            runCall(QStringLiteral("update()\n"));
        return;
    }
    // GDB lists its threads whether or not a frame is selected.
    if (debugger->guardThreadRefresh() && !corvelWindow->currentFrame())
        return;
    listDebuggerThreads(debugger);
}

void ThreadsWindow::addThreadColumns(const QStringList &titles)
{
    for (const QString &title : titles)
        listView()->addColumn(title);
    if (!titles.isEmpty())
        listView()->header()->show();
}

// Expects lists that updateDisplay has just cleared. Rows keep a pointer to the debugger's thread,
// but their column texts are copied now and stay as they are until the next refresh.
void ThreadsWindow::listDebuggerThreads(SymbolicDebuggerInterface *debugger)
{
    const QStringList titles = debugger->threadColumnNames();
    // A reload without a debugger adds no columns, so they are made up for here once the debugger
    // reports its titles.
    if (listView()->columns() != titles.size()) {
        resetColumns();
        addThreadColumns(titles);
    }
    ThreadsWindowListViewItem *last = nullptr;
    for (int i = 0; i < debugger->threadCount(); ++i) {
        DebuggerThread *thread = debugger->threadAt(i);
        if (!thread)
            continue;
        // Passing the previous row as the one to follow keeps the debugger's order. Null threads
        // leave gaps in the sequence, which do no harm, as compare only needs rising numbers.
        last = new ThreadsWindowListViewItem(listView(), last, i);
        last->debuggerThread = thread;
        for (int column = 0; column < titles.size(); ++column)
            last->setText(column, thread->columnText(column));
    }
}
