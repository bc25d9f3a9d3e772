// The IDE's main job as a user does it, on the window the start-up assembles from the installation's
// GUI definition and keys, over a fresh copy of the example: a file opened from the explorer, Go
// building and stopping at main, every debugger window reached from the menus and filled at the stop,
// a step, the program's end, the other tool windows reached from the menus. One screenshot per step.
#include "HalvaneArgParse.h"
#include "InstalledSettings.h"
#include "MainWindowStartup.h"
#include "StartupState.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/MainWindowGlobals.h>
#include <mainwindow/tests/window/MainWindowFixture.h>
#include <console/ScriptWindow.h>
#include <debug/DebugTerminalWidget.h>
#include <textlog/tests/TextLogTexts.h>
#include <arm/ARMHalvaneWindow.h>
#include <base/link/ExpressionValue.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <debugwindows/CallsWindow.h>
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
#include <base/core/InstallDirectories.h>
#include <base/core/SystemMacros.h>
#include <base/qtx/ErrorRecord.h>
#include <build/log/BuildLog.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <gui/shell/CorvelDockWindow.h>
#include <settings/CorvelXml.h>
#include <settings/GUIStringTable.h>
#include <settings/StringProvider.h>

#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTextStream>
#include <gtest/gtest.h>

#include <memory>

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

class IdeMainJob : public ::testing::Test
{
protected:
    ~IdeMainJob() override
    {
        if (arm)
            arm->debugStopClicked();
        window.reset();
        StringProvider::setGlobal(nullptr);
    }

    void SetUp() override
    {
        ASSERT_TRUE(described);
        QTx::setInstallDirectories(QUENMARK_INSTALL_DIR "/bin/halvane", 1);
        macros.addCorvelMacros(QUENMARK_INSTALL_DIR);
        ASSERT_TRUE(GUIBuilder::loadGuiFile(strings, &macros, QUENMARK_INSTALL_DIR "/bin/corvel.xml"));
        ASSERT_TRUE(strings.loadKeyboardFile(&macros, QUENMARK_INSTALL_DIR "/bin/keyboard.xml"));
        CorvelXml::instance(&macros);
        settings.makeCurrent();
        settings.builtinValue("Environment/Internet/Check Packages")->setValue(QString("No"));
        settings.builtinValue("Environment/Internet/Check Updates")->setValue(false);
        // Errors go to the status bar, where the test reads them, instead of a box that waits for a user.
        set("Environment/Error Display Mode", "On Status Bar");
        // Go builds what is out of date first, without asking.
        set("Environment/Build/Build Before Debug", "Yes");
        set("Environment/Build/Show Build Before Debug", "No");
        copyExampleTo(folder.path() + "/hello");
        const QStringList words{"-nolsp"};
        parser.parse(words, 0);
        parser.parse(words, 1);
        state.macros = &macros;
        state.parser = &parser;
        window.reset(assembleMainWindow(state));
        arm = qobject_cast<ARMHalvaneWindow *>(window.get());
        ASSERT_NE(arm, nullptr);
        arm->displayUpdatesEnabled = true;
        arm->resize(1280, 860);
        arm->show();
        QApplication::setActiveWindow(arm);
        arm->openSolution(solution(), true);
        arm->updateDebugActions();
        QApplication::processEvents();
    }

    void set(const char *key, const QString &value)
    {
        EnvironmentPropertyValue *setting = settings.builtinValue(QLatin1String(key));
        ASSERT_NE(setting, nullptr) << key;
        setting->setValue(value);
    }
    QString solution() const { return folder.path() + "/hello/hello.duz"; }
    QString program() const { return folder.path() + "/hello/app/Hello Debug/Hello.elf"; }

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

    // From elfinspect's symbol table ("505:  0x00000041  144  FUNC  GLOBAL  DEFAULT  .text  main") and its
    // listing ("00000040       B500        push {lr}").
    ElfFacts elfFacts(const QString &function)
    {
        ElfFacts facts;
        const QRegularExpression space(QStringLiteral("\\s+"));
        const ToolResult symbols = runTool("elfinspect", {"-symbols", program()}, folder.path());
        for (const QString &line : QString::fromUtf8(symbols.out).split('\n')) {
            const QStringList fields = line.trimmed().split(space);
            if (fields.size() == 8 && fields[3] == "FUNC" && fields[7] == function)
                facts.address = fields[1].toULongLong(nullptr, 16);
        }
        const QString address = QString::number(facts.address & ~1ull, 16).rightJustified(8, '0').toUpper();
        const ToolResult listing = runTool("elfinspect", {"-disassemble", program()}, folder.path());
        for (const QString &line : QString::fromUtf8(listing.out).split('\n')) {
            const QStringList fields = line.trimmed().split(space);
            if (facts.instruction.isEmpty() && fields.size() > 2 && fields[0] == address)
                facts.instruction = fields.mid(2).join(' ');
        }
        return facts;
    }

