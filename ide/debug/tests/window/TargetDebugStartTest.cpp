// The debug start over the target the user chose in the targets window (the simulator here): the
// connection made by the start, the start location, the start-up breakpoints, restart, verify,
// what the Stop command ends, the I/O server's requests, and (over a simulator that counts its
// resets and downloads) attach, additional configurations and load projects, loader
// configurations and restarts without a reload.
#include "DebugWindowFixture.h"
#include "RecordingTargetWindow.h"

#include <mainwindow/tests/window/MessageBoxAnswer.h>

#include <debugwindows/TraceWindow.h>

#include <base/core/HException.h>
#include <base/loadfile/LoadFileInterface.h>
#include <build/log/BuildLog.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/lists/CorvelComboBox.h>
#include <mainwindow/DebugProjectEntry.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/PropertyClass.h>
#include <debugger/elfdwarf/ElfDwarfDebugger.h>
#include <elf/ElfDwarfFile.h>
#include <simulator/targetinterface/ARMSimulatorTargetInterface.h>
#include <target/terminal/TargetIOServerWindowServices.h>
#include <arm/TargetIOServerWindow.h>
#include <target/memory/TargetMemoryInterface.h>
#include <target/core/TargetInterfaceHelperFunctions.h>
#include <target/core/TargetInterface.h>

#include <QSignalSpy>

namespace {

// The simulator with chosen loader configurations and restart answer, counting what the window asks of it.
class CountingSimulator : public ARMSimulatorTargetInterface
{
public:
    using ARMSimulatorTargetInterface::ARMSimulatorTargetInterface;
    QStringList loaderConfigurations() override { return loaders; }
    void selectLoaderConfiguration(const QString &name) override { selected << name; }
    bool canRestartWithoutReload() override { return restartsWithoutReload; }
    void resetTarget(bool stayStopped, bool forDownload) override
    {
        resets << QString("%1 %2").arg(stayStopped ? "halted" : "running", forDownload ? "for a download" : "for the program");
        ARMSimulatorTargetInterface::resetTarget(stayStopped, forDownload);
    }
    void downloadFile(LoadFileInterface *file, const char *fileName, bool useCopy, bool differential) override
    {
        downloaded << QString::fromLocal8Bit(fileName);
        ARMSimulatorTargetInterface::downloadFile(file, fileName, useCopy, differential);
    }
    bool attach() override
    {
        ++attaches;
        return true;
    }
    void stop() override
    {
        if (refusesStop)
            throw HException("the core does not halt");
        ARMSimulatorTargetInterface::stop();
    }
    void setDebugIOBreakpoint(bool on) override
    {
        debugIOSwitches << on;
        ARMSimulatorTargetInterface::setDebugIOBreakpoint(on);
    }
    void setProject(ProjectElement *project, const QString &configuration) override
    {
        bindings << configuration;
        ARMSimulatorTargetInterface::setProject(project, configuration);
    }
    // The configuration bound when the exceptions to catch were written.
    void setVectorCatchMask(uint32_t mask) override
    {
        catchBindings << bindings.value(bindings.size() - 1);
        ARMSimulatorTargetInterface::setVectorCatchMask(mask);
    }
    // The window's debugger each time trace was switched, once a window is given.
    void setTraceEnabled(bool on) override
    {
        if (window)
            traceDebuggers << window->debugger();
        ARMSimulatorTargetInterface::setTraceEnabled(on);
    }

    QStringList loaders{QString()};
    bool restartsWithoutReload = false;
    bool refusesStop = false;
    QStringList selected, downloaded, bindings, catchBindings;
    QStringList resets;
    QList<bool> debugIOSwitches;
    int attaches = 0;
    CorvelWindow *window = nullptr;
    QList<SymbolicDebuggerInterface *> traceDebuggers;
};

} // namespace

