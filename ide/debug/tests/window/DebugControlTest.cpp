// Debug control in the ARM window: sessions on the simulator started, stepped, run to the cursor,
// moved to the cursor and stopped; the enabled state of the debug commands in each mode; the
// call-frame selector; the refusals of the start and close commands.
#include "DebugWindowFixture.h"
#include "RecordingTargetWindow.h"

#include <base/core/HException.h>
#include <debugger/arm/core/ARMDebugger.h>
#include <debugger/frontend/HalvaneDebuggerHelperFunctions.h>
#include <debugger/breakpoints/DebuggerBreakpointFailure.h>
#include <gui/actions/CorvelComboAction.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/lists/CorvelComboBox.h>
#include <project/StandardProjectSystem.h>
#include <projectexplorer/ProjectWindow.h>
#include <disassembly/DisassemblyCodeEdit.h>
#include <widget/SourceLineDebugger.h>

#include <QLineEdit>

namespace {
QString comboHint(CorvelComboAction *action)
{
    return action->combos().isEmpty() ? QString() : action->combos().first()->emptyText();
}
} // namespace

class DebugControlTest : public DebugWindowTest
{
protected:
    // Stopped at main with main.c's caret, focused, on the line that holds the text; its 1-based
    // number, or -1 when the session or the editor is not there.
    int stopWithCaretOn(const QString &text)
    {
        arm->debugGoClicked();
        CodeEdit *main = stopped() ? editorOf("app/main.c") : nullptr;
        if (!main)
            return -1;
        const int line = lineOf("app/main.c", text);
        main->setCaretPosition(CodeEditBufferPosition(line - 1, 4));
        main->setFocus();
        return line;
    }
};

TEST_F(DebugControlTest, GoStopsAtMainWithItsLineMarkedAndStepOverShowsTheProgramsOutput)
{
    EXPECT_EQ(arm->mode, 0);
    EXPECT_TRUE(enabled("Debug.Go"));
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(here().function, "int main");
    const int entry = here().line;
    EXPECT_EQ(entry, lineOf("app/main.c", "int main(void)") + 1);
    CodeEdit *main = editorOf("app/main.c");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->locatedLine(), entry - 1);
    // The session as the editors see it, for their execution and code-line marks.
    SourceLineDebugger *session = CodeEdit::sourceDebugger ? CodeEdit::sourceDebugger() : nullptr;
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->debugState(), 3);
    EXPECT_FALSE(session->debuggerFileName(main->filePath()).isEmpty());
    EXPECT_GE(session->sourceLineAddress(main->filePath(), entry), 0);
    EXPECT_EQ(session->sourceLineAddress(main->filePath(), lineOf("app/main.c", "int main(void)") - 1), -1)
        << "the line above main has no code";
    // The selector lists the frames outermost first and shows the innermost.
    const int frames = arm->debugger()->frameCount();
    ASSERT_EQ(arm->callFrameComboAction->count(), frames);
    EXPECT_EQ(arm->callFrameComboAction->master()->itemText(frames - 1), "int main()");
    EXPECT_EQ(arm->callFrameComboAction->currentItem(), frames - 1);

    const int greeting = lineOf("app/main.c", "printf(\"Hello");
    ASSERT_TRUE(stepOverTo(greeting + 1));
    EXPECT_EQ(main->locatedLine(), greeting);
    EXPECT_EQ(terminalText(), "Hello from the Cortex-M3\n");
    // The first output of the session raises the hidden terminal.
    EXPECT_TRUE(arm->terminalWindow()->isVisible());
    saveWindowScreenshot(arm.get());

    arm->debugStopClicked();
    EXPECT_EQ(arm->mode, 0);
    EXPECT_NE(arm->connectedTargetInterface(), nullptr) << "the session ends, the connection stays";
    EXPECT_EQ(main->locatedLine(), -1);
    EXPECT_EQ(session->debugState(), 0);
    EXPECT_TRUE(session->debuggerFileName(main->filePath()).isEmpty());
}

TEST_F(DebugControlTest, StepIntoFromIdleStopsAtTheFirstInstructionAndStepOverRunsToMain)
{
    arm->debugStepIntoClicked();
    ASSERT_TRUE(stopped());
    EXPECT_NE(here().function, "int main");
    arm->debugStopClicked();
    arm->debugStepOverClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(here().function, "int main");
}

