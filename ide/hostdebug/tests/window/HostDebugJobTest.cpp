// The host IDE's main job as a user does it: a host solution opened, a breakpoint set in the
// editor's margin, Debug > Go building the program and stopping at main under GDB, Continue to the
// breakpoint, a step over, the program's output in the debug terminal, and Stop. One screenshot per stop.
#include "HalvaneArgParse.h"
#include <editor/disassembly/ObjdumpDisassemblyCodeEdit.h>
#include <startup/tests/window/InstalledSettings.h>
#include "MainWindowStartup.h"
#include "StartupState.h"
#include "StartupEnvironment.h"
#include <hostdebug/HostTerminalWindow.h>
#include <gui/actions/CorvelAction.h>
#include <debug/DebugTerminalWidget.h>
#include <debugwindows/BreakpointWindow.h>
#include <debugwindows/CallsWindow.h>
#include <debugwindows/DisassemblyWindow.h>
#include <debugwindows/LocalsWindow.h>
#include <debugwindows/MemoryWindow.h>
#include <debugwindows/MemoryWindowView.h>
#include <debugwindows/RegistersWindow.h>
#include <debugwindows/RegistersWindowListView.h>
#include <debugwindows/ThreadsWindow.h>
#include <debugwindows/TraceWindow.h>
#include <debugwindows/WatchWindow.h>
#include <disassembly/DisassemblyCodeEdit.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/lists/CorvelListView.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <hostdebug/GCCHostCorvelWindowDebugger.h>
#include <hostdebug/GDBBreakpoint.h>
#include <hostdebug/HostProcessesDialog.h>
#include <toolchain/gcc/hostdebug/GDBMIRecord.h>
#include <toolchain/gcc/hostdebug/GDBMIResult.h>
#include <mainwindow/GCCHostCorvelWindow.h>
#include <mainwindow/MainWindowGlobals.h>
#include <newproject/NewProjectDialog.h>
#include <gui/q3/Q3ListViewItem.h>
#include <disassembly/FileDisassemblyCodeEdit.h>
#include <output/OutputWindow.h>
#include <project/StandardProjectSystem.h>
#include <settings/ObjectFileInformation.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValueList.h>
#include <textlog/tests/TextLogTexts.h>
#include <widget/CodeEdit.h>
#include <EventLoopWait.h>

#include <QSignalSpy>
#include <WindowScreenshot.h>

#include <base/core/FileNameClasses.h>
#include <base/core/HException.h>
#include <base/core/InstallDirectories.h>
#include <base/core/SystemMacros.h>
#include <base/qtx/ErrorRecord.h>
#include <build/log/BuildLog.h>
#include <build/log/BuildLogItem.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/help/HistoryManager.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/packages/PackageSystem.h>
#include <gui/bars/CorvelStatusBar.h>
#include <settings/CorvelXml.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/GCCHostCorvelEnvironmentSettings.h>
#include <settings/StringProvider.h>

#include <functional>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const char solutionText[] = R"(<!DOCTYPE Halvane_Project_File>
<solution Name="greet" target="15" version="2">
  <configuration Name="Common" batch_build_configurations="Debug"/>
  <configuration Name="Debug" gcc_optimization_level="None"/>
  <project Name="Greet">
    <configuration Name="Common" project_type="Executable"/>
    <file file_name="main.c"/>
  </project>
</solution>
)";

const char mainText[] = R"(#include <stdio.h>

static int square(int n)
{
    return n * n;
}

int main(void)
{
    int total = 0;
    for (int i = 1; i <= 3; ++i)
        total += square(i); // @loop
    printf("total %d\n", total); // @print
    fflush(stdout);
    char line[32];
    if (fgets(line, sizeof line, stdin))
        printf("read %s", line);
    return total - 5;
}
)";

QString plain(const QAction *action)
{
    return action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')).trimmed();
}

int lineOf(const char *marker)
{
    const QList<QByteArray> lines = QByteArray(mainText).split('\n');
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(marker))
            return i + 1;
    return 0;
}

} // namespace