class TargetDebugStartTest : public DebugWindowTest
{
protected:
    ProjectElement *hello() { return arm->projectSystem()->findProject(QStringLiteral("Hello")); }
    // On the project, or on the solution, whose values a list property's value starts with.
    void setProjectProperty(const char *name, const QString &value, bool onSolution = false)
    {
        StandardProjectSystem *system = arm->projectSystem();
        PropertyClass *property = system->findPropertyClass(QLatin1String(name));
        ASSERT_NE(property, nullptr) << name;
        system->setElementPropertyValue(onSolution ? system->solution : hello(), property, QStringLiteral("Common"),
                                        value);
    }
    // The built example is shared by the tests of this program: what a test set leaves with it.
    void TearDown() override
    {
        if (arm && arm->projectSystem() && hello())
            for (const char *name : {"debug_additional_configurations", "debug_load_additional_projects",
                                     "external_debug_symbols_file_name2"})
                setProjectProperty(name, QString());
        DebugWindowTest::TearDown();
    }
    TargetInterface *simulator() { return targetWindow->findTarget(QStringLiteral("ARM Simulator")); }
    QString targetLog() { return processTargetLog ? processTargetLog->allText() : QString(); }
    // The counting simulator, connected for the example's program; the counts start from here.
    CountingSimulator &connectCounting()
    {
        counting = std::make_unique<CountingSimulator>(simulator()->helper());
        counting->setProjectSystem(arm->projectSystem());
        arm->connectTargetInterface(counting.get(), false, hello(), QStringLiteral("Debug"));
        EXPECT_EQ(arm->connectedTargetInterface(), counting.get());
        counting->resets.clear();
        return *counting;
    }
    void disconnect() { arm->connectTargetInterface(nullptr, false, nullptr, QString()); }
    QString program() const { return sourceFolder() + "app/Hello Debug/Hello.elf"; }
    // The example's Release program, built once for the tests that load it too.
    QString releaseProgram()
    {
        const QString elf = sourceFolder() + "app/Hello Release/Hello.elf";
        if (!QFile::exists(elf))
            runTool("tembrel", {solution, "-config", "Release"}, QFileInfo(solution).path());
        return QFile::exists(elf) ? elf : QString();
    }
    // Whether the debugger's program files know the function.
    bool knowsFunction(const QString &name)
    {
        SymbolicDebuggerInterface *debugger = arm->debugger();
        if (!debugger)
            return false;
        for (const QString &file : debugger->programFileNames())
            if (debugger->symbolNames(file, true).contains(name))
                return true;
        return false;
    }
    QStringList debugProjectNames()
    {
        QStringList names;
        for (int i = 0; i < arm->debugProjectCombo()->count(); ++i)
            names << arm->debugProjectCombo()->itemText(i);
        return names;
    }

    std::unique_ptr<CountingSimulator> counting;
};

TEST_F(TargetDebugStartTest, GoConnectsTheChosenTargetAndStopEndsOnlyTheSession)
{
    ASSERT_NE(simulator(), nullptr);
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(arm->connectedTargetInterface(), simulator());
    EXPECT_EQ(here().function, "int main");
    EXPECT_TRUE(targetLog().contains("Startup completion breakpoint set at main")) << targetLog().toStdString();
    ASSERT_EQ(arm->debugProjectCombo()->count(), 1);
    EXPECT_EQ(arm->debugProjectCombo()->itemText(0), "Hello_Debug");
    // The program starts at its ELF entry point.
    const DebugProjectEntry *entry = arm->currentDebugProjectEntry();
    ASSERT_NE(entry->programFile, nullptr);
    EXPECT_EQ(entry->startLocation, "0x" + QString::number(entry->programFile->entryPoint(), 16));

    arm->debugStopClicked();
    EXPECT_EQ(arm->mode, 0);
    EXPECT_EQ(arm->debugger(), nullptr) << "no session, no debugger for the windows";
    EXPECT_EQ(arm->connectedTargetInterface(), simulator());
    // The next start runs over the same connection.
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(here().function, "int main");
    // With "Auto Disconnect" the end of the session lets the target go too.
    setSetting("Target/Auto Disconnect", "Yes");
    arm->debugStopClicked();
    EXPECT_EQ(arm->mode, 0);
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_FALSE(simulator()->connected());
}