TEST_F(DebugControlTest, TheSessionsDebuggerStepsAndUnwindsAsTheSettingsSay)
{
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    auto *debugger = dynamic_cast<ARMDebugger *>(arm->debugger());
    ASSERT_TRUE(debugger && debugger->halvaneHelpers);
    for (const char *on : {"Yes", "No"}) {
        setSetting("Environment/Debugger/Step Using Hardware Step", on);
        EXPECT_EQ(debugger->halvaneHelpers->stepUsingHardwareStep(), QLatin1String(on) == "Yes") << on;
    }
    for (const char *calls : {"0", "7"}) {
        setSetting("Environment/Debugger/Maximum Backtrace Calls", calls);
        EXPECT_EQ(debugger->halvaneHelpers->maxBacktraceCalls(), QString(calls).toInt()) << calls;
    }
}

TEST_F(DebugControlTest, StepIntoEntersTheCalleeWhoseFramesTheSelectorListsAndStepOutReturns)
{
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    const int call = lineOf("app/main.c", "sum_of_squares(10)");
    ASSERT_TRUE(stepOverTo(call));
    const int mainFrames = arm->debugger()->frameCount();
    arm->debugStepIntoClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(here().function, "unsigned int sum_of_squares");
    const int frames = arm->debugger()->frameCount();
    ASSERT_EQ(frames, mainFrames + 1);
    // Outermost first: the innermost frame is the last entry and the selected one.
    EXPECT_TRUE(arm->callFrameComboAction->master()->itemText(frames - 2).startsWith("int main()"));
    EXPECT_EQ(arm->callFrameComboAction->currentItem(), frames - 1);
    ASSERT_NE(editorOf("format/format.c"), nullptr);
    EXPECT_EQ(editorOf("format/format.c")->locatedLine(), here().line - 1);
    EXPECT_TRUE(enabled("Debug.FrameUp"));
    EXPECT_FALSE(enabled("Debug.FrameDown"));
    EXPECT_TRUE(enabled("Debug.StepOut"));

    arm->debugFrameUpClicked();
    EXPECT_EQ(arm->selectedFrameIndex(), 1);
    EXPECT_EQ(arm->callFrameComboAction->currentItem(), frames - 2);
    EXPECT_EQ(arm->currentFrame(), arm->debugger()->frame(1));
    EXPECT_EQ(editorOf("app/main.c")->locatedLine(), call - 1);
    EXPECT_TRUE(enabled("Debug.FrameDown"));
    // The combo's entries count from the outermost frame.
    arm->callFrameSelected(frames - 1);
    EXPECT_EQ(arm->selectedFrameIndex(), 0);

    arm->debugStepOutClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(here().function, "int main");
}

TEST_F(DebugControlTest, RunToCursorStopsAtTheCaretLine)
{
    const int target = stopWithCaretOn("print_value(\"count\"");
    ASSERT_GT(target, 0);
    arm->debugRunToClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(here().line, target);
    EXPECT_TRUE(terminalText().contains("sum of squares to 10: 385\n"));
}

// The simulator takes any breakpoint as it is; a probe's target must be told to use a hardware unit.
class RunToCursorTargetTest : public RecordingTargetFixture<DebugControlTest>
{
};

TEST_F(RunToCursorTargetTest, RunToCursorAsksTheTargetForAHardwareBreakpoint)
{
    const int line = stopWithCaretOn("print_value(\"count\"");
    ASSERT_GT(line, 0);
    ASSERT_NE(target(), nullptr) << "the session runs on the recording simulator";
    const qint64 address = CodeEdit::sourceDebugger()->sourceLineAddress(editorOf("app/main.c")->filePath(), line);
    ASSERT_GE(address, 0);
    target()->hardwareFlags.clear();
    ASSERT_TRUE(enabled("Debug.RunToCursor"));
    arm->debugRunToClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(here().line, line);
    ASSERT_EQ(target()->hardwareFlags.count(uint64_t(address) & ~uint64_t(1)), 1u) << "the caret line's breakpoint";
    EXPECT_TRUE(target()->hardwareFlags[uint64_t(address) & ~uint64_t(1)]) << "the temporary breakpoint is a hardware one";
}

TEST_F(DebugControlTest, SetNextStatementSkipsToTheCaretLine)
{
    const int target = stopWithCaretOn("sum_of_squares(10)");
    ASSERT_GT(target, 0);
    arm->debugSetNextStatementClicked();
    EXPECT_EQ(here().line, target);
    ASSERT_TRUE(stepOverTo(target + 1));
    EXPECT_FALSE(terminalText().contains("Hello")) << "the greeting was skipped";
}

