// Programs run over the chosen target in the IDE that `halvane` starts on a fresh copy of the
// example: Start Without Debugging from the Debug menu runs the program to its end on the simulator,
// and a debug start shows the debug windows in the "Debug" perspective and its end the "Standard" one.
#include "AssembledIdeFixture.h"

#include <properties/tests/window/PropertiesSteps.h>

#include <arm/ARMHalvaneWindow.h>
#include <arm/TargetIOServerWindow.h>
#include <debug/DebugTerminalWidget.h>
#include <debugwindows/BreakpointWindow.h>
#include <debugwindows/CallsWindow.h>
#include <debugwindows/LocalsWindow.h>
#include <debugwindows/RegistersWindow.h>
#include <debugwindows/WatchWindow.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/textlog/tests/TextLogTexts.h>
#include <mainwindow/MainWindowGlobals.h>
#include <mainwindow/WindowLookups.h>
#include <build/log/BuildLog.h>
#include <settings/EnvironmentPropertyValue.h>
#include <startup/RegisterWindowsStartup.h>
#include <settings/EnvironmentSettings.h>
#include <targets/TargetWindow.h>
#include <target/core/TargetInterface.h>

#include <EventLoopWait.h>
#include <WindowScreenshot.h>

#include <QTest>
#include <QTimer>

class IdeTargetRun : public AssembledIdeTest
{
protected:
    ~IdeTargetRun() override
    {
        if (arm)
            arm->debugStopClicked();
    }
    // Go and Start Without Debugging build what is out of date first, without asking.
    void start()
    {
        arm = qobject_cast<ARMHalvaneWindow *>(assemble({"-set-setting", "Environment/Build/Build Before Debug=Yes",
                                                         "-set-setting", "Environment/Build/Show Build Before Debug=No"}));
        ASSERT_NE(arm, nullptr);
    }
    bool waitUntil(const std::function<bool()> &condition, int milliseconds = 60000)
    {
        return waitProcessingEvents(condition, milliseconds);
    }

    ARMHalvaneWindow *arm = nullptr;
};

// The simulator runs a program only under the debugger: Start Without Debugging and Build And Run
// are not offered for it, Start Debugging and Build And Debug are.
TEST_F(IdeTargetRun, StartWithoutDebuggingIsNotOfferedForTheSimulator)
{
    start();
    if (HasFatalFailure())
        return;
    ProjectElementItem *hello = propertiessteps::explorerRow("Project 'Hello'");
    ASSERT_NE(hello, nullptr);
    propertiessteps::clickRow(projectWindow->listView(), hello);
    if (HasFatalFailure())
        return;
    QAction *execute = menuEntry(arm, {"Debug", "Selected Project", "Start Without Debugging"});
    QAction *debug = menuEntry(arm, {"Debug", "Selected Project", "Start Debugging"});
    ASSERT_NE(execute, nullptr);
    ASSERT_NE(debug, nullptr);
    EXPECT_FALSE(execute->isEnabled());
    EXPECT_TRUE(debug->isEnabled());
    ASSERT_NE(registeredAction("BuildAndRun"), nullptr);
    EXPECT_FALSE(registeredAction("BuildAndRun")->isEnabled());
    EXPECT_TRUE(registeredAction("BuildAndDebug")->isEnabled());
}

// Switching to "Debug" lays out the debug windows shown in it; the start switches there, the end back.
TEST_F(IdeTargetRun, TheDebugStartShowsTheDebugPerspectiveAndTheEndTheStandardOne)
{
    start();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(arm->currentPerspective(), "Standard");
    QTest::keyClick(arm, Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return arm->mode == 3; })) << arm->buildLog->allText().toStdString();
    EXPECT_EQ(arm->currentPerspective(), "Debug");
    // The debug windows shown while debugging, filled at the stop.
    for (QWidget *shown : std::initializer_list<QWidget *>{arm->localsWindow, arm->callsWindow, arm->breakpointWindow,
                                                           registersWindows[0], arm->watchWindows[0]})
        arm->showWindow(shown, false);
    EXPECT_TRUE(waitUntil([&] { return arm->callsWindow->listLines().join('|').contains("main"); }, 10000));
    saveWindowScreenshot(arm, QStringLiteral("debug-perspective"));
    arm->debugStopClicked();
    EXPECT_EQ(arm->currentPerspective(), "Standard");
    EXPECT_FALSE(arm->callsWindow->isVisible());
    // Back in "Debug" the windows shown there before are shown again.
    QTest::keyClick(arm, Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return arm->mode == 3; }));
    EXPECT_EQ(arm->currentPerspective(), "Debug");
    EXPECT_TRUE(arm->callsWindow->isVisible());
    saveWindowScreenshot(arm, QStringLiteral("debug-perspective-again"));
    arm->debugStopClicked();
    EXPECT_EQ(arm->currentPerspective(), "Standard");
}