// What a target asks of the window during a session: the program's instructions from the image the
// debugger loaded, and the terminal, shown at the target's first output after the start.
TEST_F(TargetDebugStartTest, TargetCallbacksReadTheProgramImageAndShowTheTerminalOnce)
{
    ASSERT_NE(simulator(), nullptr);
    TargetInterfaceHelperFunctions *callbacks = simulator()->helper();
    uint32_t instruction = 0;
    EXPECT_FALSE(callbacks->readProgramInstruction(0x100, true, instruction)) << "no session, no program";
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    const uint64_t pc = here().pc & ~uint64_t(1);
    ASSERT_TRUE(callbacks->readProgramInstruction(pc, true, instruction));
    unsigned char bytes[2] = {};
    ASSERT_TRUE(simulator()->memoryInterface()->readBytes(pc, 2, bytes));
    EXPECT_EQ(instruction, uint32_t(bytes[0] | bytes[1] << 8));

    arm->hideWindow(arm->terminalWindow());
    ASSERT_FALSE(arm->terminalWindow()->isVisible());
    callbacks->terminalWrite("SWO: ready\n");
    EXPECT_TRUE(terminalText().contains("SWO: ready")) << terminalText().toStdString();
    EXPECT_TRUE(arm->terminalWindow()->isVisible());
    arm->hideWindow(arm->terminalWindow());
    callbacks->terminalWrite("SWO: again\n");
    EXPECT_FALSE(arm->terminalWindow()->isVisible()) << "only the first output shows it";
    arm->debugStopClicked();
}

TEST_F(TargetDebugStartTest, TheStartLocationFollowsTheEntryPointOption)
{
    struct Case {
        const char *option, *symbol, *location;
    };
    for (const Case &c : {Case{"No", "", "0xffffffff"}, Case{"Yes", "main", "main"}, Case{"Don't", "", "Don't"}}) {
        SCOPED_TRACE(c.option);
        setProjectProperty("debug_start_from_entry_point_symbol", QLatin1String(c.option));
        setProjectProperty("debug_entry_point_symbol", QLatin1String(c.symbol));
        arm->startDebugging(hello(), QStringLiteral("Debug"), 3);
        ASSERT_NE(arm->currentDebugProjectEntry(), nullptr);
        EXPECT_EQ(arm->currentDebugProjectEntry()->startLocation, QLatin1String(c.location));
        EXPECT_EQ(arm->mode == 2 || arm->mode == 3, true);
        arm->debugStopClicked();
        EXPECT_EQ(arm->mode, 0);
    }
}

TEST_F(TargetDebugStartTest, TheCompletionAlternativesAreTriedInTurnAndWithoutAnInitialBreakpointTheProgramRuns)
{
    setProjectProperty("debug_startup_completion_point", QStringLiteral("startup_done;main"), true);
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(here().function, "int main");
    const QString log = targetLog();
    const int failed = log.lastIndexOf("Failed to set startup completion breakpoint: ");
    EXPECT_NE(failed, -1) << log.toStdString();
    EXPECT_GT(log.lastIndexOf("Startup completion breakpoint set at main"), failed);
    arm->debugStopClicked();

    // Without the initial breakpoint the stop at the completion point alone resumes the program,
    // which runs until it waits for input.
    setProjectProperty("debug_startup_completion_point", QStringLiteral("main"), true);
    setProjectProperty("debug_initial_breakpoint_set_option", QStringLiteral("Never"));
    arm->debugGoClicked();
    EXPECT_TRUE(waitUntil([this] { return terminalText().contains("Enter a number: "); })) << terminalText().toStdString();
    EXPECT_EQ(arm->mode, 2);
    // The built example is shared by the tests of this program.
    arm->debugStopClicked();
    setProjectProperty("debug_initial_breakpoint_set_option", QString());
}

// Restart, and Run To Main while the session is stopped, run the loaded program again to main
// in the same session.
TEST_F(TargetDebugStartTest, RestartAndRunToMainRunTheProgramAgainToMain)
{
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    const int entry = here().line;
    for (const char *command : {"debugRestartClicked", "debugRunToMainClicked"}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(stepOverTo(lineOf("app/main.c", "printf(\"Hello") + 1));
        ASSERT_TRUE(QMetaObject::invokeMethod(arm.get(), command));
        ASSERT_TRUE(stopped());
        EXPECT_EQ(here().function, "int main");
        EXPECT_EQ(here().line, entry);
        EXPECT_NE(arm->debugger(), nullptr) << "the session goes on";
    }
}

