// The IDE's main job as a user does it, in one session of the IDE that `halvane` starts on a fresh
// copy of the example: Go building and stopping at main with every debugger window reached from the
// menus and filled, a step, the program's end, an option changed that holds after a restart, the
// explorer's selection in the Properties Window, a new project built and run, the other tool windows
// reached from the menus, and a file opened from the explorer. One screenshot per step at least.
#include "AssembledIdeFixture.h"

#include <newproject/tests/window/NewProjectSteps.h>
#include <options/tests/window/OptionsSteps.h>
#include <properties/tests/window/PropertiesSteps.h>

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/MainWindowGlobals.h>
#include <console/ScriptWindow.h>
#include <debug/DebugTerminalWidget.h>
#include <gui/textlog/tests/TextLogTexts.h>
#include <arm/ARMHalvaneWindow.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <debugwindows/CallsWindow.h>
#include <debugwindows/tests/window/CurrentFrameValue.h>
#include <debugwindows/DisassemblyWindow.h>
#include <debugwindows/GlobalsWindow.h>
#include <debugwindows/LocalsWindow.h>
#include <debugwindows/MemoryWindow.h>
#include <debugwindows/MemoryWindowView.h>
#include <debugwindows/RegistersWindow.h>
#include <debugwindows/RegistersWindowListViewItem.h>
#include <debugwindows/VariableView.h>
#include <debugwindows/WatchWindow.h>
#include <disassembly/DisassemblyCodeEdit.h>
#include <projectexplorer/ProjectListView.h>
#include <projectexplorer/ProjectWindow.h>
#include <startup/RegisterWindowsStartup.h>
#include <widget/CodeEdit.h>

#include <EventLoopWait.h>
#include <ModalSteps.h>
#include <ToolRun.h>
#include <WindowScreenshot.h>
#include <build/log/BuildLog.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <gui/shell/CorvelDockWindow.h>

#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>


namespace {

// A menu entry's text as the user reads it: without its mnemonic and its key.
QString plain(const QAction *action)
{
    return action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')).trimmed();
}

// What elfinspect says of the program: the address of a function and the text of the instruction there.
struct ElfFacts
{
    uint64_t address = 0;
    QString instruction;
};

} // namespace

class IdeMainJob : public AssembledIdeTest
{
protected:
    ~IdeMainJob() override
    {
        if (arm)
            arm->debugStopClicked();
    }

    // The IDE started as from a terminal on the example; Go builds what is out of date first, without asking.
    void start(bool again = false)
    {
        const QStringList words{"-set-setting", "Environment/Build/Build Before Debug=Yes", "-set-setting",
                                "Environment/Build/Show Build Before Debug=No"};
        arm = qobject_cast<ARMHalvaneWindow *>(again ? restart(words) : assemble(words));
        ASSERT_NE(arm, nullptr);
    }

    QString program() const { return user.filePath("hello/app/Hello Debug/Hello.elf"); }

    bool waitUntil(const std::function<bool()> &condition, int milliseconds = 60000)
    {
        return waitProcessingEvents(condition, milliseconds);
    }
    bool stopped() { return waitUntil([this] { return arm->mode == 3; }); }
    void screenshot(const char *step)
    {
        QApplication::processEvents();
        saveWindowScreenshot(arm, QLatin1String(step));
    }

