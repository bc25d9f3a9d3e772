// The debug start over the target the user chose in the targets window (the simulator here): the
// connection made by the start, the start location, the start-up breakpoints, restart, verify,
// and what the Stop command ends.
#include "DebugWindowFixture.h"

#include <mainwindow/tests/window/MessageBoxAnswer.h>

#include <base/core/HException.h>
#include <base/loadfile/LoadFileInterface.h>
#include <build/log/BuildLog.h>
#include <gui/lists/CorvelComboBox.h>
#include <mainwindow/DebugProjectEntry.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/PropertyClass.h>
#include <target/core/TargetInterface.h>

class TargetDebugStartTest : public DebugWindowTest
{
protected:
    ProjectElement *hello() { return arm->projectSystem()->findProjectNamed(QStringLiteral("Hello")); }
    // On the project, or on the solution, whose values a list property's value starts with.
    void setProjectProperty(const char *name, const QString &value, bool onSolution = false)
    {
        StandardProjectSystem *system = arm->projectSystem();
        PropertyClass *property = system->findPropertyClass(QLatin1String(name));
        ASSERT_NE(property, nullptr) << name;
        system->setElementPropertyValue(onSolution ? system->solution : hello(), property, QStringLiteral("Common"),
                                        value);
    }
    TargetInterface *simulator() { return targetWindow->findTarget(QStringLiteral("ARM Simulator")); }
    QString targetLog() { return processTargetLog ? processTargetLog->allText() : QString(); }
};

TEST_F(TargetDebugStartTest, GoConnectsTheChosenTargetAndStopEndsOnlyTheSession)
{
    ASSERT_NE(simulator(), nullptr);
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(arm->connectedTargetInterface(), simulator());
    EXPECT_EQ(here().function, "main");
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
    EXPECT_EQ(here().function, "main");
    // With "Auto Disconnect" the end of the session lets the target go too.
    setSetting("Target/Auto Disconnect", "Yes");
    arm->debugStopClicked();
    EXPECT_EQ(arm->mode, 0);
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_FALSE(simulator()->connected());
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
    EXPECT_EQ(here().function, "main");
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

TEST_F(TargetDebugStartTest, RestartRunsTheProgramAgainToMain)
{
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    const int entry = here().line;
    ASSERT_TRUE(stepOverTo(lineOf("app/main.c", "printf(\"Hello") + 1));
    arm->debugRestartClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(here().function, "main");
    EXPECT_EQ(here().line, entry);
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