TEST_F(TargetDebugStartTest, StopDuringATargetOperationStopsTheOperationNotTheSession)
{
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    int context = 0;
    simulator()->beginLoad(&context);
    try {
        arm->debugStopClicked();
        ADD_FAILURE() << "the stop went through";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "Download Stopped");
    }
    simulator()->endLoad();
    EXPECT_EQ(arm->mode, 3) << "the session goes on";
}

TEST_F(TargetDebugStartTest, VerifyComparesTheLoadedProgramWithTheTarget)
{
    // Loaded and stopped at its first instruction: the memory still holds what was downloaded.
    arm->debugStepIntoClicked();
    ASSERT_TRUE(stopped());
    arm->debugStopClicked();
    QString shown;
    answer("OK", &shown);
    arm->verifyProject(hello(), QStringLiteral("Debug"));
    EXPECT_EQ(shown, "Verifier has found no errors.|");
    EXPECT_EQ(arm->mode, 0) << "verify enters no session";
}

// The I/O server's halt request stops a running program and is ignored while nothing runs; its
// unload request takes the program's symbols from the debugger, and a load request brings them back.
TEST_F(TargetDebugStartTest, TheServersHaltAndUnloadRequestsReachTheSession)
{
    arm->targetServices().targetBreak();
    EXPECT_EQ(arm->mode, 0);
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    arm->debugGoClicked();
    ASSERT_TRUE(waitUntil([this] { return terminalText().contains("Enter a number: "); }));
    ASSERT_EQ(arm->mode, 2) << "the program waits for its number";
    arm->targetServices().targetBreak();
    ASSERT_TRUE(stopped());

    ASSERT_TRUE(knowsFunction("main"));
    arm->targetServices().addDebugLoadedFile(QString());
    EXPECT_TRUE(arm->debugger()->programFileNames().isEmpty());
    EXPECT_FALSE(knowsFunction("main"));
    arm->targetServices().setDebugLoadBreakpoint(program(), 0, QString());
    EXPECT_TRUE(knowsFunction("main"));
    EXPECT_EQ(arm->mode, 3) << "the session goes on";
}

// Further symbol files are loaded at their offsets, written in any base.
TEST_F(TargetDebugStartTest, SymbolFilesLoadAtTheirOffsetsInAnyBase)
{
    const QString copy = targetFolder.filePath("symbols.elf");
    ASSERT_TRUE(QFile::copy(program(), copy));
    for (const auto &c : {std::pair<const char *, uint64_t>{"0x2000", 8192}, {"010", 8}, {"abc", 0}}) {
        SCOPED_TRACE(c.first);
        setProjectProperty("external_debug_symbols_file_name2", copy);
        setProjectProperty("external_debug_symbols_load_address2", QLatin1String(c.first));
        // The symbols are loaded before the program runs (the copy's main, displaced, is no stop).
        arm->startDebugging(hello(), QStringLiteral("Debug"), 3);
        auto *debugger = dynamic_cast<ElfDwarfDebugger *>(arm->debugger());
        ASSERT_NE(debugger, nullptr);
        ElfDwarfFile *file = debugger->fileForPath(copy);
        ASSERT_NE(file, nullptr) << debugger->programFileNames().join('|').toStdString();
        EXPECT_EQ(file->debugLoadAddress(), c.second);
        arm->debugStopClicked();
    }
}

// Each loader configuration is selected and downloads the program; without any nothing is
// downloaded, at the start and by execute alike.
TEST_F(TargetDebugStartTest, EveryLoaderConfigurationDownloadsAndNoneDownloadsNothing)
{
    CountingSimulator &target = connectCounting();
    const struct
    {
        QStringList loaders;
        int downloads;
    } cases[] = {{{QString()}, 1}, {{"Flash", "RAM"}, 2}, {{}, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.loaders.join(',').toStdString());
        target.loaders = c.loaders;
        target.selected.clear();
        target.downloaded.clear();
        arm->startDebugging(hello(), QStringLiteral("Debug"), 3);
        EXPECT_EQ(target.selected, c.loaders);
        EXPECT_EQ(target.downloaded.count(program()), c.downloads) << target.downloaded.join('|').toStdString();
        arm->debugStopClicked();
        target.selected.clear();
        target.downloaded.clear();
        arm->executeProject(hello(), QStringLiteral("Debug"));
        EXPECT_EQ(target.selected, c.loaders) << "execute";
        EXPECT_EQ(target.downloaded.count(program()), c.downloads) << "execute";
        arm->debugStopClicked();
        EXPECT_FALSE(arm->isExecutingProgram());
    }
    disconnect();
}

