// The threads window's script over a stopped session of the example: the rows and columns a
// threads script makes through "Threads", the default columns of a script without init, the
// reports of a missing script, a script error and the thread maximum, switching the debugger to a
// thread and back, the script's answers to the debugger, the commands and the session element.
#include <debug/tests/window/DebugWindowFixture.h>

#include <gui/actions/CorvelComboAction.h>
#include <gui/lists/CorvelComboBox.h>
#include <debugwindows/BreakpointWindow.h>
#include <gui/lists/BreakpointListItem.h>
#include <debugwindows/ThreadsWindow.h>
#include <debugwindows/ThreadsWindowESContext.h>
#include <debugwindows/ThreadsWindowListViewItem.h>
#include <base/memmap/SymbolicDebuggerInterfaceHelpers.h>
#include <debugger/arm/core/ARMDebugger.h>
#include <editor/widget/CodeEdit.h>
#include <editor/widget/SourceLineDebugger.h>
#include <gui/actions/DropdownAction.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3PopupMenu.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/lists/CorvelListView.h>
#include <gui/q3/Q3Header.h>
#include <gui/splitter/CorvelSplitter.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <script/builtins/ESStandardEngine.h>

#include <QDomDocument>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTemporaryDir>

// Drives a ThreadsWindow attached to a debugger that is stopped in the example program, feeding it
// small scripts and reading back rows, saved registers, message boxes and session elements. SetUp
// starts the window and runs to the stop; load then writes a script to a temporary folder and
// makes the window run it, so a test has to load before it looks at rows. The helpers columns and
// rowTexts turn a list view into plain strings that can be compared whole. Thread names and the
// chosen extra lists are held outside any one window, so they outlive a refresh and are seen by a
// second window. The row ordering test at the end needs no debugger and works on a bare list view.
class ThreadsScriptTest : public DebugWindowTest
{
protected:
    void SetUp() override
    {
        DebugWindowTest::SetUp();
        // A fatal assertion only returns from the function it stands in, so a failed base SetUp
        // comes back here as if it had worked. Without this check the lines below would use a main
        // window that may not be there.
        if (HasFatalFailure())
            return;
        threads = new ThreadsWindow(arm.get());
        // As a debug session starts it: the window updates from then on.
        threads->start(nullptr, QString());
        // The session is run after the window was started, so the window is already updating when
        // the first stop arrives.
        arm->debugGoClicked();
        ASSERT_TRUE(stopped());
    }
    // Writes the script and loads it into the window.
    void load(const QString &text)
    {
        // The name is the same for each load, so a second load in one test replaces the script in
        // place and the window reads the new text from the same path. A failed open returns from
        // load alone; the test itself goes on.
        const QString path = folder.filePath("threads.js");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        // Closing flushes the buffered text to disk. The reload below reads the file by its path
        // and could otherwise find it empty or cut short.
        file.close();
        threads->setScriptPath(Path(path));
        threads->reload();
    }
    QStringList columns(CorvelListView *view)
    {
        QStringList titles;
        for (int column = 0; column < view->columns(); ++column)
            titles << view->columnText(column);
        return titles;
    }
    // Walks the siblings from first and does not go down into children, so queue rows and the
    // threads below them are read by separate calls. Empty cells keep their commas: a queue row in
    // a three-column view reads "Ready,,". A null first gives an empty list.
    QStringList rowTexts(Q3ListViewItem *first)
    {
        QStringList rows;
        for (Q3ListViewItem *row = first; row; row = row->nextSibling()) {
            QStringList cells;
            for (int column = 0; column < row->listView()->columns(); ++column)
                cells << row->text(column);
            rows << cells.join(',');
        }
        return rows;
    }

    // The directory and the scripts in it are deleted with the fixture, so nothing carries over to
    // the next test.
    QTemporaryDir folder;
    ThreadsWindow *threads = nullptr;
};