// A start connects the remembered target or the project's: with neither it has nothing to connect.
TEST_F(DebugControlTest, TheStartCommandsNeedATargetToConnect)
{
    EXPECT_TRUE(enabled("Debug.StartActive"));
    arm->setProperty("autoConnectTarget", QString());
    arm->updateDebugActions();
    for (const char *name : {"Debug.StartActive", "DebugStepIntoActive", "Debug.Go"})
        EXPECT_FALSE(enabled(name)) << name;
    arm->setProperty("autoConnectTarget", QStringLiteral("ARM Simulator"));
    arm->updateDebugActions();
    EXPECT_TRUE(enabled("Debug.StartActive"));
}

// An editor's menu fills the Open With menu for its own file; the selected-element commands still
// take, and are enabled for, what the explorer has selected.
TEST_F(DebugControlTest, TheSelectedElementCommandsDebugTheElementSelectedInTheExplorer)
{
    arm->createProjectExplorer();
    arm->makeConnections();
    openProgram(solution);
    ProjectElement *hello = arm->projectSystem()->findProject("Hello");
    ProjectElement *library = arm->projectSystem()->findProject("ValueFormat");
    ASSERT_TRUE(hello && library);
    CodeEdit *outside = arm->openTextFile(Path(writeTestFile(targetFolder, "notes.c", "int notes;\n")));
    ASSERT_NE(outside, nullptr);
    const char *selectedCommands[] = {"DebugStart", "DebugStepIntoSelected", "DebugReset", "DebugExecute"};
    for (ProjectElement *selected : {library, hello}) {
        ASSERT_NE(projectWindow->selectElement(selected), nullptr);
        std::unique_ptr<QMenu> menu(outside->createContextMenu());
        ASSERT_EQ(arm->contextElement, nullptr) << "a file outside the solution";
        arm->updateDebugActions();
        for (const char *name : selectedCommands)
            EXPECT_EQ(enabled(name), selected == hello) << name;
    }
    auto *start = qobject_cast<Q3Action *>(ideActions->actionByName("DebugStart"));
    ASSERT_NE(start, nullptr);
    start->activate();
    EXPECT_EQ(arm->debugTarget, hello);
    EXPECT_TRUE(stopped());
}

TEST_F(DebugControlTest, EnabledCommandsInEachMode)
{
    struct Row {
        const char *action;
        bool idle, running, stopped;
    } rows[] = {
        {"Debug.Go", true, false, true},          {"Debug.StartActive", true, false, false},
        {"Debug.StepInto", true, false, true},    {"Debug.StepOver", true, false, true},
        {"Debug.Stop", false, true, true},        {"Debug.Break", false, true, false},
        {"Debug.Continue", false, false, true},   {"Debug.RunToCursor", false, false, true},
        {"Debug.StepOut", false, false, true},    {"Debug.ShowNextStatement", false, false, true},
        {"Debug.FrameUp", false, false, true},    {"Debug.FrameDown", false, false, false},
        {"Debug.Restart", false, true, true},     {"DebugLoadSymbols", false, true, true},
        {"Debug.ContinueAll", false, false, false}, {"DebugSetToZero", false, true, true},
        {"RemoveAllUserData", true, false, false}, {"BuildAndDebug", true, false, false},
    };
    // The mode setter recomputes the commands after every change; here the table is read after it.
    auto check = [&](const char *state, bool Row::*column) {
        arm->updateDebugActions();
        for (const Row &row : rows)
            EXPECT_EQ(enabled(row.action), row.*column) << row.action << " " << state;
    };
    check("idle", &Row::idle);
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    check("stopped", &Row::stopped);
    // Letting the target run takes the execution point out of the listing too.
    DisassemblyCodeEdit listing(arm.get());
    arm->disassemblyView = &listing;
    listing.setLocatedLine(1);
    ASSERT_EQ(static_cast<CodeEdit &>(listing).locatedLine(), 0);
    // The program waits for its number on the console: it runs until one is typed.
    arm->debugContinueClicked();
    EXPECT_EQ(arm->mode, 2);
    EXPECT_EQ(static_cast<CodeEdit &>(listing).locatedLine(), -1);
    arm->disassemblyView = nullptr;
    ASSERT_TRUE(waitUntil([this] { return terminalText().contains("Enter a number: "); }));
    check("running", &Row::running);
    // Go and Continue while running do nothing.
    arm->debugGoClicked();
    arm->debugContinueClicked();
    EXPECT_EQ(arm->mode, 2);
    arm->debugBreakClicked();
    ASSERT_TRUE(stopped());
}