// Restart downloads the program again unless the target can restart without it.
TEST_F(TargetDebugStartTest, RestartDownloadsAgainOnlyWhenTheTargetNeedsIt)
{
    CountingSimulator &target = connectCounting();
    for (const bool withoutReload : {false, true}) {
        SCOPED_TRACE(withoutReload);
        target.restartsWithoutReload = withoutReload;
        arm->debugGoClicked();
        ASSERT_TRUE(stopped());
        target.downloaded.clear();
        target.resets.clear();
        arm->debugRestartClicked();
        ASSERT_TRUE(stopped());
        EXPECT_EQ(here().function, "int main");
        EXPECT_EQ(target.downloaded.count(program()), withoutReload ? 0 : 1);
        EXPECT_EQ(target.resets, QStringList{"halted for the program"}) << "reset for the program, not for a download";
        arm->debugStopClicked();
    }
    disconnect();
}

// Restart takes the debug I/O hook-up down with the old run; the restarted program's start-up
// completion sets it up again, so what the program prints after the restart still reaches the terminal.
TEST_F(TargetDebugStartTest, RestartSwitchesDebugIOOffUntilTheProgramsStartUpCompletes)
{
    CountingSimulator &target = connectCounting();
    target.restartsWithoutReload = true;
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    target.debugIOSwitches.clear();
    arm->debugRestartClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(here().function, "int main");
    EXPECT_EQ(target.debugIOSwitches, (QList<bool>{false, true}));
    ASSERT_TRUE(stepOverTo(lineOf("app/main.c", "printf(\"Hello") + 1));
    EXPECT_TRUE(terminalText().contains("Hello from the Cortex-M3")) << terminalText().toStdString();
    arm->debugStopClicked();
    disconnect();
}

// A second configuration of the program is a debug project of its own that runs the first one's
// program: one download for both, its symbols loaded; an attach resets and loads nothing and
// attaches both. Each debug project's debugger takes the trace window's choice.
TEST_F(TargetDebugStartTest, AnAdditionalConfigurationRunsTheFirstsProgramAndAttachAttachesBoth)
{
    setProjectProperty("debug_additional_configurations", QStringLiteral("Release;\n"));
    CountingSimulator &target = connectCounting();
    ASSERT_EQ(arm->debugProjectEntries().size(), 2u);
    // The fixture's window is made without the dock windows: the trace window joins as start-up adds it.
    auto *traceWindow = new TraceWindow(QStringLiteral("Execution &Trace"), QPixmap(), "ExecutionTraceWindow", arm.get(),
                                        "$ide_trace_window");
    arm->sessionObjects.insert(QStringLiteral("TraceWindow"), traceWindow);
    target.window = arm.get();
    const auto bothDebuggersTookTheChoice = [&] {
        for (const std::unique_ptr<DebugProjectEntry> &entry : arm->debugProjectEntries())
            EXPECT_TRUE(entry->debugger && target.traceDebuggers.contains(entry->debugger))
                << entry->configuration.toStdString();
        target.traceDebuggers.clear();
    };
    arm->startDebugging(hello(), QStringLiteral("Debug"), 3);
    bothDebuggersTookTheChoice();
    ASSERT_EQ(arm->mode == 2 || arm->mode == 3, true);
    EXPECT_EQ(debugProjectNames(), QStringList({"Hello_Debug", "Hello_Release"}));
    const DebugProjectEntry &first = *arm->debugProjectEntries()[0];
    const DebugProjectEntry &second = *arm->debugProjectEntries()[1];
    EXPECT_EQ(second.programFile, first.programFile);
    ASSERT_NE(second.debugger, nullptr);
    EXPECT_TRUE(second.debugger->programFileNames().join('|').contains("Hello.elf"))
        << second.debugger->programFileNames().join('|').toStdString();
    EXPECT_EQ(target.downloaded.count(program()), 1);
    EXPECT_TRUE(target.catchBindings.contains("Debug") && target.catchBindings.contains("Release"))
        << "each debug project's exceptions are set: " << target.catchBindings.join(',').toStdString();
    arm->debugStopClicked();

    target.downloaded.clear();
    target.resets.clear();
    arm->startDebugging(hello(), QStringLiteral("Debug"), 16);
    bothDebuggersTookTheChoice();
    EXPECT_EQ(arm->mode, 2);
    EXPECT_TRUE(target.resets.isEmpty());
    EXPECT_TRUE(target.downloaded.isEmpty());
    EXPECT_EQ(target.attaches, 2);
    EXPECT_EQ(debugProjectNames(), QStringList({"Hello_Debug", "Hello_Release"}));
    for (const std::unique_ptr<DebugProjectEntry> &entry : arm->debugProjectEntries())
        EXPECT_FALSE(entry->stopped);
    arm->debugStopClicked();
    disconnect();
}