    // The menu of the menu bar, or the submenu below it, whose title reads as the text.
    QMenu *menu(QMenu *parent, const QString &title)
    {
        if (parent)
            emit parent->aboutToShow();
        const QList<QAction *> actions = parent ? parent->actions() : arm->menuBar()->actions();
        for (QAction *action : actions)
            if (action->menu() && plain(action) == title)
                return action->menu();
        return nullptr;
    }
    QAction *entry(QMenu *in, const QString &text)
    {
        if (!in)
            return nullptr;
        emit in->aboutToShow();
        for (QAction *action : in->actions())
            if (plain(action) == text)
                return action;
        return nullptr;
    }
    // Chooses the entry as a user does: the menu open, the entry made current, Return pressed.
    bool choose(QMenu *in, const QString &text)
    {
        QAction *action = entry(in, text);
        if (!action || !action->isEnabled())
            return false;
        in->popup(arm->mapToGlobal(QPoint(100, 100)));
        QApplication::processEvents();
        in->setActiveAction(action);
        QTest::keyClick(in, Qt::Key_Return);
        QApplication::processEvents();
        return true;
    }
    QString titles(QMenu *in)
    {
        QStringList all;
        if (in)
            for (QAction *action : in->actions())
                all << plain(action);
        return all.join('|');
    }
    // The title of the modal dialog that the entry opens, closed again; empty when none opened.
    QString dialogOpenedBy(QMenu *in, const QString &text)
    {
        QString title;
        ModalSteps steps({[&](QWidget *dialog) {
            title = dialog->windowTitle();
            dialog->close();
        }});
        if (choose(in, text))
            waitUntil([&] { return steps.done == 1; }, 20000);
        return title;
    }
    QMenu *debugWindowsMenu() { return menu(menu(nullptr, "Debug"), "Debug Windows"); }
    // A key sequence typed at the main window, as its shortcuts see it.
    void press(const QKeySequence &keys)
    {
        QApplication::setActiveWindow(arm);
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : arm;
        for (int i = 0; i < keys.count(); ++i)
            QTest::keyClick(target, Qt::Key(keys[i] & ~Qt::KeyboardModifierMask),
                            Qt::KeyboardModifiers(keys[i] & Qt::KeyboardModifierMask));
        QApplication::processEvents();
    }

    // From elfinspect's symbol table ("505:  0x00000041  144  FUNC  GLOBAL  DEFAULT  .text  main") and the
    // first instruction under the function's label in its assembler source ("main:", a tab and "push {lr}").
    ElfFacts elfFacts(const QString &function)
    {
        ElfFacts facts;
        const QRegularExpression space(QStringLiteral("\\s+"));
        const ToolResult symbols = runTool("elfinspect", {"-symbols", program()}, user.path());
        for (const QString &line : QString::fromUtf8(symbols.out).split('\n')) {
            const QStringList fields = line.trimmed().split(space);
            if (fields.size() == 8 && fields[3] == "FUNC" && fields[7] == function)
                facts.address = fields[1].toULongLong(nullptr, 16);
        }
        const ToolResult source = runTool("elfinspect", {"-disassemble", program()}, user.path());
        bool underLabel = false;
        for (const QString &line : QString::fromUtf8(source.out).split('\n')) {
            if (line == function + QLatin1Char(':')) {
                underLabel = true;
            } else if (underLabel && line.startsWith(QLatin1Char('\t')) && !line.startsWith(QLatin1String("\t."))) {
                facts.instruction = line.simplified();
                break;
            }
        }
        return facts;
    }

    uint64_t valueOf(const QString &expression) { return currentFrameValue(arm, expression); }

    // The steps, in the order a user takes them.
    void goBuildsAndStopsAtMain();
    void debugWindowsAreReachableAndFilled();
    void aStepChangesThem();
    void theProgramsEndShowsItsStatus();
    void goRefusesALibrary();
    void theOtherToolWindowsAreReachable();
    void explorerDoubleClickOpensAFile();

    ARMHalvaneWindow *arm = nullptr;
};

// Go (its key, F5) builds the out-of-date example first and stops at main, where step 1 looks.
void IdeMainJob::goBuildsAndStopsAtMain()
{
    // The example makes its program the active project.
    EXPECT_EQ(arm->activeProjectName(), "Hello");
    ASSERT_FALSE(QFileInfo::exists(program()));
    press(QKeySequence(Qt::Key_F5));
    ASSERT_TRUE(stopped()) << arm->buildLog->allText().toStdString();
    EXPECT_TRUE(QFileInfo::exists(program())) << "built before debugging";
    DebuggerLocation location;
    arm->debugger()->frameInfo(arm->debugger()->frame(0), location);
    EXPECT_EQ(location.function, "int main");
    screenshot("1-go-stops-at-main");
}