class HostDebugJob : public ::testing::Test
{
protected:
    ~HostDebugJob() override
    {
        window.reset();
        builder.reset();
        // The start-up gave the process-wide package system this test's macros, which go with it.
        PackageSystem::instance().setSystemMacros(nullptr);
        // The session may have left the process in the solution's folder, which goes too.
        QDir::setCurrent(QDir::tempPath());
        // The start-up offered its predefined favorites to the process-wide lists; later windows start without.
        for (HistoryManager *list : {browserFavorites, autoAddedFavorites})
            if (list)
                list->clear();
    }

    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("gcc")).isEmpty())
            GTEST_SKIP() << "gdb and gcc are needed";
        ASSERT_TRUE(described);
        QTx::setInstallDirectories(QUENMARK_INSTALL_DIR "/bin/halvane", 1);
        macros.addCorvelMacros(QUENMARK_INSTALL_DIR);
        builder = std::make_unique<GUIBuilder>(&macros);
        ASSERT_TRUE(builder->loadGuiFile(QUENMARK_INSTALL_DIR "/bin/corvel.xml"));
        ASSERT_TRUE(builder->loadKeyboardFile(QUENMARK_INSTALL_DIR "/bin/keyboard.xml"));
        CorvelXml::instance(&macros);
        settings.makeCurrent();
        settings.builtinValue("Environment/Internet/Check Packages")->setValue(QString("No"));
        settings.builtinValue("Environment/Internet/Check Updates")->setValue(false);
        set("Environment/Error Display Mode", "On Status Bar");
        set("Environment/Build/Build Before Debug", "Yes");
        set("Environment/Build/Show Build Before Debug", "No");
        // The default terminal program need not be on the machine: the program runs without one
        // unless a test names a terminal.
        set("Debug Terminal/Debug Terminal Command Line", QString());
        write("greet/greet.duz", solutionText);
        write("greet/main.c", mainText);
        const QStringList words{"-nolsp", "-host"};
        parser.parse(words, 0);
        parser.parse(words, 1);
        state.macros = &macros;
        state.parser = &parser;
        state.templatesPath = projectTemplatesPath(parser);
        window.reset(assembleMainWindow(state));
        host = qobject_cast<GCCHostCorvelWindow *>(window.get());
        ASSERT_NE(host, nullptr);
        host->displayUpdatesEnabled = true;
        host->resize(1280, 860);
        host->show();
        QApplication::setActiveWindow(host);
        host->openSolution(folder.filePath("greet/greet.duz"), true);
        host->updateDebugActions();
        QApplication::processEvents();
    }

    void set(const char *key, const QString &value)
    {
        EnvironmentPropertyValue *setting = settings.builtinValue(QLatin1String(key));
        ASSERT_NE(setting, nullptr) << key;
        setting->setValue(value);
    }
    void write(const char *name, const char *text)
    {
        QDir().mkpath(QFileInfo(folder.filePath(name)).path());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QMenu *menu(QMenu *parent, const QString &title)
    {
        if (parent)
            emit parent->aboutToShow();
        const QList<QAction *> actions = parent ? parent->actions() : host->menuBar()->actions();
        for (QAction *action : actions)
            if (action->menu() && plain(action) == title)
                return action->menu();
        return nullptr;
    }
    // Chooses the entry as a user does: the menu open, the entry made current, Return pressed.
    bool choose(const QString &menuTitle, const QString &text) { return choose(menu(nullptr, menuTitle), text); }
    bool choose(QMenu *in, const QString &text)
    {
        if (!in)
            return false;
        emit in->aboutToShow();
        for (QAction *action : in->actions()) {
            if (plain(action) != text || !action->isEnabled())
                continue;
            in->popup(host->mapToGlobal(QPoint(100, 100)));
            QApplication::processEvents();
            in->setActiveAction(action);
            QTest::keyClick(in, Qt::Key_Return);
            QApplication::processEvents();
            return true;
        }
        return false;
    }
    // The text of the Debug menu's entry that begins so ("Attach" gives the active project's entry).
    QString debugEntry(const QString &start)
    {
        QMenu *debug = menu(nullptr, QStringLiteral("Debug"));
        if (debug)
            emit debug->aboutToShow();
        for (QAction *action : debug ? debug->actions() : QList<QAction *>())
            if (plain(action).startsWith(start))
                return plain(action);
        return QString();
    }
    // Builds the active project as the Build menu does and gives its program.
    QString builtProgram()
    {
        host->buildActiveProject();
        ProjectElement *greet = host->projectSystem()->findProject("Greet");
        const Path program = host->executablePath(greet, host->buildConfiguration());
        return waitUntil([&] { return !host->building && program.exists(); }) ? program.toString() : QString();
    }
    bool waitUntil(const std::function<bool()> &condition, int milliseconds = 60000)
    {
        return waitProcessingEvents(condition, milliseconds);
    }
    // Debug > Go from the menu, up to the stop at main, where the location is taken.
    void goToMain(DebuggerLocation &location)
    {
        ASSERT_TRUE(choose("Debug", "Go"));
        ASSERT_TRUE(waitUntil([this] { return host->mode == 3; })) << host->buildLog->allText().toStdString()
                                                                     << host->corvelStatusBar->message().toStdString();
        ASSERT_TRUE(host->debugger()->frameInfo(host->debugger()->frame(0), location));
        EXPECT_EQ(location.function, "main");
    }
    bool stoppedAt(int line)
    {
        return waitUntil([this, line] {
            SymbolicDebuggerInterface *current = host->debugger();
            DebuggerLocation location;
            return host->mode == 3 && current && current->frameInfo(current->frame(0), location) &&
                   location.line == line;
        });
    }
    // A breakpoint set in the margin at the loop, Debug > Go to start at main and again to reach it.
    void stopAtTheLoop()
    {
        CodeEdit *edit = host->locateTextEditor(Path(folder.filePath("greet/main.c")), 1, lineOf("@loop"));
        ASSERT_NE(edit, nullptr);
        edit->toggleBreakpoint();
        ASSERT_TRUE(choose("Debug", "Go"));
        ASSERT_TRUE(waitUntil([this] { return host->mode == 3; })) << host->corvelStatusBar->message().toStdString();
        ASSERT_TRUE(choose("Debug", "Go"));
        ASSERT_TRUE(stoppedAt(lineOf("@loop")));
    }
    void screenshot(const char *step)
    {
        QApplication::processEvents();
        saveWindowScreenshot(host, QLatin1String(step));
    }

    QTemporaryDir folder;
    SystemMacros macros;
    StringTableProvider strings;
    std::unique_ptr<GUIBuilder> builder;
    const bool described = describeInstalledSettings(strings, macros);
    // One set of settings for the program: the help history keeps its values for good.
    static GCCHostCorvelEnvironmentSettings &sharedSettings()
    {
        static QTemporaryDir user;
        static GCCHostCorvelEnvironmentSettings shared{false, user.path() + "/user", user.path() + "/user/v5", {}};
        return shared;
    }
    GCCHostCorvelEnvironmentSettings &settings = sharedSettings();
    QString errors;
    QTextStream stream{&errors};
    ErrorRecord record{"halvane", stream};
    HalvaneArgParse parser{record};
    StartupState state;
    std::unique_ptr<CorvelWindow> window;
    GCCHostCorvelWindow *host = nullptr;
};

TEST_F(HostDebugJob, AHostProgramIsBuiltDebuggedSteppedAndStopped)
{
    EXPECT_TRUE(host->canDebug());
    EXPECT_EQ(host->activeProjectName(), "Greet");

    // A breakpoint from the editor's margin.
    const Path source(folder.filePath("greet/main.c"));
    CodeEdit *edit = host->locateTextEditor(source, 1, lineOf("@loop"));
    ASSERT_NE(edit, nullptr);
    edit->toggleBreakpoint();
    ASSERT_NE(host->breakpointWindow->findBreakpoint(source, lineOf("@loop")), nullptr);

    // Debug > Go builds the program and stops at main, the initial breakpoint.
    ASSERT_TRUE(choose("Debug", "Go")) << "Debug > Go is enabled";
    ASSERT_TRUE(waitUntil([this] { return host->mode == 3; })) << host->buildLog->allText().toStdString()
                                                                 << host->corvelStatusBar->message().toStdString();
    DebuggerLocation location;
    ASSERT_TRUE(host->debugger()->frameInfo(host->debugger()->frame(0), location));
    EXPECT_EQ(location.function, "main");
    screenshot("host-1-go-stops-at-main");
    // The host toolchain reads the program: its symbols through nm, its code through objdump.
    ProjectElement *greet = host->projectSystem()->findProject("Greet");
    const Path program = host->executablePath(greet, host->buildConfiguration());
    std::unique_ptr<ObjectFileInterface> file(host->createObjectFileInterface(program, true));
    ASSERT_NE(file, nullptr);
    QStringList symbols;
    file->firstSymbol();
    while (SymbolInformation *symbol = file->nextSymbol())
        symbols << symbol->name();
    EXPECT_TRUE(symbols.contains("main")) << symbols.join(' ').toStdString();
    host->deleteObjectFileInterface(file.release());
    std::unique_ptr<FileDisassemblyCodeEdit> listing(host->createDisassemblyEdit(program, nullptr));
    ASSERT_NE(listing, nullptr);
    // The host window's listing is objdump's plain disassembly, without the source between.
    auto *objdump = dynamic_cast<ObjdumpDisassemblyCodeEdit *>(listing.get());
    ASSERT_NE(objdump, nullptr);
    EXPECT_FALSE(objdump->interleaveSource);
    EXPECT_TRUE(listing->generateListing());
    EXPECT_GT(listing->lineCount(), 10);
    listing.reset();
    // GDB's console went to its own page of the output window.
    EXPECT_TRUE(host->outputWindow->pageNames().contains("GDB Console"))
        << host->outputWindow->pageNames().join('|').toStdString();

    // Go again continues to the margin's breakpoint, which the breakpoints window marks.
    ASSERT_TRUE(choose("Debug", "Go"));
    ASSERT_TRUE(stoppedAt(lineOf("@loop"))) << host->corvelStatusBar->message().toStdString();
    BreakpointListItem *row = host->breakpointWindow->findBreakpoint(source, lineOf("@loop"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->hit);
    screenshot("host-2-at-the-breakpoint");

    // The breakpoint taken out, a step over the call goes on in main.
    edit->toggleBreakpoint();
    ASSERT_TRUE(choose("Debug", "Step Over"));
    ASSERT_TRUE(waitUntil([this] { return host->mode == 3; }));
    ASSERT_TRUE(host->debugger()->frameInfo(host->debugger()->frame(0), location))
        << host->corvelStatusBar->message().toStdString();
    EXPECT_EQ(location.function, "main");
    screenshot("host-3-after-a-step");

    // The program's output brings the debug terminal up; what is typed there is its input; it
    // ends, and so does the session.
    const auto shown = [this] { return texts(*host->terminal()).join('\n'); };
    ASSERT_TRUE(choose("Debug", "Go"));
    ASSERT_TRUE(waitUntil([&] { return shown().contains("total 14"); })) << shown().toStdString();
    EXPECT_TRUE(host->terminalWindow()->isVisible());
    // Put away by the user, later output of the session leaves it so.
    host->hideWindow(host->terminalWindow());
    host->terminal()->setFocus();
    QTest::keyClicks(host->terminal(), "hi");
    QTest::keyClick(host->terminal(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return shown().contains("read hi"); })) << shown().toStdString();
    EXPECT_FALSE(host->terminalWindow()->isVisible());
    ASSERT_TRUE(waitUntil([this] { return host->mode == 0; }));
    EXPECT_EQ(host->corvelStatusBar->currentMessage().toStdString(), "") << "the end of the program says nothing";
    screenshot("host-4-program-output");

    // Stop from the menu ends a session that is still stopped.
    ASSERT_TRUE(choose("Debug", "Go"));
    ASSERT_TRUE(waitUntil([this] { return host->mode == 3; }));
    ASSERT_TRUE(choose("Debug", "Stop"));
    EXPECT_EQ(host->mode, 0);
    EXPECT_FALSE(host->gdbDebugger()->sessionRunning());
    screenshot("host-5-stopped");

    // The main window's own end of a session, after an error, ends GDB's too: the windows hear of
    // it once, and the error's caller, not the end, says what went wrong.
    ASSERT_TRUE(choose("Debug", "Go"));
    ASSERT_TRUE(waitUntil([this] { return host->mode == 3; }));
    host->showMessage(QStringLiteral("before the end"));
    QSignalSpy stopping(host, SIGNAL(stoppingDebugger()));
    static_cast<CorvelWindow *>(host)->endDebugging(true);
    EXPECT_EQ(stopping.count(), 1);
    EXPECT_EQ(host->mode, 0);
    EXPECT_FALSE(host->gdbDebugger()->sessionRunning());
    EXPECT_EQ(host->corvelStatusBar->currentMessage(), "before the end");
}

