#pragma once
// The threads window: the threads of the debugged program in its list, and up to sixteen further
// lists that the project's threads script may fill; the thread last switched to is remembered.
#include "DisplayWindow.h"

#include <base/core/Path.h>
#include <gui/lists/ListViewPrinter.h>
#include <script/ESCompletion.h>
#include <settings/SessionObject.h>

#include <array>
#include <functional>

class CorvelAction;
class DropdownAction;
class ESContext;
class ProjectElement;
class Q3ListViewItem;
class Q3PopupMenu;
class QMenu;
class SymbolicDebuggerInterface;

class ThreadsWindowESContext;
class ThreadsWindowListViewItem;

class ThreadsWindow : public DisplayWindow, public ListViewPrinter, public SessionObject
{
    Q_OBJECT

public:
    enum { QueueViewCount = 16 };

    explicit ThreadsWindow(QWidget *parent);

    // The thread list, not the printer's record of it.
    using DisplayWindow::listView;

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightMiddle"); }
    void showMessage(const QString &text) override;

    CorvelListView *queueView(int index) const { return queues[size_t(index)]; }
    ThreadsWindowListViewItem *currentThread() const { return current; }
    void setCurrentThread(ThreadsWindowListViewItem *item) { current = item; }
    // The first texts of the script's thread rows, as the script added them.
    static QStringList &threadNames();

    // Empties every list, forgets the current thread and the thread names.
    void clearLists();
    // Removes every column of every list, hides the extra lists, forgets the current thread and
    // puts the shared display settings back to their defaults.
    void resetColumns();

    // The project's threads script; empty when the window shows the debugger's own threads.
    const Path &scriptPath() const { return script; }
    void setScriptPath(const Path &path) { script = path; }
    // The rows a script may add before "add" stops it; 0 for no limit.
    int threadMaximum() const { return maximum; }
    void setThreadMaximum(int value)
    {
        maximum = value;
        maximumReported = false;
    }
    // The extra lists the user chose to show, by name; one list for every threads window.
    static QStringList &shownQueues();
    bool isScriptReady() const { return scriptReady; }
    // Cleared while a thread switch refreshes the IDE, so that the window keeps its rows.
    bool areUpdatesEnabled() const { return updatesEnabled; }

    // "Reload" and "Edit Script", before the base's entries of the lists' context menu.
    void contextMenuHook(CorvelPopupMenu *menu) override;
    // The debugger's questions to the script: the current thread's thread-local storage value
    // (0 without a selected context or a script) and a name for an address (empty when none).
    uint32_t threadLocalStorage();
    QString nameOf(uint64_t address);
    // Switches to the first thread of the first queue row whose column 0 reads the text.
    void selectThreadByText(const QString &text);

    // The element "ThreadsWindow" with the shown extra lists in "showLists", joined with ";".
    void saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory) override;
    void restoreSession(QDomDocument &document, const QDomElement &element, const QString &sessionDirectory) override;

    CorvelAction *reloadScriptAction = nullptr;
    CorvelAction *refreshAction = nullptr;
    DropdownAction *showListsAction = nullptr;
    CorvelAction *editScriptAction = nullptr;
    Q3PopupMenu *showListsMenu = nullptr;

    // Evaluates the threads script followed by the call in the context, with the IDE's script
    // objects and "Threads"; a throw is reported (the thread maximum once) and still returned.
    ESCompletion runScript(ThreadsWindowESContext *context, const QString &call);

public slots:
    // A debug session of the project starts: the window follows its threads script.
    void start(ProjectElement *project, const QString &configuration) override;
    // The project's threads script (a "Threads Script" file, else "threads.js", else the project's
    // script property) and thread maximum, then reload.
    void switched(ProjectElement *project, const QString &configuration) override;
    // The debug session ends: the script's columns go with it.
    void reset() override;
    // The debugger takes the current row's thread as its register context: the row's saved
    // registers, else those the script's getregs gives for its id; a row with neither returns
    // the debugger to the core's own registers.
    void switchToThread();
    void editScript();
    // Sets up the columns again: the script's init, or its default columns; without a script the
    // debugger's own thread columns.
    void reload();
    // A "Show Lists" entry: its extra list is shown or hidden from the next reload on.
    void activated(int id);

protected:
    // The script's update fills the lists while the program is stopped in a frame.
    void updateDisplay() override;

private:
    // The host debugger's own threads, one row each: GDB knows them, no script is asked.
    void listDebuggerThreads(SymbolicDebuggerInterface *debugger);
    // Columns with these titles, the header shown when there are any.
    void addThreadColumns(const QStringList &titles);
    // The script's saved registers of the row's thread in the debugger; false when it has none.
    bool showThreadContext(ThreadsWindowListViewItem *row, SymbolicDebuggerInterface *debugger);

    void buildActions();
    // The "Show Lists" menu: an entry per extra list the script declared, ticked when shown.
    void rebuildShowListsMenu();
    // Runs the call in a fresh context and hands its completion to the reader before the context goes.
    void runCall(const QString &call, const std::function<void(ESContext *, const ESCompletion &)> &read = {});

    std::array<CorvelListView *, QueueViewCount> queues{};
    ThreadsWindowListViewItem *current = nullptr;
    Path script;
    int maximum = 0;
    bool maximumReported = false;
    bool scriptReady = false;
    bool updatesEnabled = false;
};