TEST_F(ThreadsScriptTest, TheScriptListsItsThreadsUnderTheirQueuesWithIdsRegistersAndStates)
{
    // Each newqueue call opens the parent for the add calls after it, so idle and worker land
    // under Ready and logger under Blocked. The last argument of add is either a thread id, as 7,
    // or an array of registers, as for worker. The row given to add2 goes to the extra list Timers
    // and not to the thread list.
    load("function init() {\n"
         "  Threads.setColumns('Name', 'Priority', 'State');\n"
         "  Threads.setSortByNumber('Priority');\n"
         "  Threads.setColor('State', 'READY', 'RUN', 'BLOCK');\n"
         "}\n"
         "function update() {\n"
         "  Threads.newqueue('Ready');\n"
         "  Threads.add('idle', '10', 'READY', 7);\n"
         "  Threads.add('worker', '9', 'RUN now', [0x20000100, 0x8000001, -1, [0x78, 0x56, 0x34, 0x12, 0xf0, 0xde, 0xbc, 0x9a]]);\n"
         "  Threads.newqueue('Blocked');\n"
         "  Threads.add('logger', '3', 'BLOCK', 0);\n"
         "  Threads.add2('Timers', 'tick', '100');\n"
         "  return Threads.shown('Timers');\n"
         "}\n");
    ASSERT_TRUE(threads->isScriptReady());
    CorvelListView *list = threads->listView();
    EXPECT_EQ(columns(list), QStringList({"Name", "Priority", "State"}));
    EXPECT_FALSE(list->header()->isHidden());
    EXPECT_EQ(rowTexts(list->firstChild()), QStringList({"Ready,,", "Blocked,,"})) << "queues keep their order";
    Q3ListViewItem *ready = list->firstChild();
    ASSERT_TRUE(ready && ready->isOpen());
    EXPECT_EQ(rowTexts(ready->firstChild()), QStringList({"idle,10,READY", "worker,9,RUN now"}));
    auto *idle = static_cast<ThreadsWindowListViewItem *>(ready->firstChild());
    auto *worker = static_cast<ThreadsWindowListViewItem *>(idle->nextSibling());
    EXPECT_EQ(idle->threadId, 7u);
    EXPECT_EQ(idle->savedContext, nullptr);
    ASSERT_NE(worker->savedContext, nullptr);
    // The value -1 is cut to 32 bits and becomes 0xffffffff. In the byte array the first byte,
    // 0x78, is the lowest and the last, 0x9a, the highest, which gives 0x9abcdef012345678.
    EXPECT_EQ(*worker->savedContext, std::vector<uint64_t>({0x20000100, 0x8000001, 0xffffffff, 0x9abcdef012345678}))
        << "numbers as 32-bit values, byte arrays as little-endian numbers";
    // The state follows from the words given to setColor, in their order: READY is Runnable, RUN
    // is Executing and BLOCK is Waiting. The worker's cell reads "RUN now", so a cell may hold
    // more than the bare word.
    EXPECT_EQ(idle->state(), ThreadsWindowListViewItem::Runnable);
    EXPECT_EQ(worker->state(), ThreadsWindowListViewItem::Executing);
    EXPECT_EQ(static_cast<ThreadsWindowListViewItem *>(ready->nextSibling()->firstChild())->state(),
              ThreadsWindowListViewItem::Waiting);
    // Queue rows and the add2 row "tick" are not thread names, so three names remain out of the
    // six rows.
    EXPECT_EQ(ThreadsWindow::threadNames(), QStringList({"idle", "worker", "logger"}));
    // The numeric column sorts 9 before 10; column 0 keeps the order of adding.
    list->setSorting(1, true);
    EXPECT_EQ(rowTexts(ready->firstChild()).first(), "worker,9,RUN now");
    list->setSorting(0, true);
    EXPECT_EQ(rowTexts(ready->firstChild()).first(), "idle,10,READY");
    EXPECT_EQ(ThreadsDisplaySettings::shared().queueNames, QStringList{"Timers"});
    EXPECT_EQ(rowTexts(threads->queueView(0)->firstChild()).size(), 1);
    EXPECT_FALSE(threads->queueView(0)->isVisible()) << "an extra list shows only when chosen";
    saveWindowScreenshot(threads);

    // Every update runs the whole script again in a fresh context.
    threads->refresh();
    EXPECT_EQ(rowTexts(list->firstChild()).size(), 2);
    // Still three names and not six: a refresh replaces what the previous run collected and does
    // not append to it.
    EXPECT_EQ(ThreadsWindow::threadNames().size(), 3);
}