    uint64_t valueOf(const QString &expression)
    {
        EvaluationScope scope;
        scope.frame = arm->currentFrame();
        ExpressionValue value;
        arm->debugger()->evaluateExpressionValue(scope, expression, value);
        return value.toUnsigned();
    }

    // The steps, in the order a user takes them.
    void explorerDoubleClickOpensAFile();
    void goBuildsAndStopsAtMain();
    void debugWindowsAreReachableAndFilled();
    void aStepChangesThem();
    void theProgramsEndShowsItsStatus();
    void theOtherToolWindowsAreReachable();
    void optionsPagesShowTheirSettings();
    void propertiesShowTheSelectedElement();
    void newProjectOffersTheTemplates();

    QTemporaryDir folder;
    SystemMacros macros;
    GUIStringTable strings;
    const bool described = describeInstalledSettings(strings, macros);
    ARMHalvaneEnvironmentSettings settings{false, folder.path() + "/user", folder.path() + "/user/v5", {}};
    QString errors;
    QTextStream stream{&errors};
    ErrorRecord record{"halvane", stream};
    HalvaneArgParse parser{record};
    StartupState state;
    std::unique_ptr<CorvelWindow> window;
    ARMHalvaneWindow *arm = nullptr;
};

// Step 7: a double-click on a file of the explorer opens it in an editor.
void IdeMainJob::explorerDoubleClickOpensAFile()
{
    ASSERT_NE(projectWindow, nullptr);
    ProjectListView *list = projectWindow->listView();
    Q3ListViewItem *file = nullptr;
    for (Q3ListViewItemIterator it(list); it.current() && !file; ++it)
        if (it.current()->text(0) == "main.c")
            file = it.current();
    ASSERT_NE(file, nullptr);
    for (Q3ListViewItem *above = file->parent(); above; above = above->parent())
        list->setOpen(above, true);
    list->ensureItemVisible(file);
    QApplication::processEvents();
    const QPoint at = list->itemRect(file).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitUntil([&] { return arm->currentCodeEdit(false) != nullptr; }, 10000));
    EXPECT_TRUE(arm->currentCodeEdit(false)->filePath().toString().endsWith("/app/main.c"));
    screenshot("7-explorer-double-click");
}