TEST_F(DebugControlTest, TheFrameSelectorsHintsFollowTheMode)
{
    arm->selectCallFrame(-1);
    EXPECT_EQ(comboHint(arm->callFrameComboAction), "Not debugging");
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    arm->selectCallFrame(-1);
    EXPECT_EQ(comboHint(arm->callFrameComboAction), "No calls");
    EXPECT_EQ(arm->callFrameComboAction->count(), 0);
    EXPECT_EQ(arm->currentFrame(), nullptr);
    arm->debugContinueClicked();
    EXPECT_EQ(arm->mode, 2);
    EXPECT_EQ(comboHint(arm->callFrameComboAction), "Running...");
    arm->debugBreakClicked();
    ASSERT_TRUE(stopped());
    arm->clearCallFrames();
    EXPECT_EQ(comboHint(arm->callFrameComboAction), "Not running");
}

namespace {
// A window whose debugger refuses every step with a breakpoint it cannot set, or records it.
class RefusingWindow : public ARMHalvaneWindow
{
public:
    using ARMHalvaneWindow::ARMHalvaneWindow;
    void step(bool into, bool instruction, bool all) override
    {
        if (refuse)
            throw DebuggerBreakpointFailure("no breakpoint left");
        steps << QString("%1%2%3").arg(into ? "into" : "over", instruction ? " instruction" : "", all ? " all" : "");
    }
    void continueExecution(bool all) override { continued << all; }
    void breakExecution(bool allTargets) override { breaks << allTargets; }
    bool refuse = true;
    QStringList steps;
    QList<bool> continued;
    QList<bool> breaks;
};
} // namespace

TEST_F(DebugControlTest, ARefusedStepShowsItsReasonAndStopsAgain)
{
    // One main window at a time, as in the IDE.
    arm.reset();
    RefusingWindow refusing(&macros, QString(), true);
    // Errors go to the status bar of a shown window.
    refusing.resize(800, 500);
    refusing.show();
    QApplication::processEvents();
    refusing.setMode(3);
    for (void (CorvelWindow::*command)() : {&CorvelWindow::debugStepOverClicked, &CorvelWindow::debugStepIntoClicked,
                                            &CorvelWindow::debugIStepIntoClicked, &CorvelWindow::debugStepIntoAllClicked}) {
        refusing.corvelStatusBar->clearMessage();
        (refusing.*command)();
        EXPECT_EQ(refusing.mode, 3);
        EXPECT_EQ(refusing.corvelStatusBar->message(), "no breakpoint left");
    }
    // Continue All sets the running mode whatever the mode; Continue only from the stopped one.
    refusing.setMode(2);
    refusing.debugContinueClicked();
    EXPECT_TRUE(refusing.continued.isEmpty());
    refusing.debugContinueAllClicked();
    EXPECT_EQ(refusing.continued, QList<bool>{true});
    EXPECT_EQ(refusing.mode, 2);
    // Break and Break All reach the window only while the program runs.
    refusing.debugBreakClicked();
    refusing.debugBreakAllClicked();
    refusing.setMode(3);
    refusing.debugBreakClicked();
    refusing.debugBreakAllClicked();
    EXPECT_EQ(refusing.breaks, (QList<bool>{false, true}));
    refusing.setMode(2);

    // With the keyboard focus in a disassembly view every step is an instruction step.
    refusing.refuse = false;
    auto *disassembly = new DisassemblyCodeEdit(&refusing);
    disassembly->show();
    disassembly->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(refusing.disassemblyHasFocus());
    for (void (CorvelWindow::*command)() : {&CorvelWindow::debugStepIntoClicked, &CorvelWindow::debugStepOverClicked,
                                            &CorvelWindow::debugStepIntoAllClicked, &CorvelWindow::debugStepOverAllClicked})
        (refusing.*command)();
    EXPECT_EQ(refusing.steps, (QStringList{"into instruction", "over instruction", "into instruction all",
                                           "over instruction all"}));
    EXPECT_EQ(refusing.mode, 2);
}