TEST_F(ThreadsScriptTest, TheThreadListAndTheExtraListsShareOneSplitter)
{
    auto *splitter = threads->findChild<CorvelSplitter *>("MainSplitter");
    ASSERT_TRUE(splitter);
    EXPECT_EQ(splitter->orientation(), Qt::Vertical);
    // One pane for the thread list and one for each extra list. The thread list is pane 0, so
    // extra list i is pane i + 1.
    ASSERT_EQ(splitter->count(), 1 + ThreadsWindow::QueueViewCount);
    EXPECT_EQ(splitter->widget(0), threads->listView());
    EXPECT_TRUE(threads->listView()->header()->isHidden()) << "no columns yet";
    for (int i = 0; i < ThreadsWindow::QueueViewCount; ++i) {
        CorvelListView *queue = threads->queueView(i);
        EXPECT_EQ(splitter->widget(i + 1), queue);
        EXPECT_EQ(queue->selectionMode(), Q3ListView::NoSelection);
        EXPECT_FALSE(queue->rootIsDecorated());
        EXPECT_TRUE(queue->allColumnsShowFocus());
    }
    // The script has no init, yet the header appears, because the default columns are set up for
    // it.
    load("function update() { Threads.add('main', '1', 'executing', 5); }\n");
    EXPECT_FALSE(threads->listView()->header()->isHidden());
}

TEST_F(ThreadsScriptTest, AScriptWithoutInitGetsTheDefaultColumnsAndAddsTopLevelRows)
{
    load("function update() { Threads.add('main', '1', 'executing', 5); Threads.add(9); }\n");
    EXPECT_EQ(columns(threads->listView()), QStringList({"Id", "Priority", "State"}));
    EXPECT_EQ(rowTexts(threads->listView()->firstChild()), QStringList({"main,1,executing", ",,"}));
    // No newqueue was called, so the rows sit at the top level and the second one is simply the
    // first one's sibling.
    auto *bare = static_cast<ThreadsWindowListViewItem *>(threads->listView()->firstChild()->nextSibling());
    EXPECT_EQ(bare->threadId, 9u) << "a lone number is the thread id";
}