// The program's terminal is the host terminal window at the bottom, focused by Ctrl+Alt+D, whose
// context menu holds the terminal's own entries.
TEST_F(HostDebugJob, TheDebugTerminalIsTheHostTerminalWindow)
{
    HostTerminalWindow *terminal = host->terminalWindow();
    ASSERT_NE(terminal, nullptr);
    EXPECT_EQ(terminal->objectName(), "DebugTerminalWindow");
    EXPECT_EQ(terminal->dockWindowName(), "DebugTerminalWindow");
    // Scripts see a dock window: the terminal window adds no class of its own to them.
    EXPECT_STREQ(terminal->metaObject()->className(), "CorvelDockWindow");
    EXPECT_EQ(terminal->windowTitle().remove('&'), "Debug Terminal");
    const QIcon *icon = iconPixmap(QStringLiteral("DebugTerminal"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(terminal->windowIcon().pixmap(16, 16).toImage(), icon->pixmap(16, 16).toImage());
    EXPECT_EQ(terminal->terminalWidget(), host->terminal());
    EXPECT_EQ(terminal->focusProxy(), host->terminal());
    EXPECT_EQ(terminal->defaultDockSite("Debug"), "*DockBottom");
    EXPECT_EQ(terminal->defaultDockSite("Standard"), "DockBottom");
    ASSERT_NE(terminal->focusAction(), nullptr);
    EXPECT_EQ(terminal->focusAction()->accel(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    QMenu own;
    host->terminal()->populateContextMenu(&own);
    QStringList expected;
    QList<QList<QKeySequence>> keys;
    for (QAction *action : own.actions()) {
        expected << action->text();
        keys << action->shortcuts();
    }
    QStringList shown;
    QTimer::singleShot(0, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions())
                shown << action->text();
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), terminal->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(terminal, &event);
    EXPECT_FALSE(expected.isEmpty());
    // The widget layer's popup adds its own entry after them.
    EXPECT_EQ(shown.mid(0, expected.size()), expected);
    // The entries are the main window's commands (copy, paste, select all): the menu leaves their keys.
    QList<QList<QKeySequence>> keysAfter;
    for (QAction *action : own.actions())
        keysAfter << action->shortcuts();
    EXPECT_EQ(keysAfter, keys);
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [](const auto &k) { return !k.isEmpty(); }));
}

// The IDE's debugger windows show what GDB gives at a stop of the host program.
TEST_F(HostDebugJob, TheDebuggerWindowsShowTheHostProgramAtAStop)
{
    const Path source(folder.filePath("greet/main.c"));
    stopAtTheLoop();
    if (HasFatalFailure())
        return;
    GCCHostCorvelWindowDebugger *gdb = host->gdbDebugger();
    const auto gdbValue = [gdb](const QString &expression) {
        GDBMIResult reply;
        gdb->sendCommand("-data-evaluate-expression " + encodeCString(expression), &reply);
        return reply.string("value");
    };
    // What a window shows: its rows, or what it exports where it is no plain list.
    const auto textOf = [](DisplayWindow *window) { return (window->listLines() + window->exportLines()).join('\n'); };
    const auto shows = [this, textOf](DisplayWindow *window, const QString &text) {
        host->showWindow(window);
        return waitUntil([&] {
            window->refresh();
            return textOf(window).contains(text);
        }, 10000);
    };

    // Call stack, locals and a watch.
    ASSERT_NE(host->callsWindow, nullptr);
    EXPECT_TRUE(shows(host->callsWindow, "main")) << textOf(host->callsWindow).toStdString();
    ASSERT_NE(host->localsWindow, nullptr);
    EXPECT_TRUE(shows(host->localsWindow, "total")) << textOf(host->localsWindow).toStdString();
    const QString locals = textOf(host->localsWindow);
    EXPECT_TRUE(locals.contains("i") && locals.contains(gdbValue("i"))) << locals.toStdString();
    WatchWindow *watch = host->watchWindows[0];
    ASSERT_NE(watch, nullptr);
    watch->addWatch(source, lineOf("@loop"), "i * 100 + 7");
    // The watch window shows integers in hexadecimal.
    const QString watched = QString::asprintf("0x%08llx", gdbValue("i * 100 + 7").toULongLong());
    EXPECT_TRUE(shows(watch, watched)) << textOf(watch).toStdString();

    // The threads window lists GDB's threads: the program's one thread, stopped in main.
    ASSERT_NE(host->threadsWindow, nullptr);
    EXPECT_TRUE(shows(host->threadsWindow, "stopped")) << textOf(host->threadsWindow).toStdString();
    EXPECT_TRUE(textOf(host->threadsWindow).contains("main"));

    // The registers window lists GDB's registers with GDB's values.
    const QList<RegistersWindow *> registers = host->findChildren<RegistersWindow *>();
    ASSERT_FALSE(registers.isEmpty());
    EXPECT_TRUE(shows(registers.first(), "rip")) << textOf(registers.first()).toStdString();

    // A memory window at the variable shows its bytes as GDB holds them.
    MemoryWindow *memory = host->memoryWindows[0];
    ASSERT_NE(memory, nullptr);
    host->showWindow(memory);
    memory->locate("total", "int", QString());
    const quint64 total = gdbValue("total").toULongLong();
    ASSERT_TRUE(waitUntil([&] {
        static_cast<DisplayWindow *>(memory)->refresh();
        return memory->view()->unitCount() > 0 &&
               (memory->view()->displayEntry(0).value == total || memory->view()->displayEntry(0).value == (total & 0xff));
    }, 10000)) << textOf(memory).toStdString();

    // The disassembly window lists GDB's instructions of main at main's address.
    ASSERT_NE(host->disassemblyWindow, nullptr);
    host->showWindow(host->disassemblyWindow);
    DisassemblyCodeEdit *view = host->disassemblyWindow->view();
    DebuggerLocation here;
    ASSERT_TRUE(gdb->frameInfo(gdb->frame(0), here));
    host->showDisassemblyAt(here.pc, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isListingStale() && view->lineCount() > 1; }, 10000));
    bool listed = false;
    for (int line = 0; line < view->lineCount() && !listed; ++line)
        listed = view->lineAddress(line) == qint64(here.pc);
    EXPECT_TRUE(listed);
    // GDB's listing is its instructions alone, also with "Disassembly Show Source" on.
    const QString showSource = settings.builtinValue("Environment/Debugger/Disassembly Show Source")->value();
    const QString before = view->bufferText();
    set("Environment/Debugger/Disassembly Show Source", "Yes");
    QTest::qWait(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isListingStale() && view->lineCount() > 1; }, 10000));
    EXPECT_EQ(view->bufferText().toStdString(), before.toStdString());
    EXPECT_FALSE(view->bufferText().contains("@loop"));
    screenshot("host-debugger-windows");
    set("Environment/Debugger/Disassembly Show Source", showSource);
    ASSERT_TRUE(choose("Debug", "Stop"));
}