// The debugged configuration named among its own additional ones is still the main program: its
// files are collected and downloaded, not copied from itself.
TEST_F(TargetDebugStartTest, TheDebuggedConfigurationAmongItsAdditionalOnesStillLoadsItsProgram)
{
    setProjectProperty("debug_additional_configurations", QStringLiteral("Debug"));
    CountingSimulator &target = connectCounting();
    arm->startDebugging(hello(), QStringLiteral("Debug"), 3);
    ASSERT_FALSE(arm->debugProjectEntries().empty());
    EXPECT_NE(arm->debugProjectEntries().front()->programFile, nullptr);
    EXPECT_EQ(target.downloaded.count(program()), 1);
    arm->debugStopClicked();
    disconnect();
}

// The commands on all the debug projects act on each of the others over its own binding of the
// target, and leave the target bound to the current one.
TEST_F(TargetDebugStartTest, TheAllProjectsCommandsBindEachOtherProjectAndReturnToTheCurrent)
{
    setProjectProperty("debug_additional_configurations", QStringLiteral("Release;\n"));
    CountingSimulator &target = connectCounting();
    arm->startDebugging(hello(), QStringLiteral("Debug"), 3);
    ASSERT_TRUE(stopped());
    ASSERT_EQ(arm->debugProjectEntries().size(), 2u);
    for (const std::unique_ptr<DebugProjectEntry> &entry : arm->debugProjectEntries())
        entry->stopped = true;
    const QStringList otherThenCurrent{"Release", "Debug"};
    target.bindings.clear();
    arm->step(false, true, true);
    EXPECT_EQ(target.bindings, otherThenCurrent);
    for (const std::unique_ptr<DebugProjectEntry> &entry : arm->debugProjectEntries())
        EXPECT_FALSE(entry->stopped);

    target.bindings.clear();
    arm->breakExecution(true);
    EXPECT_EQ(target.bindings, otherThenCurrent);
    for (const std::unique_ptr<DebugProjectEntry> &entry : arm->debugProjectEntries())
        entry->stopped = true;
    target.bindings.clear();
    QSignalSpy starting(arm.get(), &CorvelWindow::startingExecution);
    arm->continueExecution(true);
    EXPECT_EQ(target.bindings, otherThenCurrent);
    EXPECT_EQ(starting.count(), 1) << "the display windows learn that the program runs";
    target.bindings.clear();
    arm->breakExecution(false);
    EXPECT_TRUE(target.bindings.isEmpty()) << "the current project alone";
    arm->debugStopClicked();
    disconnect();
}

// A debugger that cannot stop its program takes that project out of the session, the current one
// as well as the others, and Break goes on with the rest.
TEST_F(TargetDebugStartTest, BreakTakesAProjectWhoseDebuggerCannotStopOutOfTheSession)
{
    setProjectProperty("debug_additional_configurations", QStringLiteral("Release"));
    CountingSimulator &target = connectCounting();
    arm->startDebugging(hello(), QStringLiteral("Debug"), 3);
    ASSERT_TRUE(stopped());
    const auto &entries = arm->debugProjectEntries();
    ASSERT_EQ(entries.size(), 2u);
    for (const std::unique_ptr<DebugProjectEntry> &entry : entries)
        entry->stopped = false;
    target.refusesStop = true;
    EXPECT_NO_THROW(arm->breakExecution(true));
    for (const std::unique_ptr<DebugProjectEntry> &entry : entries)
        EXPECT_TRUE(entry->finished) << entry->configuration.toStdString();
    EXPECT_TRUE(targetLog().contains("Hello_Debug:the core does not halt")) << targetLog().toStdString();
    EXPECT_TRUE(targetLog().contains("Hello_Release:the core does not halt")) << targetLog().toStdString();
    target.refusesStop = false;
    arm->debugStopClicked();
    disconnect();
}