TEST_F(ThreadsScriptTest, ErrorsAndTheThreadMaximumAreReportedAndTheRowsBeforeThemStay)
{
    struct Box
    {
        QString header, text;
    };
    // Every message box of the test, answered as it opens.
    QList<Box> boxes;
    // Guards against recording one box twice when the timer fires again before the box is gone. As
    // a QPointer it turns null once the box is deleted, so a later box at the same address still
    // counts as new.
    QPointer<QWidget> last;
    // A modal box runs its own event loop and holds up the load or refresh that opened it. The
    // timer still fires inside that loop, which is how the box gets read and closed while the test
    // body waits.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == last)
            return;
        last = box;
        boxes.append({box->headerLabel()->text(), box->text()});
        box->close();
    });
    answer.start(10);

    load("function update() {\n  Threads.add('a', 1);\n  Threads.add('b', 2);\n  Threads.add('c', 3);\n}\n");
    ASSERT_TRUE(boxes.isEmpty());
    // With a maximum of 2 the script's third add is the one refused, so rows a and b stay and c is
    // missing.
    threads->setThreadMaximum(2);
    threads->refresh();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].header, "Threads Window");
    EXPECT_EQ(boxes[0].text, "Maximum thread number 2 to display has been reached. The project property Thread "
                             "Maximum sets this value.");
    EXPECT_EQ(threads->listView()->childCount(), 2);
    threads->refresh();
    EXPECT_EQ(boxes.size(), 1) << "the maximum is reported once";
    EXPECT_EQ(threads->listView()->childCount(), 2);

    load("function update() {\n  Threads.add('a', 1);\n  missing();\n}\n");
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].header.startsWith("Script runtime error - ")) << boxes[1].header.toStdString();
    EXPECT_TRUE(boxes[1].text.startsWith("At line 3 of ")) << boxes[1].text.toStdString();
    EXPECT_TRUE(boxes[1].text.contains("\n\nSource line in error: ")) << boxes[1].text.toStdString();
    EXPECT_EQ(threads->listView()->childCount(), 1);

    // An error of the script while it is read for init is reported, and the window still goes on:
    // Refresh is enabled and the next update runs the script again.
    load("missing();\nfunction update() {\n  Threads.add('a', 1);\n}\n");
    // At least three and not exactly three: the failing line stands outside any function and can
    // be reported more than once in a single load.
    ASSERT_GE(boxes.size(), 3);
    EXPECT_TRUE(boxes[2].header.startsWith("Script runtime error - ")) << boxes[2].header.toStdString();
    EXPECT_TRUE(threads->refreshAction->isEnabled());
    const int reported = boxes.size();
    threads->refresh();
    EXPECT_GT(boxes.size(), reported) << "a later update runs the script again";
    // Drops the reports of the script above, whose number is not fixed, so that the next one is
    // again at index 2.
    boxes.erase(boxes.begin() + 2, boxes.end());

    // A script that loops for ever is stopped at the context's poll limit, which is reported as
    // an error of its line and fails the call; its rows stay.
    load("function update() {\n  Threads.add('a', 1);\n  for (;;) {}\n}\n");
    EXPECT_EQ(threads->listView()->childCount(), 1);
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[2].header, "Script runtime error - Script stopped after 999999 steps");
    EXPECT_TRUE(boxes[2].text.startsWith("At line 3 of ")) << boxes[2].text.toStdString();
    EXPECT_TRUE(boxes[2].text.endsWith("Source line in error:   for (;;) {}")) << boxes[2].text.toStdString();
    {
        // A context is given its global object before a script runs in it, and each run here gets
        // a context of its own, so the steps used up by the stopped script do not count against
        // the one that follows.
        ThreadsWindowESContext stopped;
        ESContext::setUpGlobalObject(nullptr, &stopped);
        EXPECT_EQ(threads->runScript(&stopped, "update()\n").status, ESCompletion::Thrown);
        ThreadsWindowESContext finished;
        ESContext::setUpGlobalObject(nullptr, &finished);
        EXPECT_EQ(threads->runScript(&finished, "1\n").status, ESCompletion::Normal) << "a script that ends";
    }
    // Three boxes so far and one more from the stopped run; the script that ends normally adds
    // none.
    EXPECT_EQ(boxes.size(), 4);
    ThreadsWindowESContext context;
    // The first 999999 polls must let the script go on and the next one must refuse, which agrees
    // with the step count in the message above.
    for (int poll = 1; poll < 1000000; ++poll)
        if (!context.poll())
            FAIL() << "stopped at poll " << poll;
    EXPECT_FALSE(context.poll()) << "the millionth poll stops the script";
}

TEST_F(ThreadsScriptTest, AMissingScriptIsReportedAsAnErrorOfTheCall)
{
    setSetting("Environment/Error Display Timeout", "0");
    arm->corvelStatusBar->setVisible(true);
    // The folder exists but this file is never written, so opening it fails.
    threads->setScriptPath(Path(folder.filePath("none.js")));
    // This test does not go through load, so it installs the engine itself before it makes a
    // context.
    ESStandardEngine::install();
    ThreadsWindowESContext context;
    ESContext::setUpGlobalObject(nullptr, &context);
    const ESCompletion completion = threads->runScript(&context, "update()\n");
    // The call does not throw: it completes normally with an undefined value, and the failure
    // shows up in the status bar instead of a message box.
    EXPECT_EQ(completion.status, ESCompletion::Normal);
    EXPECT_TRUE(completion.value.isUndefined());
    EXPECT_EQ(arm->corvelStatusBar->messageKind(), CorvelStatusBar::Error);
    EXPECT_EQ(arm->corvelStatusBar->currentMessage(), "Cannot open: " + folder.filePath("none.js"));
}