// A breakpoint set in a running session of a position-independent program sits above 4 GiB: the
// breakpoints window shows and finds it at GDB's address.
TEST_F(HostDebugJob, ABreakpointShowsAndIsFoundAtGdbsFullAddress)
{
    const Path source(folder.filePath("greet/main.c"));
    DebuggerLocation location;
    ASSERT_NO_FATAL_FAILURE(goToMain(location));
    CodeEdit *edit = host->locateTextEditor(source, 1, lineOf("@print"));
    ASSERT_NE(edit, nullptr);
    edit->toggleBreakpoint();
    BreakpointListItem *row = host->breakpointWindow->findBreakpoint(source, lineOf("@print"));
    ASSERT_NE(row, nullptr);
    auto *placed = dynamic_cast<GDBBreakpoint *>(row->currentDebuggerBreakpoint(host->debugger()));
    ASSERT_NE(placed, nullptr);

    GDBMIResult table;
    ASSERT_EQ(host->gdbDebugger()->sendCommand(QStringLiteral("-break-list"), &table), "done");
    uint64_t address = 0;
    for (GDBMIResult *bkpt : table.findAll(QStringLiteral("BreakpointTable.body.bkpt")))
        if (bkpt->string(QStringLiteral("number")) == placed->number())
            address = bkpt->string(QStringLiteral("addr")).toULongLong(nullptr, 16);
    if (address <= 0xFFFFFFFFu)
        GTEST_SKIP() << "the host's gcc does not build position-independent programs";

    QString shown;
    const std::unique_ptr<PropertyValueList> values = host->breakpointWindow->breakpointPropertyValues(row);
    for (PropertyValue *value : *values)
        if (value->propertyClass()->name() == "currentaddress")
            shown = value->value();
    EXPECT_EQ(shown.toStdString(), "0x" + QString::number(address, 16).toStdString());
    EXPECT_EQ(host->breakpointWindow->findBreakpointAtAddress(address), row);
    bool trace = true;
    EXPECT_NE(host->breakpointWindow->addressBreakpointState(address, trace), 0) << "the disassembly's mark";
    ASSERT_TRUE(choose("Debug", "Stop"));
}

// A crash stops the program where it happened, as any other stop does: the location is shown and
// the status bar says nothing of it.
TEST_F(HostDebugJob, ACrashStopsTheProgramAtTheFaultingLine)
{
    write("greet/main.c", "int main(void)\n{\n    volatile int *nowhere = 0;\n    *nowhere = 1;\n    return 0;\n}\n");
    DebuggerLocation location;
    ASSERT_NO_FATAL_FAILURE(goToMain(location));
    ASSERT_TRUE(choose("Debug", "Go"));
    ASSERT_TRUE(stoppedAt(4)) << host->corvelStatusBar->message().toStdString();
    EXPECT_EQ(host->gdbDebugger()->stopSignal(), "SIGSEGV");
    EXPECT_EQ(host->corvelStatusBar->currentMessage().toStdString(), "");
    ASSERT_TRUE(choose("Debug", "Stop"));
}

// A GDB that is missing, or that stops answering, is said in the status bar; the IDE stays usable.
TEST_F(HostDebugJob, AMissingOrSilentGdbIsReportedAndTheIdeGoesOn)
{
    StandardProjectSystem *system = host->projectSystem();
    ProjectElement *greet = system->findProject("Greet");
    PropertyClass *gdb = system->findPropertyClass("gdb_executable");
    ASSERT_TRUE(greet && gdb);
    system->setElementPropertyValue(greet, gdb, "Common", folder.filePath("no-gdb-here"));
    ASSERT_TRUE(choose("Debug", "Go"));
    ASSERT_TRUE(waitUntil([this] { return host->corvelStatusBar->message().contains("cannot start gdb"); }))
        << host->corvelStatusBar->message().toStdString();
    EXPECT_EQ(host->mode, 0);

    write("silent-gdb", "#!/bin/sh\nwhile read line; do case \"$line\" in -exec-run) ;; *) echo '^done';; esac; done\n");
    QFile::setPermissions(folder.filePath("silent-gdb"), QFile::permissions(folder.filePath("silent-gdb")) | QFileDevice::ExeOwner);
    system->setElementPropertyValue(greet, gdb, "Common", folder.filePath("silent-gdb"));
    host->gdbDebugger()->replyTimeout = 300;
    ASSERT_TRUE(choose("Debug", "Go"));
    const QString said = "-exec-run failed (GDB did not answer within 0.3 seconds: debugging ended)";
    ASSERT_TRUE(waitUntil([&] { return host->corvelStatusBar->message() == said; }))
        << host->corvelStatusBar->message().toStdString();
    EXPECT_EQ(host->mode, 0);
    EXPECT_FALSE(host->gdbDebugger()->sessionRunning());
    screenshot("host-silent-gdb");
}