TEST_F(DebugControlTest, AutoStepStepsUntilBreak)
{
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    const int entry = here().line;
    auto *autoStep = qobject_cast<Q3Action *>(ideActions->actionByName("Debug.AutoStep"));
    ASSERT_NE(autoStep, nullptr);
    autoStep->setOn(true);
    int stops = 0;
    // Break once the program has stopped after a few steps; the step under way completes.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (arm->mode == 3 && ++stops == 3)
            arm->debugBreakClicked();
    });
    watch.start(0);
    arm->debugAutoStepToggled(true);
    EXPECT_FALSE(arm->autoStep);
    EXPECT_FALSE(autoStep->isOn());
    EXPECT_EQ(arm->mode, 3);
    EXPECT_GT(here().line, entry);
}

TEST_F(DebugControlTest, StartCommandsRefuseWhatTheyCannotDebug)
{
    ProjectElement *library = arm->projectSystem()->findProject("ValueFormat");
    ASSERT_NE(library, nullptr);
    try {
        arm->prepareDebug(library, arm->buildConfiguration(), 3);
        ADD_FAILURE() << "no exception";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "No executable to debug");
    }
    // Attach does not load: it passes the first check and fails once the file is looked for.
    arm->lastBuildResult = 2;
    arm->prepareDebug(library, arm->buildConfiguration(), 16);
    EXPECT_EQ(arm->lastBuildResult, 0);
    EXPECT_EQ(arm->afterBuildAction, 16);
    try {
        arm->doDebug();
        ADD_FAILURE() << "no exception";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "Executable file not found");
    }
    // A failed build cancels the pending operation.
    arm->lastBuildResult = 3;
    arm->doDebug();
    EXPECT_EQ(arm->afterBuildAction, 0);
    EXPECT_EQ(arm->mode, 0);
}

TEST_F(DebugControlTest, TheSolutionStaysOpenWhileBuildingOrDebugging)
{
    // While debugging, the target window asks to stop the debugger first; closing the question keeps both.
    setSetting("Environment/Build/Confirm Debugger Stop", "Yes");
    for (const auto &c : {std::make_pair(1, "You cannot exit or close a solution while building."),
                          std::make_pair(3, "This operation needs to stop the debugger.  Stop the debugger?")}) {
        arm->mode = c.first;
        QString shown;
        closeWhenShown([&](QWidget *box) {
            if (auto *message = qobject_cast<CorvelMessageBox *>(box))
                shown = message->text();
        });
        EXPECT_FALSE(arm->canCloseSolution("Close"));
        EXPECT_EQ(shown, c.second);
        EXPECT_FALSE(arm->solutionFileName.isEmpty());
    }
    arm->mode = 0;
    arm->setDebugSearchFileMap({"/b/s/a.c", "/l/s/a.c"});
    EXPECT_TRUE(arm->canCloseSolution("Close"));
    EXPECT_TRUE(arm->debugSearchFileMap().isEmpty());
    EXPECT_EQ(comboHint(arm->callFrameComboAction), "Not running");
}

TEST_F(DebugControlTest, SourceLinesAreReadOncePerSession)
{
    const QString file = sourceFolder() + "lines.txt";
    ASSERT_TRUE(writeWholeFile(file, "first\nsecond\n"));
    EXPECT_EQ(arm->sourceLine(Path(file), 0), "");
    EXPECT_EQ(arm->sourceLine(Path(file), -3), "");
    EXPECT_FALSE(arm->debugSessionCache.contains(Path(file)));
    EXPECT_EQ(arm->sourceLine(Path(file), 2), "second");
    ASSERT_TRUE(writeWholeFile(file, "changed\n"));
    EXPECT_EQ(arm->sourceLine(Path(file), 1), "first");
    EXPECT_EQ(arm->sourceLine(Path(file), 3), "");
    EXPECT_EQ(arm->sourceLine(Path(sourceFolder() + "missing.txt"), 1), "");
    EXPECT_TRUE(arm->debugSessionCache.value(Path(sourceFolder() + "missing.txt")).isEmpty());
}

TEST_F(DebugControlTest, WithTheStatusCheckAnUpToDateProgramIsDebuggedAsBuilt)
{
    setSetting("Environment/Build/Show Build Before Debug", "Yes");
    arm->debugGoClicked();
    EXPECT_EQ(arm->lastBuildResult, 0);
    ASSERT_TRUE(stopped());
    EXPECT_EQ(here().function, "int main");
}