// An additional load project's files join the program's download: a name that is no project is
// said so and left out, and files that overlap the program's are refused before anything is written.
TEST_F(TargetDebugStartTest, AdditionalLoadProjectsJoinTheProgramsDownload)
{
    const QString release = releaseProgram();
    ASSERT_FALSE(release.isEmpty());
    setProjectProperty("debug_load_additional_projects", QStringLiteral("Nowhere"));
    CountingSimulator &target = connectCounting();
    setSetting("Environment/Error Display Mode", "Using Dialog");
    QString shown;
    answer("OK", &shown);
    arm->startDebugging(hello(), QStringLiteral("Debug"), 3);
    EXPECT_EQ(shown, "Additional Load Project \"Nowhere\" not found.|");
    EXPECT_EQ(target.downloaded, QStringList{program()});
    EXPECT_EQ(arm->mode == 2 || arm->mode == 3, true);
    arm->debugStopClicked();

    // The Release program lies where the Debug one does.
    setProjectProperty("debug_load_additional_projects", QStringLiteral("Hello;Release"));
    target.downloaded.clear();
    answer("OK", &shown);
    arm->startDebugging(hello(), QStringLiteral("Debug"), 3);
    EXPECT_TRUE(targetLog().contains("cannot download multiple load files because they overlap"))
        << targetLog().toStdString();
    EXPECT_TRUE(target.downloaded.isEmpty());
    EXPECT_EQ(arm->mode, 0);
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr) << "a failed start ends the connection";
}

// Execute on the simulator: the window runs the program, which nothing else would, to its end.
TEST_F(TargetDebugStartTest, ExecuteRunsTheProgramOnTheSimulatorToItsEnd)
{
    arm->executeProject(hello(), QStringLiteral("Debug"));
    ASSERT_TRUE(waitUntil([this] { return terminalText().contains("Enter a number: "); }))
        << terminalText().toStdString() << targetLog().toStdString();
    EXPECT_TRUE(arm->isExecutingProgram());
    EXPECT_EQ(arm->mode, 0);
    arm->terminal()->sendInput(QStringLiteral("12\n"));
    ASSERT_TRUE(waitUntil([this] { return !arm->isExecutingProgram(); }));
    EXPECT_TRUE(targetLog().contains("Program exited with status 4")) << targetLog().toStdString();
    EXPECT_EQ(arm->connectedTargetInterface(), simulator());
}

// A window that names a target class debugs on a target of that class from its factory, not on
// the one chosen in the targets window.
class SubstituteTargetWindow : public RecordingTargetWindow
{
public:
    using RecordingTargetWindow::RecordingTargetWindow;
    QString debugTargetOverride() override { return QStringLiteral("ARMSimulatorTargetInterface"); }
};

class SubstituteTargetTest : public TargetDebugStartTest
{
protected:
    std::unique_ptr<ARMHalvaneWindow> createWindow() override
    {
        return std::make_unique<SubstituteTargetWindow>(&macros, QString(), true);
    }
    RecordingSimulatorTarget *substitute() { return static_cast<SubstituteTargetWindow *>(arm.get())->simulator(); }
};

TEST_F(SubstituteTargetTest, TheDebugStartConnectsTheWindowsSubstituteTarget)
{
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    ASSERT_NE(substitute(), nullptr);
    EXPECT_EQ(arm->connectedTargetInterface(), substitute());
    EXPECT_NE(arm->connectedTargetInterface(), simulator());
    EXPECT_EQ(here().function, "int main");
    // The next start debugs on the same substitute, still connected.
    RecordingSimulatorTarget *first = substitute();
    arm->debugStopClicked();
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(arm->connectedTargetInterface(), first);
    EXPECT_EQ(substitute(), first);
}