// Debug > Attach from the menu: the processes dialog the attach opens lists the waiting program, a
// choice there attaches GDB to it, a break stops it in main's call of fgets, and Stop detaches: the
// program goes on and reads its input.
TEST_F(HostDebugJob, AttachFromTheDebugMenuStopsAWaitingProgramAndStopLeavesItRunning)
{
    const QString program = builtProgram();
    ASSERT_FALSE(program.isEmpty()) << host->buildLog->allText().toStdString();
    QProcess child;
    child.start(program, QStringList());
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(waitUntil([&] { return child.bytesAvailable() > 0 || child.waitForReadyRead(10); }, 10000));
    const QString id = QString::number(child.processId());

    // The dialog runs modally inside the menu's command: it is answered from the event loop, and a
    // dialog still open at the deadline is closed so that the test ends either way.
    QString title;
    bool listed = false;
    QElapsedTimer deadline;
    deadline.start();
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<HostProcessesDialog *>(modal);
        if (!dialog) {
            if (modal && deadline.elapsed() > 30000)
                modal->close();
            return;
        }
        answer.stop();
        title = dialog->windowTitle();
        QTableWidget *table = dialog->table();
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == id && !table->isRowHidden(row)) {
                listed = true;
                table->selectRow(row);
            }
        if (listed)
            QTest::mouseClick(dialog->attachButtonWidget(), Qt::LeftButton);
        else
            dialog->reject();
    });
    answer.start(20);
    const QString attach = debugEntry(QStringLiteral("Attach"));
    ASSERT_FALSE(attach.isEmpty());
    ASSERT_TRUE(choose("Debug", attach)) << attach.toStdString();
    ASSERT_TRUE(waitUntil([&] { return !answer.isActive(); }, 30000));
    EXPECT_EQ(title, "Attach");
    ASSERT_TRUE(listed) << "the dialog, filtered by the program's name, lists the child " << id.toStdString();
    ASSERT_TRUE(waitUntil([this] { return host->mode == 2; }, 30000)) << host->corvelStatusBar->message().toStdString();

    // The program waits inside the C library, whose sources are not installed: the IDE asks where
    // they are, and the user says to stop looking.
    QStringList asked;
    host->askLocateSource = [&](const QString &caption, const QString &) {
        asked << caption;
        return QString();
    };
    host->askIgnoreSource = [](const QString &) { return true; };
    ASSERT_TRUE(choose("Debug", "Break"));
    ASSERT_TRUE(waitUntil([this] { return host->mode == 3; }, 30000));
    EXPECT_LE(asked.size(), 1) << asked.join('|').toStdString();
    bool inMain = false;
    SymbolicDebuggerInterface *current = host->debugger();
    for (int i = 0; current && i < current->frameCount(); ++i) {
        DebuggerLocation location;
        inMain = inMain || (current->frameInfo(current->frame(i), location) && location.function == "main");
    }
    EXPECT_TRUE(inMain);
    screenshot("host-attached");

    ASSERT_TRUE(choose("Debug", "Stop"));
    EXPECT_EQ(host->mode, 0);
    child.readAll();
    child.write("after\n");
    ASSERT_TRUE(child.waitForFinished(20000)) << "the detached program goes on";
    EXPECT_TRUE(child.readAll().contains("read after"));
    EXPECT_EQ(child.exitCode(), 9);
}

// The session reads the project: every word of the program's command arguments, the first too
// (a run without the debugger drops it), and SSH only for the protocol that says so.
TEST_F(HostDebugJob, TheSessionOptionsComeFromTheProject)
{
    StandardProjectSystem *system = host->projectSystem();
    ProjectElement *greet = system->findProject("Greet");
    ProjectElement *common = StandardProjectSystem::configurationElement(greet, QStringLiteral("Common"));
    ASSERT_NE(common, nullptr);
    StandardProjectSystem::setAttribute(common, QStringLiteral("debug_command_arguments"),
                                        QStringLiteral("$(ProjectName) one \"two words\""));
    const std::pair<const char *, bool> protocols[] = {{"SSH + GDB Server", true}, {"GDB Server", false}, {"ssh", false}};
    for (const auto &[protocol, ssh] : protocols) {
        StandardProjectSystem::setAttribute(common, QStringLiteral("remote_protocol"), QLatin1String(protocol));
        const GDBSessionOptions options =
            host->gdbDebugger()->sessionOptions(system, greet, host->buildConfiguration());
        EXPECT_EQ(options.sshProtocol, ssh) << protocol;
        EXPECT_EQ(options.programArguments, QStringList({"Greet", "one", "two words"}));
    }
}

// GDB itself holds the words the program gets: with the installed "$(ProjectName)$(EXE)" the
// project's name, quoted, as its one argument, and a value of two words both of them.
TEST_F(HostDebugJob, GoGivesTheProgramEveryWordOfItsCommandArguments)
{
    ProjectElement *greet = host->projectSystem()->findProject("Greet");
    ProjectElement *common = StandardProjectSystem::configurationElement(greet, QStringLiteral("Common"));
    ASSERT_NE(common, nullptr);
    ASSERT_EQ(host->projectSystem()->findPropertyClass("debug_command_arguments")->defaultValue(),
              "$(ProjectName)$(EXE)");
    const struct
    {
        const char *property; // null: the installed default
        const char *gdbArguments;
    } cases[] = {{nullptr, "\"Greet\""}, {"first \"second word\"", "\"first\" \"second word\""}};
    for (const auto &c : cases) {
        if (c.property)
            StandardProjectSystem::setAttribute(common, QStringLiteral("debug_command_arguments"),
                                                QLatin1String(c.property));
        DebuggerLocation location;
        goToMain(location);
        GDBMIResult shown;
        ASSERT_EQ(host->gdbDebugger()->sendCommand(QStringLiteral("-gdb-show args"), &shown), "done");
        EXPECT_EQ(shown.string("value"), c.gdbArguments) << (c.property ? c.property : "default");
        ASSERT_TRUE(choose("Debug", "Stop"));
        ASSERT_TRUE(waitUntil([this] { return host->mode == 0; }));
    }
}