TEST_F(ThreadsScriptTest, ASessionTakesTheProjectsScriptPropertyAndThreadMaximum)
{
    // The session is ended first because the window takes the script and the maximum from the
    // project when a session starts.
    arm->debugStopClicked();
    StandardProjectSystem *system = arm->projectSystem();
    ProjectElement *project = system->findProject("Hello");
    ASSERT_NE(project, nullptr);
    const QString folderOfProject = system->projectDirectory(project);
    QFile script(folderOfProject + "/os-threads.js");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("function update() { Threads.add('a', 1); Threads.add('b', 2); }\n");
    script.close();
    const auto set = [&](const char *name, const QString &value) {
        system->setElementPropertyValue(project, system->findPropertyClass(name), "Common", value);
    };
    set("debug_threads_script", "os-threads.js");
    set("debug_threads_max", "1");
    // The main window reaches the threads window through this member, so it has to be set before
    // the session is started again.
    arm->threadsWindow = threads;
    QList<QString> headers;
    closeWhenShown([&headers](QWidget *shown) {
        if (auto *box = qobject_cast<CorvelMessageBox *>(shown))
            headers << box->headerLabel()->text();
    });
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(threads->scriptPath(), Path(folderOfProject + "/os-threads.js"));
    EXPECT_EQ(threads->threadMaximum(), 1);
    EXPECT_EQ(columns(threads->listView()), QStringList({"Id", "Priority", "State"}));
    threads->refresh();
    EXPECT_EQ(threads->listView()->childCount(), 1);
    // The script adds two rows against a maximum of 1, so more than one update can reach the
    // limit, yet a single box is expected for the whole session.
    EXPECT_EQ(headers, QList<QString>{"Threads Window"});
}

namespace {
// The values start at zero, so a pc that could not be read shows as 0, which the test below rules
// out for the live core.
struct Core
{
    uint64_t pc = 0, sp = 0, r0 = 0;
};
// Reads the registers the debugger shows at the moment, be they the core's or those of a thread
// switched to. The pc is taken from frame 0, the innermost frame; sp and r0 are read as registers
// 13 and 0.
Core shownCore(ARMDebugger *debugger)
{
    Core core;
    DebuggerLocation location;
    if (debugger->frameInfo(debugger->frame(0), location))
        core.pc = location.pc;
    debugger->readLocation(nullptr, 13, 0, true, core.sp);
    debugger->readLocation(nullptr, 0, 0, true, core.r0);
    return core;
}
} // namespace