// Step 1: every debugger window is in View > Debug Windows and Debug > Debug Windows with its key,
// and shows the stop at main.
void IdeMainJob::debugWindowsAreReachableAndFilled()
{
    QMenu *viaView = menu(menu(nullptr, "View"), "Debug Windows");
    QMenu *viaDebug = debugWindowsMenu();
    ASSERT_NE(viaView, nullptr) << titles(menu(nullptr, "View")).toStdString();
    ASSERT_NE(viaDebug, nullptr);
    const char *const windows[] = {"Locals", "Autos", "Globals", "Watch 1", "Watch 2", "Watch 3", "Watch 4",
                                   "Registers 1", "Registers 2", "Registers 3", "Registers 4", "Memory 1",
                                   "Memory 2", "Memory 3", "Memory 4", "Disassembly", "Call Stack", "Breakpoints",
                                   "Threads", "Execution Trace", "Symbol Browser", "Frame Buffer", "Immediate",
                                   "HTML Watch Window", "Execution Profile", "Stack Usage", "Debug Terminal",
                                   "Memory Usage"};
    for (const char *name : windows) {
        EXPECT_NE(entry(viaView, name), nullptr) << name;
        QAction *action = entry(viaDebug, name);
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(action->isEnabled()) << name;
    }
    // The keys of the key scheme stand beside the entries and reach the windows.
    EXPECT_EQ(entry(viaDebug, "Locals")->shortcut(), QKeySequence("Ctrl+Alt+V, L"));
    EXPECT_EQ(entry(viaDebug, "Call Stack")->shortcut(), QKeySequence("Ctrl+Alt+C"));
    EXPECT_EQ(entry(viaDebug, "Quick Watch")->shortcut(), QKeySequence("Shift+F9"));

    // Locals, chosen from the menu, shows n.
    ASSERT_TRUE(choose(viaDebug, "Locals"));
    ASSERT_TRUE(arm->localsWindow->isVisible());
    VariableView *locals = arm->localsWindow->view();
    auto row = [](VariableView *view, const QString &name) -> Q3ListViewItem * {
        for (Q3ListViewItem *item = view->firstChild(); item; item = item->nextSibling())
            if (item->text(0) == name)
                return item;
        return nullptr;
    };
    EXPECT_TRUE(waitUntil([&] { return row(locals, "n") != nullptr; }, 10000))
        << arm->localsWindow->listLines().join('|').toStdString();

    // Globals lists the program's globals for the frame.
    ASSERT_TRUE(choose(viaDebug, "Globals"));
    ASSERT_TRUE(arm->globalsWindow->isVisible());
    EXPECT_TRUE(waitUntil([&] { return arm->globalsWindow->view()->childCount() > 0; }, 10000));

    // A watch of n evaluates.
    ASSERT_TRUE(choose(viaDebug, "Watch 1"));
    WatchWindow *watch = arm->watchWindows[0];
    ASSERT_TRUE(watch->isVisible());
    watch->addWatch(Path(user.path() + "/hello/app/main.c"), 0, "n");
    EXPECT_TRUE(waitUntil([&] {
        Q3ListViewItem *n = row(watch->view(), "n");
        return n && !n->text(VariableView::ValueColumn).isEmpty() && n->text(VariableView::TypeColumn) == "int";
    }, 10000)) << watch->listLines().join('|').toStdString();

    // Registers show pc at main as elfinspect gives it; the disassembly shows its instruction with
    // elfinspect's text.
    const ElfFacts main = elfFacts("main");
    ASSERT_NE(main.address, 0u);
    press(QKeySequence("Alt+5"));
    RegistersWindow *registers = registersWindows[0];
    ASSERT_TRUE(registers->isVisible()) << "Alt+5 shows Registers 1";
    EXPECT_TRUE(waitUntil([&] { return registers->findRegisterItem("CPU", "pc") && registers->findRegisterItem("CPU", "pc")->valid; }, 10000))
        << registers->cpuGroupNames().join(',').toStdString() << " | " << registers->exportLines().join('|').toStdString()
        << " out of date " << !registers->isUpToDate() << " visible " << registers->isVisible();
    if (RegistersWindowListViewItem *pc = registers->findRegisterItem("CPU", "pc")) {
        EXPECT_EQ(pc->value & ~1ull, main.address & ~1ull);
    }
    ASSERT_TRUE(choose(viaDebug, "Disassembly"));
    ASSERT_TRUE(arm->disassemblyWindow->isVisible());
    DisassemblyCodeEdit *listing = arm->disassemblyWindow->view();
    ASSERT_FALSE(main.instruction.isEmpty());
    EXPECT_TRUE(waitUntil([&] { return listing->bufferText().simplified().contains(main.instruction); }, 10000))
        << main.instruction.toStdString() << "\n" << listing->bufferText().left(2000).toStdString();
    // The location box names the function the listing shows.
    EXPECT_EQ(arm->disassemblyWindow->locationBox()->lineEdit()->hintText(), "main");

    // Memory at &n shows its bytes.
    ASSERT_TRUE(choose(viaDebug, "Memory 1"));
    MemoryWindow *memory = arm->memoryWindows[0];
    ASSERT_TRUE(memory->isVisible());
    memory->setAddressText("&n");
    memory->setSizeText("4");
    memory->addressUpdated();
    ASSERT_EQ(memory->view()->unitCount(), 4);
    const uint64_t n = valueOf("n");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(memory->view()->displayEntry(i).value, (n >> (8 * i)) & 0xFF) << "byte " << i << " of n, little-endian";
    EXPECT_EQ(memory->view()->displayAddress(0), valueOf("&n"));

    // The call stack shows main.
    press(QKeySequence("Ctrl+Alt+C"));
    ASSERT_TRUE(arm->callsWindow->isVisible()) << "Ctrl+Alt+C shows the call stack";
    EXPECT_TRUE(waitUntil([&] { return arm->callsWindow->listLines().join('|').contains("main"); }, 10000))
        << arm->callsWindow->listLines().join('|').toStdString();
    screenshot("1-debug-windows-at-main");

    // Quick Watch opens its dialog on the word at the editor's caret.
    if (CodeEdit *editor = arm->currentCodeEdit(false))
        editor->setFocus();
    EXPECT_EQ(dialogOpenedBy(viaDebug, "Quick Watch"), "Quick Watch");
}