// Start Without Debugging runs the program inside the terminal that the setting names when the
// project asks for a terminal, with the program and its arguments after the terminal's own words;
// a terminal that cannot start says which setting to look at.
TEST_F(HostDebugJob, StartWithoutDebuggingRunsTheProgramInTheConfiguredTerminal)
{
    const QString program = builtProgram();
    ASSERT_FALSE(program.isEmpty()) << host->buildLog->allText().toStdString();
    // The "terminal" writes down its arguments and where it ran, the whole record at once.
    const QString record = folder.filePath("terminal.sh.txt");
    const QString terminal = folder.filePath("terminal.sh");
    write("terminal.sh", "#!/bin/sh\n{ pwd; for word in \"$@\"; do echo \"$word\"; done; } > \"$0.part\"\n"
                         "mv \"$0.part\" \"$0.txt\"\n");
    QFile::setPermissions(terminal, QFile::permissions(terminal) | QFileDevice::ExeOwner);
    StandardProjectSystem *system = host->projectSystem();
    ProjectElement *greet = system->findProject("Greet");
    ProjectElement *common = StandardProjectSystem::configurationElement(greet, QStringLiteral("Common"));
    ASSERT_NE(common, nullptr);
    const auto property = [&](const char *name, const QString &value) {
        StandardProjectSystem::setAttribute(common, QLatin1String(name), value);
    };
    property("debug_command_arguments", "$(ProjectName) one \"two words\"");
    property("debug_working_directory", folder.path());
    const QString run = debugEntry(QStringLiteral("Execute"));
    ASSERT_FALSE(run.isEmpty());

    // No terminal named, or none asked for: a plain run, the script untouched.
    const struct
    {
        const char *runInTerminal;
        QString commandLine;
        bool inTerminal;
    } cases[] = {{"Yes", QString(), false},
                 {"No", "\"" + terminal + "\" -title Greet", false},
                 {"Yes", "\"" + terminal + "\" -title Greet", true}};
    for (const auto &c : cases) {
        QFile::remove(record);
        property("debug_run_in_terminal", QLatin1String(c.runInTerminal));
        set("Debug Terminal/Debug Terminal Command Line", c.commandLine);
        ASSERT_TRUE(choose("Debug", run));
        EXPECT_EQ(waitUntil([&] { return QFile::exists(record); }, c.inTerminal ? 20000 : 2000), c.inTerminal)
            << c.runInTerminal << " " << c.commandLine.toStdString();
    }
    QFile written(record);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList words = QString::fromUtf8(written.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(words.join('|').toStdString(),
              QStringList({QDir(folder.path()).canonicalPath(), "-title", "Greet", program, "one", "two words"})
                  .join('|')
                  .toStdString());

    // A terminal program that is not there, or that cannot start, fails the run after the build
    // with the setting to look at (the IDE's main loop shows it).
    write("broken-terminal", "\x7f" "ELF not a program");
    const QString broken = folder.filePath("broken-terminal");
    QFile::setPermissions(broken, QFile::permissions(broken) | QFileDevice::ExeOwner);
    property("debug_run_in_terminal", QStringLiteral("Yes"));
    for (const QString &failing : {folder.filePath("no-such-terminal"), broken}) {
        set("Debug Terminal/Debug Terminal Command Line", failing + " -e");
        host->debugTarget = greet;
        host->afterBuildAction = 32;
        host->lastBuildResult = 0;
        try {
            host->doDebug();
            ADD_FAILURE() << failing.toStdString() << " is reported";
        } catch (const HException &error) {
            EXPECT_EQ(error.message, ("Cannot start terminal '" + failing +
                                      "'. Check 'Debug > Debug Terminal Command Line' environment option.")
                                         .toStdString());
        }
    }
    set("Debug Terminal/Debug Terminal Command Line", QString());
}

// The terminal setting as installed names a program most machines lack: Go then runs the program in
// the IDE's own Debug Terminal, where it stops at main and writes, and the build log says so once.
TEST_F(HostDebugJob, GoWithTheInstalledTerminalSettingAndNoSuchTerminalUsesTheDebugTerminal)
{
    EnvironmentPropertyValue *terminal = settings.builtinValue("Debug Terminal/Debug Terminal Command Line");
    ASSERT_NE(terminal, nullptr);
    terminal->reset();
    const QString program = splitCommandLine(terminal->value()).value(0);
    ASSERT_FALSE(program.isEmpty());
    const QByteArray keptPath = qgetenv("PATH");
    struct Restore
    {
        QByteArray path;
        EnvironmentPropertyValue *terminal;
        ~Restore()
        {
            qputenv("PATH", path);
            terminal->setValue(QString());
        }
    } restore{keptPath, terminal};
    QStringList path;
    for (const QString &dir : QString::fromLocal8Bit(keptPath).split(':'))
        if (!QFileInfo(QDir(dir).filePath(program)).isExecutable())
            path << dir;
    qputenv("PATH", path.join(':').toLocal8Bit());
    ASSERT_TRUE(QStandardPaths::findExecutable(program).isEmpty());
    if (QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty())
        GTEST_SKIP() << "gdb lives beside " << program.toStdString();

    const QString notice = "Terminal program '" + program + "' not found: the program runs in the Debug Terminal.";
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // What the second session adds to the log is all the log then holds.
        host->buildLog->clear();
        DebuggerLocation location;
        ASSERT_NO_FATAL_FAILURE(goToMain(location));
        EXPECT_EQ(host->buildLog->allText().count(notice), run == 0 ? 1 : 0) << host->buildLog->allText().toStdString();
        if (run == 0) {
            screenshot("stopped-at-main");
            ASSERT_TRUE(choose("Debug", "Go"));
            const auto shown = [this] { return texts(*host->terminal()).join('\n'); };
            EXPECT_TRUE(waitUntil([&] { return shown().contains("total 14"); })) << shown().toStdString();
        }
        ASSERT_TRUE(choose("Debug", "Stop"));
        ASSERT_TRUE(waitUntil([this] { return host->mode == 0; }));
    }
}

// The start-up completion point stops the program only for the IDE: it goes on unseen and goes,
// and the initial breakpoint at main goes once it stopped the program. When both are the same
// place, the one breakpoint is the initial breakpoint: the program stays stopped there.
TEST_F(HostDebugJob, StartUpBreakpointsStopOnceAndGo)
{
    const Path source(folder.filePath("greet/main.c"));
    CodeEdit *edit = host->locateTextEditor(source, 1, lineOf("@print"));
    ASSERT_NE(edit, nullptr);
    edit->toggleBreakpoint();
    ProjectElement *common = StandardProjectSystem::configurationElement(
        host->projectSystem()->findProject("Greet"), QStringLiteral("Common"));
    ASSERT_NE(common, nullptr);
    const auto gdbBreakpoints = [this] {
        GDBMIResult list;
        host->gdbDebugger()->sendCommand("-break-list", &list);
        return list.findAll("BreakpointTable.body.*").size();
    };
    const auto function = [this] {
        DebuggerLocation location;
        SymbolicDebuggerInterface *current = host->debugger();
        return current && current->frameInfo(current->frame(0), location) ? location.function : QString();
    };

    StandardProjectSystem::setAttribute(common, "debug_startup_completion_point", "square");
    ASSERT_TRUE(choose("Debug", "Go"));
    ASSERT_TRUE(waitUntil([this] { return host->mode == 3; })) << host->corvelStatusBar->message().toStdString();
    EXPECT_EQ(function(), "main");
    EXPECT_EQ(gdbBreakpoints(), 2) << "the margin's and the completion point's; main's went";
    ASSERT_TRUE(choose("Debug", "Go"));
    ASSERT_TRUE(stoppedAt(lineOf("@print"))) << "square's stop went on unseen: " << function().toStdString();
    EXPECT_EQ(gdbBreakpoints(), 1);
    ASSERT_TRUE(choose("Debug", "Stop"));

    StandardProjectSystem::setAttribute(common, "debug_startup_completion_point", "main");
    ASSERT_TRUE(choose("Debug", "Go"));
    ASSERT_TRUE(waitUntil([this] { return host->mode == 3; })) << host->corvelStatusBar->message().toStdString();
    EXPECT_EQ(function(), "main");
    EXPECT_EQ(gdbBreakpoints(), 1) << "main's one breakpoint served both and went";
    ASSERT_TRUE(choose("Debug", "Stop"));
    StandardProjectSystem::setAttribute(common, "debug_startup_completion_point", "");
}

// The threads window lists both threads of a program stopped in its worker; Return on the main
// thread's row makes GDB select it, and the call stack shows that thread's frames down to main.
TEST_F(HostDebugJob, ChoosingAThreadInTheThreadsWindowShowsItsCallStack)
{
    const char threadsText[] = R"(#include <pthread.h>
#include <stdio.h>

static void *worker(void *argument)
{
    int *value = argument;
    *value += 1; // @worker
    return 0;
}

int main(void)
{
    int value = 41;
    pthread_t thread;
    pthread_create(&thread, 0, worker, &value);
    pthread_join(thread, 0);
    printf("value %d\n", value);
    return 0;
}
)";
    write("greet/main.c", threadsText);
    // The main thread waits inside the C library, whose sources are not installed: the user says
    // to stop looking for them.
    host->askLocateSource = [](const QString &, const QString &) { return QString(); };
    host->askIgnoreSource = [](const QString &) { return true; };
    int workerLine = 0;
    const QList<QByteArray> lines = QByteArray(threadsText).split('\n');
    for (int i = 0; i < lines.size() && !workerLine; ++i)
        workerLine = lines[i].contains("@worker") ? i + 1 : 0;
    CodeEdit *edit = host->locateTextEditor(Path(folder.filePath("greet/main.c")), 1, workerLine);
    ASSERT_NE(edit, nullptr);
    edit->toggleBreakpoint();
    ASSERT_TRUE(choose("Debug", "Go"));
    ASSERT_TRUE(waitUntil([this] { return host->mode == 3; })) << host->corvelStatusBar->message().toStdString();
    ASSERT_TRUE(choose("Debug", "Go"));
    ASSERT_TRUE(stoppedAt(workerLine)) << host->corvelStatusBar->message().toStdString();

    ThreadsWindow *threads = host->threadsWindow;
    ASSERT_NE(threads, nullptr);
    host->showWindow(threads);
    ASSERT_TRUE(waitUntil([&] {
        threads->refresh();
        return threads->listView()->childCount() == 2;
    }, 10000)) << threads->listLines().join('\n').toStdString();
    const auto framesHold = [this](const char *function) {
        SymbolicDebuggerInterface *current = host->debugger();
        for (int i = 0; current && i < current->frameCount(); ++i) {
            DebuggerLocation location;
            if (current->frameInfo(current->frame(i), location) && location.function == function)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(framesHold("worker"));
    EXPECT_FALSE(framesHold("main"));
    // The first row is GDB's thread 1, the program's main thread.
    Q3ListViewItem *first = threads->listView()->firstChild();
    ASSERT_NE(first, nullptr);
    threads->listView()->setCurrentItem(first);
    threads->listView()->setFocus();
    QTest::keyClick(threads->listView(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return framesHold("main"); }, 10000));
    EXPECT_FALSE(framesHold("worker"));
    EXPECT_TRUE(waitUntil([&] {
        host->callsWindow->refresh();
        return host->callsWindow->listLines().join('\n').contains("main");
    }, 10000)) << host->callsWindow->listLines().join('\n').toStdString();
    screenshot("host-threads-switched");
    ASSERT_TRUE(choose("Debug", "Stop"));
}