TEST_F(ThreadsScriptTest, SwitchingToAThreadShowsItsRegistersAndSwitchingBackTheCoresOwn)
{
    auto *debugger = dynamic_cast<ARMDebugger *>(arm->debugger());
    ASSERT_NE(debugger, nullptr);
    // Taken before any switch, as the reference that switching back has to restore.
    const Core live = shownCore(debugger);
    ASSERT_NE(live.pc, 0u);
    // A saved thread stopped on entry to sum_of_squares, called from the core's place in main,
    // with its own stack and r0.
    QString callee;
    uint64_t threadPc = 0;
    // Looks up a line inside the function and then asks for the symbol around that address, which
    // yields the function's name and its start. The start becomes the thread's pc.
    const qint64 inCallee = CodeEdit::sourceDebugger()->sourceLineAddress(Path(sourceFolder() + "format/format.c"),
                                                                          lineOf("format/format.c", "unsigned sum = 0"));
    ASSERT_GE(inCallee, 0);
    ASSERT_TRUE(debugger->functionSymbolAt(uint64_t(inCallee), callee, threadPc));
    ASSERT_EQ(callee, "sum_of_squares");
    // An address 64 bytes below the core's own stack pointer, so the two can be told apart in the
    // checks.
    const uint64_t threadSp = live.sp - 64;
    QString registers = "[0x1234";
    for (int r = 1; r < 13; ++r)
        registers += ", 0";
    // Completes the 17 values: r0, twelve zeros for r1 to r12, then the stack pointer, the return
    // address, the pc and a last status value. The return address and the pc are passed with bit 0
    // set; the pc read back later is expected without it.
    registers += QString(", %1, %2, %3, 0x1000000]").arg(threadSp).arg(live.pc | 1).arg(threadPc | 1);
    // The four rows cover the four cases of a switch: id 0 stands for the core itself, saved
    // brings its registers along, 7 gets them from getregs and 8 gets an answer that cannot be
    // used. The r0 of 0x77 in place of 0x1234 tells the registers of asked from those of saved.
    // The replacement works on a copy because QString::replace changes the string it is called on.
    load("function update() {\n"
         "  Threads.add('current', 0);\n"
         "  Threads.add('saved', " + registers + ");\n"
         "  Threads.add('asked', 7);\n"
         "  Threads.add('lost', 8);\n"
         "}\n"
         "function getregs(id) { return id == 7 ? " + QString(registers).replace("0x1234", "0x77") + " : id == 8 ? [{}] : undefined; }\n");
    CorvelListView *list = threads->listView();
    ASSERT_EQ(list->childCount(), 4);
    auto *current = static_cast<ThreadsWindowListViewItem *>(list->firstChild());
    auto *saved = static_cast<ThreadsWindowListViewItem *>(current->nextSibling());
    auto *asked = static_cast<ThreadsWindowListViewItem *>(saved->nextSibling());
    auto *lost = static_cast<ThreadsWindowListViewItem *>(asked->nextSibling());

    // A breakpoint the user picked in the breakpoints window: a switch is no stop, and the pick stays.
    const DebuggerLocation stop = here();
    arm->breakpointWindow->setBreakpoint(stop.sourceFile, stop.line + 1, 1);
    BreakpointListItem *picked = arm->breakpointWindow->findBreakpoint(stop.sourceFile, stop.line + 1);
    ASSERT_NE(picked, nullptr);
    arm->breakpointWindow->listView()->setSelected(picked, true);

    // switchToThread acts on the list's current item, so the row is made current before each
    // switch.
    list->setCurrentItem(saved);
    threads->switchToThread();
    EXPECT_EQ(threads->currentThread(), saved);
    EXPECT_TRUE(picked->isSelected());
    EXPECT_GT(arm->callFrameComboAction->count(), 0) << "the frames of the thread are listed";
    // The tool bar's frame combo lists the thread's frames, outermost first, the innermost current.
    const auto listsTheShownFrames = [&] {
        const QStringList frames = arm->callsWindow->callStackLines(false);
        CorvelComboBox *switchFrames = arm->debugFrameCombo();
        QStringList listed;
        for (int i = 0; i < switchFrames->count(); ++i)
            listed << switchFrames->itemText(i);
        EXPECT_EQ(listed, frames);
        EXPECT_EQ(switchFrames->currentIndex(), switchFrames->count() - 1);
        // QStringList::value gives an empty string for an index out of range, so an empty frame
        // list fails the caller's startsWith check instead of crashing here.
        return frames.value(frames.size() - 1);
    };
    EXPECT_TRUE(listsTheShownFrames().startsWith("unsigned int sum_of_squares(")) << "the thread's innermost frame";
    Core shown = shownCore(debugger);
    EXPECT_EQ(shown.pc, threadPc);
    EXPECT_EQ(shown.sp, threadSp);
    EXPECT_EQ(shown.r0, 0x1234u);
    EXPECT_EQ(list->childCount(), 4) << "the refresh after the switch keeps the rows";
    // Lets work queued by the switch run, to show that it does not take the thread away again.
    QApplication::processEvents();
    EXPECT_EQ(threads->currentThread(), saved);

    // A row with only an id asks getregs and keeps its answer; one the script has no usable
    // registers for leaves the context as it was.
    list->setCurrentItem(asked);
    threads->switchToThread();
    ASSERT_NE(asked->savedContext, nullptr);
    // The answer of getregs is stored in the row as a complete register set.
    EXPECT_EQ(asked->savedContext->size(), 17u);
    EXPECT_EQ(shownCore(debugger).r0, 0x77u);
    list->setCurrentItem(lost);
    threads->switchToThread();
    EXPECT_EQ(lost->savedContext, nullptr);
    // The failed switch changes neither the current thread nor the registers shown, so asked and
    // its 0x77 remain.
    EXPECT_EQ(threads->currentThread(), asked);
    EXPECT_EQ(shownCore(debugger).r0, 0x77u);

    // A register written while a thread is shown goes to the thread, not to the core.
    ASSERT_TRUE(debugger->writeLocation(debugger->frame(0), 0, 0, 0x99, true));
    EXPECT_EQ(shownCore(debugger).r0, 0x99u);

    // The row without registers returns to the core's own registers.
    list->setCurrentItem(current);
    threads->switchToThread();
    EXPECT_EQ(threads->currentThread(), nullptr);
    shown = shownCore(debugger);
    EXPECT_EQ(shown.pc, live.pc);
    EXPECT_EQ(shown.sp, live.sp);
    // The 0x99 written above would show here if it had reached the core.
    EXPECT_EQ(shown.r0, live.r0);
    EXPECT_FALSE(debugger->showsThreadRegisters());
    EXPECT_TRUE(listsTheShownFrames().startsWith("int main(")) << "the core's own frames again";
}