void IdeMainJob::aStepChangesThem()
{
    RegistersWindow *registers = registersWindows[0];
    const uint64_t before = registers->findRegisterItem("CPU", "pc")->value;
    const QStringList calls = arm->callsWindow->listLines();
    press(QKeySequence(Qt::Key_F10));
    ASSERT_TRUE(waitUntil([&] { return arm->mode == 3 && registers->findRegisterItem("CPU", "pc")->value != before; }, 20000));
    EXPECT_TRUE(waitUntil([&] { return arm->callsWindow->listLines() != calls; }, 10000))
        << "the call stack shows the new line: " << calls.join('|').toStdString();
    screenshot("1-after-a-step");
}

// The end of the program: Go continues it, the number it asks for is typed into the debug terminal,
// and its exit status is shown.
void IdeMainJob::theProgramsEndShowsItsStatus()
{
    press(QKeySequence(Qt::Key_F5));
    EXPECT_EQ(arm->mode, 2);
    ASSERT_TRUE(waitUntil([&] { return texts(*arm->terminal()).join(QLatin1Char('\n')).contains("Enter a number: "); }));
    arm->terminal()->setFocus();
    QTest::keyClicks(arm->terminal(), "12");
    QTest::keyClick(arm->terminal(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return arm->mode == 0; }));
    const QString status = "Program exited with status 4";
    EXPECT_EQ(arm->corvelStatusBar->currentMessage(), status);
    ASSERT_NE(processTargetLog, nullptr);
    EXPECT_TRUE(processTargetLog->allText().contains(status)) << processTargetLog->allText().toStdString();
    screenshot("2-program-exit-status");
}