// A debug start puts the trace window's page back at the end of the trace once the start-up
// breakpoints are set. Shown at the stop from Debug > Debug Windows > Execution Trace, the window
// says that GDB records no trace, and its switches change nothing but the window's own choice.
TEST_F(HostDebugJob, TheExecutionTraceWindowStartsWithTheSessionAndSaysGdbRecordsNoTrace)
{
    auto *trace = dynamic_cast<TraceWindow *>(host->sessionObjects.value(QStringLiteral("TraceWindow")));
    ASSERT_NE(trace, nullptr);

    // The session had the trace switched off, and the page of an earlier look: a start typed in,
    // the slider away from the end.
    QDomDocument session;
    QDomElement saved = session.createElement(QStringLiteral("TraceWindow"));
    QDomElement off = session.createElement(QStringLiteral("Trace"));
    off.setAttribute(QStringLiteral("enabled"), QStringLiteral("No"));
    saved.appendChild(off);
    trace->restoreSession(session, saved, QString());
    ASSERT_FALSE(trace->isTraceEnabled());
    trace->startField()->setText(QStringLiteral("5"));
    QTest::keyClick(trace->startField(), Qt::Key_Return);
    {
        const QSignalBlocker quiet(trace->slider());
        trace->slider()->setValue(40);
    }
    ASSERT_TRUE(choose("Debug", "Go"));
    ASSERT_TRUE(waitUntil([this] { return host->mode == 3; })) << host->corvelStatusBar->message().toStdString();
    EXPECT_EQ(trace->startField()->text(), "-1000");
    EXPECT_EQ(trace->slider()->value(), 100);
    // Shown at the stop, it reads the debugger.
    EXPECT_FALSE(trace->isVisible());
    ASSERT_TRUE(choose(menu(menu(nullptr, QStringLiteral("Debug")), QStringLiteral("Debug Windows")),
                       QStringLiteral("Execution Trace")));
    ASSERT_TRUE(waitUntil([&] { return trace->isVisible(); }, 5000));
    EXPECT_TRUE(waitUntil([&] { return trace->listView()->overlayText() == "Trace disabled"; }, 10000))
        << trace->listView()->overlayText().toStdString();
    EXPECT_EQ(trace->listView()->childCount(), 0);
    screenshot("host-trace-window");

    // "Enabled" is not checked; choosing it turns only the window's choice on, and "Reset" shows
    // the same again.
    CorvelPopupMenu popup(nullptr, "display-popup");
    trace->contextMenuHook(&popup);
    QAction *enabled = nullptr, *reset = nullptr;
    for (QAction *action : popup.actions()) {
        if (action->text() == "Enabled")
            enabled = action;
        if (action->text() == "Reset")
            reset = action;
    }
    ASSERT_TRUE(enabled && reset);
    EXPECT_TRUE(enabled->isCheckable());
    EXPECT_FALSE(enabled->isChecked());
    enabled->trigger();
    EXPECT_TRUE(trace->isTraceEnabled());
    reset->trigger();
    EXPECT_EQ(trace->listView()->overlayText(), "Trace disabled");
    EXPECT_EQ(host->mode, 3);
    ASSERT_TRUE(choose("Debug", "Stop"));
    EXPECT_EQ(trace->listView()->childCount(), 0);
}

// "Initial Breakpoint Set Option": "Never" sets none, "Only With No Breakpoints Set" none while the
// user has one; the program then stops at the user's breakpoint, or runs on to wait for input.
TEST_F(HostDebugJob, TheInitialBreakpointIsSetAsItsOptionSays)
{
    const Path source(folder.filePath("greet/main.c"));
    ProjectElement *common = StandardProjectSystem::configurationElement(
        host->projectSystem()->findProject("Greet"), QStringLiteral("Common"));
    ASSERT_NE(common, nullptr);
    const struct
    {
        const char *option;
        bool userBreakpoint;
        int stopLine; // 0: main's first line, -1: no stop
    } cases[] = {{"Only With No Breakpoints Set", true, lineOf("@print")},
                 {"Only With No Breakpoints Set", false, 0},
                 {"Never", true, lineOf("@print")},
                 {"Never", false, -1},
                 {"Always", true, 0}};
    bool marked = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.option) + (c.userBreakpoint ? " with" : " without") + " a user breakpoint");
        if (marked != c.userBreakpoint) {
            // A stop moved the caret: the margin's line is found again.
            CodeEdit *edit = host->locateTextEditor(source, 1, lineOf("@print"));
            ASSERT_NE(edit, nullptr);
            edit->toggleBreakpoint();
            marked = c.userBreakpoint;
        }
        StandardProjectSystem::setAttribute(common, "debug_initial_breakpoint_set_option", QLatin1String(c.option));
        ASSERT_TRUE(choose("Debug", "Go"));
        if (c.stopLine < 0) {
            const auto shown = [this] { return texts(*host->terminal()).join('\n'); };
            EXPECT_TRUE(waitUntil([&] { return shown().contains("total 14"); })) << shown().toStdString();
            EXPECT_EQ(host->mode, 2);
        } else if (c.stopLine > 0) {
            EXPECT_TRUE(stoppedAt(c.stopLine)) << host->corvelStatusBar->message().toStdString();
        } else {
            ASSERT_TRUE(waitUntil([this] { return host->mode == 3; }));
            DebuggerLocation location;
            ASSERT_TRUE(host->debugger()->frameInfo(host->debugger()->frame(0), location));
            EXPECT_EQ(location.function, "main");
            EXPECT_LT(location.line, lineOf("@loop"));
        }
        ASSERT_TRUE(choose("Debug", "Stop"));
        ASSERT_EQ(host->mode, 0);
    }
}