// Step 2: Go (its key, F5) builds the out-of-date example first and stops at main; with a library
// active it says why it cannot start.
void IdeMainJob::goBuildsAndStopsAtMain()
{
    // The example makes its program the active project.
    EXPECT_EQ(arm->activeProjectName(), "Hello");
    arm->setActiveProject("Format");
    arm->updateDebugActions();
    press(QKeySequence(Qt::Key_F5));
    EXPECT_EQ(arm->mode, 0);
    const QString why = "the active project does not build an executable";
    EXPECT_TRUE(arm->corvelStatusBar->message().contains(why)) << arm->corvelStatusBar->message().toStdString();
    EXPECT_TRUE(arm->buildLog->allText().contains(why)) << arm->buildLog->allText().toStdString();
    screenshot("2-go-refused-for-a-library");

    arm->setActiveProject("Hello");
    arm->updateDebugActions();
    ASSERT_FALSE(QFileInfo::exists(program()));
    press(QKeySequence(Qt::Key_F5));
    ASSERT_TRUE(stopped()) << arm->buildLog->allText().toStdString();
    EXPECT_TRUE(QFileInfo::exists(program())) << "built before debugging";
    DebuggerLocation location;
    arm->debugger()->frameLocation(arm->debugger()->frame(0), location);
    EXPECT_EQ(location.function, "main");
    screenshot("2-go-stops-at-main");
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
        << arm->localsWindow->contentLines().join('|').toStdString();

    // Globals lists the program's globals for the frame.
    ASSERT_TRUE(choose(viaDebug, "Globals"));
    ASSERT_TRUE(arm->globalsWindow->isVisible());
    EXPECT_TRUE(waitUntil([&] { return arm->globalsWindow->view()->childCount() > 0; }, 10000));

    // A watch of n evaluates.
    ASSERT_TRUE(choose(viaDebug, "Watch 1"));
    WatchWindow *watch = arm->watchWindows[0];
    ASSERT_TRUE(watch->isVisible());
    watch->addWatch(Path(folder.path() + "/hello/app/main.c"), 0, "n");
    EXPECT_TRUE(waitUntil([&] {
        Q3ListViewItem *n = row(watch->view(), "n");
        return n && !n->text(VariableView::ValueColumn).isEmpty() && n->text(VariableView::TypeColumn) == "int";
    }, 10000)) << watch->contentLines().join('|').toStdString();

    // Registers show pc at main as elfinspect gives it; the disassembly shows its instruction with
    // elfinspect's text.
    const ElfFacts main = elfFacts("main");
    ASSERT_NE(main.address, 0u);
    press(QKeySequence("Alt+5"));
    RegistersWindow *registers = registersWindows[0];
    ASSERT_TRUE(registers->isVisible()) << "Alt+5 shows Registers 1";
    EXPECT_TRUE(waitUntil([&] { return registers->findRegisterItem("CPU", "pc") && registers->findRegisterItem("CPU", "pc")->valid; }, 10000))
        << registers->cpuGroupNames().join(',').toStdString() << " | " << registers->contentLines().join('|').toStdString()
        << " out of date " << registers->isOutOfDate() << " visible " << registers->isVisible();
    if (RegistersWindowListViewItem *pc = registers->findRegisterItem("CPU", "pc")) {
        EXPECT_EQ(pc->value & ~1ull, main.address & ~1ull);
    }
    ASSERT_TRUE(choose(viaDebug, "Disassembly"));
    ASSERT_TRUE(arm->disassemblyWindow->isVisible());
    DisassemblyCodeEdit *listing = arm->disassemblyWindow->view();
    ASSERT_FALSE(main.instruction.isEmpty());
    EXPECT_TRUE(waitUntil([&] { return listing->bufferText().simplified().contains(main.instruction); }, 10000))
        << main.instruction.toStdString() << "\n" << listing->bufferText().left(2000).toStdString();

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
    EXPECT_TRUE(waitUntil([&] { return arm->callsWindow->contentLines().join('|').contains("main"); }, 10000))
        << arm->callsWindow->contentLines().join('|').toStdString();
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
    const QStringList calls = arm->callsWindow->contentLines();
    press(QKeySequence(Qt::Key_F10));
    ASSERT_TRUE(waitUntil([&] { return arm->mode == 3 && registers->findRegisterItem("CPU", "pc")->value != before; }, 20000));
    EXPECT_TRUE(waitUntil([&] { return arm->callsWindow->contentLines() != calls; }, 10000))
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

// Step 3 as far as it goes today: Tools > Options opens its dialog.
void IdeMainJob::optionsPagesShowTheirSettings()
{
    EXPECT_FALSE(dialogOpenedBy(menu(nullptr, "Tools"), "Options").isEmpty());
}

// Step 4 as far as it goes today: with the program's project selected in the explorer, the
// Properties Window is shown from the menu.
void IdeMainJob::propertiesShowTheSelectedElement()
{
    ProjectListView *list = projectWindow->listView();
    for (Q3ListViewItemIterator it(list); it.current(); ++it)
        if (it.current()->text(0) == "Project 'Hello'")
            list->setCurrentItem(it.current());
    ASSERT_TRUE(choose(menu(menu(nullptr, "View"), "Tool Windows"), "Properties Window"));
    CorvelDockWindow *properties = nullptr;
    for (CorvelDockWindow *dock : CorvelDockWindow::allDockWindows())
        if (dock->dockWindowName() == "PropertiesWindow")
            properties = dock;
    ASSERT_NE(properties, nullptr);
    EXPECT_TRUE(properties->isVisible());
    screenshot("4-properties");
}

// Step 5 as far as it goes today: File > New > New Project opens its wizard.
void IdeMainJob::newProjectOffersTheTemplates()
{
    EXPECT_FALSE(dialogOpenedBy(menu(menu(nullptr, "File"), "New"), "New Project").isEmpty());
}

TEST_F(IdeMainJob, TheExampleIsOpenedBuiltDebuggedInEveryWindowAndEnded)
{
    explorerDoubleClickOpensAFile();
    goBuildsAndStopsAtMain();
    if (HasFatalFailure())
        return;
    debugWindowsAreReachableAndFilled();
    aStepChangesThem();
    theProgramsEndShowsItsStatus();
    theOtherToolWindowsAreReachable();
    optionsPagesShowTheirSettings();
    propertiesShowTheSelectedElement();
    newProjectOffersTheTemplates();
}