TEST_F(ThreadsScriptTest, TheScriptAnswersTheThreadLocalStorageAndNamesOfAddresses)
{
    load("function update() { Threads.add('seven', 7); Threads.add('none', 0); }\n"
         "function gettls(id) { return id == null ? 5 : id * 16; }\n"
         "function getname(address) { return address == 0x20000010 ? 'idle' : 3; }\n");
    EXPECT_EQ(threads->threadLocalStorage(), 5u) << "no current thread asks with null";
    // Sets the thread without switchToThread, so no registers are involved; gettls is then called
    // with id 7 and answers 7 * 16 = 112.
    threads->setCurrentThread(static_cast<ThreadsWindowListViewItem *>(threads->listView()->firstChild()));
    EXPECT_EQ(threads->threadLocalStorage(), 112u);
    EXPECT_EQ(threads->nameOf(0x20000010), "idle");
    // For any other address the script returns the number 3, which is turned into an empty name.
    EXPECT_EQ(threads->nameOf(0x4), "") << "a number is no name";
    // The debugger asks through the main window's callbacks.
    arm->threadsWindow = threads;
    SymbolicDebuggerInterfaceHelpers *callbacks = arm->debugger()->windowCallbacks;
    ASSERT_NE(callbacks, nullptr);
    uint64_t base = 0;
    EXPECT_TRUE(callbacks->threadLocalStorageBase(base));
    EXPECT_EQ(base, 112u);
    EXPECT_EQ(callbacks->taskName(0x20000010), "idle");
    EXPECT_TRUE(arm->threadsScriptAvailable());
    EXPECT_EQ(arm->threadLocalStorage(), 112u);
    EXPECT_EQ(arm->threadName(0x20000010), "idle");

    load("function update() {}\nfunction gettls(id) { return 'text'; }\n");
    EXPECT_EQ(threads->threadLocalStorage(), 0u) << "anything but a number counts as 0";
    // A value that is no number makes the callback report failure, whereas threadLocalStorage
    // gives 0, so a caller that must tell the two apart needs the callback's result.
    EXPECT_FALSE(callbacks->threadLocalStorageBase(base)) << "the program's run time answers instead";
    threads->setScriptPath(Path());
    EXPECT_EQ(threads->threadLocalStorage(), 0u);
    EXPECT_EQ(threads->nameOf(0x20000010), "") << "without a script nothing is run or reported";
    EXPECT_FALSE(arm->threadsScriptAvailable());
    EXPECT_EQ(arm->threadName(0x20000010), "");
}