// The program's terminal is copied into "debug_terminal_log_file"; a log that cannot be opened is
// said and the session goes on; an empty name writes no log and says nothing.
TEST_F(HostDebugJob, TheDebugTerminalIsLoggedWhereTheProjectSays)
{
    ProjectElement *common = StandardProjectSystem::configurationElement(
        host->projectSystem()->findProject("Greet"), QStringLiteral("Common"));
    ASSERT_NE(common, nullptr);
    StandardProjectSystem::setAttribute(common, "debug_initial_breakpoint_set_option", "Never");
    const auto shown = [this] { return texts(*host->terminal()).join('\n'); };
    const QString log = folder.filePath("terminal.log");
    const QString unwritable = folder.filePath("no-such-folder/terminal.log");
    const struct
    {
        QString file;
        bool said;
    } cases[] = {{log, false}, {unwritable, true}, {QString(), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        host->terminal()->clear();
        host->corvelStatusBar->removeMessage();
        StandardProjectSystem::setAttribute(common, "debug_terminal_log_file", c.file);
        ASSERT_TRUE(choose("Debug", "Go"));
        ASSERT_TRUE(waitUntil([&] { return shown().contains("total 14"); })) << shown().toStdString();
        EXPECT_EQ(host->corvelStatusBar->message().contains("Cannot open debug terminal log file '" + c.file + "'"),
                  c.said)
            << host->corvelStatusBar->message().toStdString();
        host->terminal()->setFocus();
        QTest::keyClicks(host->terminal(), "logged");
        QTest::keyClick(host->terminal(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([this] { return host->mode == 0; })) << "the program read its line and ended";
    }
    QFile written(log);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains("total 14") && text.contains("read logged")) << text.toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));
}

// A host build that fails lists the compiler's error at its file and line, once, without the
// compiler's "In function" context line.
TEST_F(HostDebugJob, AFailedHostBuildListsTheCompilersErrorAtItsLine)
{
    write("greet/main.c", "int main(void)\n{\n    return missing;\n}\n");
    host->buildActiveProject();
    ASSERT_TRUE(waitUntil([this] { return !host->building; }));
    QStringList located;
    // Message rows are listed too, without a file: navigation passes over them.
    for (const BuildLogItem *item : host->buildLog->locations())
        if (!item->bookmark().url().isEmpty())
            located << QFileInfo(item->bookmark().url()).fileName() + ':' + QString::number(item->bookmark().line()) +
                           ' ' + item->messageText();
    ASSERT_EQ(located.size(), 1) << located.join('\n').toStdString() << host->buildLog->allText().toStdString();
    EXPECT_TRUE(located.first().startsWith("main.c:3 ")) << located.first().toStdString();
    EXPECT_TRUE(located.first().contains("missing")) << located.first().toStdString();
}

// The new-project wizard offers the installed host program template; the solution it makes is
// built by Debug > Go, stops at main under GDB, steps and runs on to print its greeting.
TEST_F(HostDebugJob, AProgramMadeFromTheHostTemplateIsBuiltAndDebugged)
{
    host->closeSolution();
    QDir().mkpath(folder.filePath("made"));
    set("Environment/General/Solution Directory", folder.filePath("made"));
    const QString description = "A C program for this computer, built with its GCC and debugged with GDB.";
    NewProjectDialog wizard(host, nullptr, 0);
    wizard.refresh();
    Q3ListViewItem *row = nullptr;
    QString offered;
    for (Q3ListViewItem *group = wizard.templateListView()->firstChild(); group; group = group->nextSibling())
        for (Q3ListViewItem *item = group->firstChild(); item; item = item->nextSibling()) {
            offered += item->text(0) + '\n';
            if (item->text(0) == description)
                row = item;
        }
    ASSERT_NE(row, nullptr) << offered.toStdString();
    wizard.templateListView()->setCurrentItem(row);
    wizard.show();
    wizard.next();
    wizard.next();
    QTest::mouseClick(wizard.finishButton(), Qt::LeftButton);
    ASSERT_EQ(wizard.result(), int(QDialog::Accepted));
    const QString name = wizard.nameLineEdit()->text();
    ASSERT_EQ(host->activeProjectName(), name);

    DebuggerLocation location;
    ASSERT_NO_FATAL_FAILURE(goToMain(location));
    EXPECT_TRUE(location.sourceFile.toString().endsWith("/main.c")) << location.sourceFile.toString().toStdString();
    const int first = location.line;
    ASSERT_TRUE(choose("Debug", "Step Over"));
    ASSERT_TRUE(waitUntil([&] {
        return host->mode == 3 && host->debugger()->frameInfo(host->debugger()->frame(0), location) &&
               location.line > first;
    })) << host->corvelStatusBar->message().toStdString();
    const auto shown = [this] { return texts(*host->terminal()).join('\n'); };
    ASSERT_TRUE(waitUntil([&] { return shown().contains("Hello, world"); })) << shown().toStdString();
    ASSERT_TRUE(choose("Debug", "Go"));
    EXPECT_TRUE(waitUntil([this] { return host->mode == 0; }));
    screenshot("host-template-program-debugged");
}

// What the program writes while it stands at a stop reaches the debug terminal at once, though
// nothing polls a stopped program: a line written just before a stop may arrive after it.
TEST_F(HostDebugJob, OutputArrivingWhileTheProgramIsStoppedIsShownAtOnce)
{
    write("greet/main.c", "#include <stdio.h>\n#include <unistd.h>\n\nint main(void)\n{\n"
                          "    if (fork() == 0) {\n        usleep(300000);\n"
                          "        printf(\"late from the child\\n\");\n        return 0;\n    }\n"
                          "    sleep(5);\n    return 0;\n}\n");
    ASSERT_TRUE(choose("Debug", "Go"));
    ASSERT_TRUE(stoppedAt(6)) << host->buildLog->allText().toStdString()
                              << host->corvelStatusBar->message().toStdString();
    ASSERT_TRUE(choose("Debug", "Step Over"));
    ASSERT_TRUE(stoppedAt(11));
    const auto shown = [this] { return texts(*host->terminal()).join('\n'); };
    EXPECT_TRUE(waitUntil([&] { return shown().contains("late from the child"); }, 10000)) << shown().toStdString();
    EXPECT_EQ(host->mode, 3) << "the program still stands at its stop";
    ASSERT_TRUE(choose("Debug", "Stop"));
    EXPECT_TRUE(waitUntil([this] { return host->mode == 0; }));
}

// At a stop, the Registers 1 window of View > Debug Windows shows every register's name in full at
// both small screen sizes, though GDB's vector registers have values far wider than the window.
TEST_F(HostDebugJob, TheRegistersWindowShowsWholeNamesOnASmallScreen)
{
    stopAtTheLoop();
    if (HasFatalFailure())
        return;
    for (const QSize size : {QSize(1024, 768), QSize(1280, 800)}) {
        host->resize(size);
        QApplication::processEvents();
        ASSERT_TRUE(choose(menu(menu(nullptr, "View"), "Debug Windows"), "Registers 1"));
        // The window the menu entry showed and focused.
        RegistersWindow *registers = nullptr;
        for (RegistersWindow *each : host->findChildren<RegistersWindow *>())
            if (each->isAncestorOf(QApplication::focusWidget()) || each == QApplication::focusWidget())
                registers = each;
        ASSERT_NE(registers, nullptr);
        RegistersWindowListView *tree = registers->tree();
        ASSERT_TRUE(waitUntil([&] {
            registers->refresh();
            return !tree->findItems("rax", Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
        }, 10000));
        QApplication::processEvents();
        QTest::qWait(100);
        int rows = 0;
        const QAbstractItemModel *model = tree->model();
        for (int group = 0; group < model->rowCount(); ++group) {
            const QModelIndex parent = model->index(group, 0);
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QModelIndex index = model->index(row, 0, parent);
                const QRect shown = tree->visualRect(index);
                if (shown.isEmpty())
                    continue;
                ++rows;
                EXPECT_GE(shown.width(), tree->sizeHintForIndex(index).width())
                    << size.width() << ": " << index.data().toString().toStdString() << " is cut";
            }
        }
        EXPECT_GT(rows, 3);
        screenshot(QStringLiteral("host-registers-%1").arg(size.width()).toLatin1().constData());
    }
    ASSERT_TRUE(choose("Debug", "Stop"));
}