// Step 6: the Script Console and every other tool window is in a menu of the menu bar.
void IdeMainJob::theOtherToolWindowsAreReachable()
{
    QMenu *tools = menu(menu(nullptr, "View"), "Tool Windows");
    ASSERT_NE(tools, nullptr);
    ASSERT_TRUE(choose(tools, "Script Console"));
    ASSERT_NE(scriptWindow, nullptr);
    EXPECT_TRUE(scriptWindow->isVisible());
    screenshot("6-script-console");
    // Every dock window's focus command stands in a menu.
    QSet<QString> reachable;
    std::function<void(QMenu *)> walk = [&](QMenu *in) {
        emit in->aboutToShow();
        for (QAction *action : in->actions()) {
            if (action->menu())
                walk(action->menu());
            reachable.insert(plain(action));
        }
    };
    for (QAction *top : arm->menuBar()->actions())
        if (top->menu())
            walk(top->menu());
    for (CorvelDockWindow *dock : CorvelDockWindow::allDockWindows()) {
        const QString text = dock->focusAction()->menuText().remove(QLatin1Char('&'));
        EXPECT_TRUE(!text.isEmpty() && reachable.contains(text)) << dock->dockWindowName().toStdString();
    }
}

// Step 2, the other side: with a library active, Go says why it cannot start, in the status bar and
// the build log.
void IdeMainJob::goRefusesALibrary()
{
    arm->setActiveProject("ValueFormat");
    press(QKeySequence(Qt::Key_F5));
    EXPECT_EQ(arm->mode, 0);
    const QString why = "the active project does not build an executable";
    EXPECT_TRUE(arm->corvelStatusBar->message().contains(why)) << arm->corvelStatusBar->message().toStdString();
    EXPECT_TRUE(arm->buildLog->allText().contains(why)) << arm->buildLog->allText().toStdString();
    screenshot("2-go-refused-for-a-library");
    arm->setActiveProject("Hello");
}

// Step 7: with every editor closed from the menu, a double-click on a file of the explorer opens it.
void IdeMainJob::explorerDoubleClickOpensAFile()
{
    // The command runs once the menu that chose it has closed; the closed editors are deleted when
    // control is back in an event loop, which QTest's wait stands in for.
    clickMenuEntry(arm, {"View", "Windows", "Close All"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return arm->edits().isEmpty(); }, 10000));
    ProjectListView *list = projectWindow->listView();
    ProjectElementItem *file = propertiessteps::explorerRow("main.c");
    ASSERT_NE(file, nullptr);
    // The click lands where the row is once the window has laid itself out.
    propertiessteps::clickRow(list, file);
    if (HasFatalFailure())
        return;
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, propertiessteps::rowTextPoint(list, file));
    ASSERT_TRUE(waitUntil([&] { return arm->currentCodeEdit(false) != nullptr; }, 10000));
    const QString opened = arm->currentCodeEdit(false)->filePath().toString();
    EXPECT_TRUE(opened.startsWith(user.filePath("projects/Blinky/")) && opened.endsWith("/main.c")) << opened.toStdString();
    screenshot("7-explorer-double-click");
}

TEST_F(IdeMainJob, TheExampleIsBuiltDebuggedConfiguredExtendedAndBrowsedInOneSession)
{
    start();
    goBuildsAndStopsAtMain();
    if (HasFatalFailure())
        return;
    debugWindowsAreReachableAndFilled();
    aStepChangesThem();
    theProgramsEndShowsItsStatus();
    goRefusesALibrary();
    optionssteps::changeASettingInTheOptionsDialog(arm);
    start(true);
    optionssteps::theChangedSettingHoldsAfterARestart(arm);
    propertiessteps::theSelectionsPropertiesAreShown(arm);
    propertiessteps::aPropertyEditedThereChangesTheProject(arm);
    newprojectsteps::aNewProjectBuildsAndRuns(arm, user.filePath("projects"));
    theOtherToolWindowsAreReachable();
    explorerDoubleClickOpensAFile();
}