TEST_F(ThreadsScriptTest, ShowListsTogglesTheExtraListsOnTheNextTurnAndTheSessionKeepsThem)
{
    // The casts give the braced list a single element type, which the loop needs.
    for (Q3Action *action : {static_cast<Q3Action *>(threads->reloadScriptAction), static_cast<Q3Action *>(threads->refreshAction),
                             static_cast<Q3Action *>(threads->showListsAction), static_cast<Q3Action *>(threads->editScriptAction)})
        EXPECT_FALSE(action->isEnabled()) << "without a script";
    // Neither extra list gets a row here: setColumns2 alone is enough to give each one a menu
    // entry, in the order of the calls.
    load("function init() { Threads.setColumns('Name'); Threads.setColumns2('Timers', 'Name');\n"
         "  Threads.setColumns2('Mutexes', 'Owner'); }\n"
         "function update() { Threads.add('a', 1); }\n");
    for (Q3Action *action : {static_cast<Q3Action *>(threads->reloadScriptAction), static_cast<Q3Action *>(threads->refreshAction),
                             static_cast<Q3Action *>(threads->showListsAction), static_cast<Q3Action *>(threads->editScriptAction)})
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    // Writes a checked entry with a trailing plus sign, so names, order and check marks are
    // compared in one step.
    const auto entries = [this] {
        QStringList texts;
        for (QAction *entry : threads->showListsMenu->actions())
            texts << entry->text() + (entry->isChecked() ? "+" : "");
        return texts;
    };
    EXPECT_EQ(entries(), QStringList({"Timers", "Mutexes"}));

    // The argument is the index of the menu entry, and here also of the extra list: 1 is Mutexes.
    // The check mark changes at once, while the view appears after the events have been processed.
    threads->activated(1);
    EXPECT_EQ(entries(), QStringList({"Timers", "Mutexes+"}));
    EXPECT_TRUE(threads->queueView(1)->isHidden()) << "the reload waits for the next turn";
    QApplication::processEvents();
    // isHidden asks for the view's own flag and does not depend on whether the window around it is
    // on the screen.
    EXPECT_FALSE(threads->queueView(1)->isHidden());
    EXPECT_TRUE(threads->queueView(0)->isHidden());
    EXPECT_EQ(entries(), QStringList({"Timers", "Mutexes+"}));

    QDomDocument document;
    QDomElement root = document.createElement("Threads");
    threads->saveSession(document, root, QString());
    EXPECT_EQ(root.firstChildElement("ThreadsWindow").attribute("showLists"), "Mutexes");

    threads->activated(1);
    QApplication::processEvents();
    EXPECT_TRUE(threads->queueView(1)->isHidden());
    EXPECT_EQ(threads->shownQueues(), QStringList());

    root.firstChildElement().setAttribute("showLists", ";;Timers;Mutexes;");
    threads->restoreSession(document, root, QString());
    EXPECT_EQ(threads->shownQueues(), QStringList({"Timers", "Mutexes"})) << "empty names are dropped";
    {
        // Every threads window shows the same lists and saves them.
        ThreadsWindow other(arm.get());
        QDomElement saved = document.createElement("Threads");
        other.saveSession(document, saved, QString());
        EXPECT_EQ(saved.firstChildElement("ThreadsWindow").attribute("showLists"), "Timers;Mutexes");
    }
    // An element without the attribute clears the choice instead of keeping Timers and Mutexes. It
    // also leaves the shared settings with no list chosen at the end of the test.
    QDomElement bare = document.createElement("Threads");
    bare.appendChild(document.createElement("ThreadsWindow"));
    threads->restoreSession(document, bare, QString());
    EXPECT_TRUE(threads->shownQueues().isEmpty());
}

TEST_F(ThreadsScriptTest, TheContextMenuReloadsAndOpensTheScript)
{
    load("function update() { Threads.add('a', 1); }\n");
    CorvelPopupMenu menu(nullptr, "display-popup");
    threads->contextMenuHook(&menu);
    QStringList texts;
    for (QAction *entry : menu.actions())
        texts << entry->text();
    // The order matters below, where the entries are triggered by index: 0 reloads and 1 opens the
    // script.
    ASSERT_EQ(texts, QStringList({"Reload", "Edit Script"}));
    for (QAction *entry : menu.actions())
        EXPECT_TRUE(entry->shortcut().isEmpty());
    menu.actions()[1]->trigger();
    bool open = false;
    for (CodeEdit *editor : arm->codeEdits())
        open = open || editor->filePath() == threads->scriptPath();
    EXPECT_TRUE(open);
    // The list is emptied first, so the row found afterwards must come from the reload.
    threads->listView()->clear();
    menu.actions()[0]->trigger();
    EXPECT_EQ(threads->listView()->childCount(), 1) << "the reload runs the script again";
}

TEST(ThreadRows, ColumnZeroKeepsTheOrderOfAddingWithThreadsBeforeOtherRows)
{
    CorvelListView view;
    view.addColumn(QStringLiteral("Id"));
    auto *first = new ThreadsWindowListViewItem(&view, nullptr, 1);
    auto *second = new ThreadsWindowListViewItem(&view, first, 2);
    auto *other = new CorvelListViewItem(&view, second);
    // The texts run against the order of adding, z, y, a, so a comparison by text would turn each
    // of the results below around.
    first->setText(0, QStringLiteral("z"));
    second->setText(0, QStringLiteral("y"));
    other->setText(0, QStringLiteral("a"));
    EXPECT_LT(first->compare(second, 0, true), 0) << "by the order of adding, not the text";
    // The result is -1 for both directions: thread rows are put ahead of other rows without regard
    // to the ascending flag.
    for (bool ascending : {true, false})
        EXPECT_EQ(second->compare(other, 0, ascending), -1) << "a thread row sorts before another row";
}
