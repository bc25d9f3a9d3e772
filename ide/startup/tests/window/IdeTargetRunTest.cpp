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
    void setSetting(const char *key, const QString &value)
    {
        EnvironmentPropertyValue *setting = EnvironmentSettings::current()->builtinValue(QLatin1String(key));
        ASSERT_NE(setting, nullptr) << key;
        setting->setValue(value);
    }
    QString terminalText() { return texts(*arm->terminal()).join(QLatin1Char('\n')); }
    void typeIntoTerminal(const char *line)
    {
        arm->terminal()->setFocus();
        QTest::keyClicks(arm->terminal(), QLatin1String(line));
        QTest::keyClick(arm->terminal(), Qt::Key_Return);
    }
    TargetInterface *simulator() { return targetWindow->findTarget(QStringLiteral("ARM Simulator")); }

    ARMHalvaneWindow *arm = nullptr;
};

// The program runs under the window's poll to its end, the number it reads typed into the
// terminal; its status is shown beside its last lines and the window stays idle; Auto Disconnect
// waits for the end.
TEST_F(IdeTargetRun, StartWithoutDebuggingRunsTheProgramToItsEndOnTheSimulator)
{
    start();
    if (HasFatalFailure())
        return;
    // The explorer's selection is the project the entry runs.
    ProjectElementItem *hello = propertiessteps::explorerRow("Project 'Hello'");
    ASSERT_NE(hello, nullptr);
    propertiessteps::clickRow(projectWindow->listView(), hello);
    if (HasFatalFailure())
        return;
    const struct
    {
        const char *autoDisconnect, *number;
        int status;
    } cases[] = {{"No", "12", 4}, {"Yes", "13", 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.autoDisconnect);
        setSetting("Target/Auto Disconnect", QLatin1String(c.autoDisconnect));
        arm->terminal()->clear();
        clickMenuEntry(arm, {"Debug", "Selected Project", "Start Without Debugging"});
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitUntil([&] { return terminalText().contains("Enter a number: "); }))
            << terminalText().toStdString() << "\n" << arm->buildLog->allText().toStdString();
        EXPECT_TRUE(terminalText().contains("Hello from the Cortex-M3"));
        EXPECT_TRUE(arm->terminalWindow()->isVisible()) << "the first output shows the terminal";
        EXPECT_TRUE(arm->isExecutingProgram());
        EXPECT_FALSE(arm->windowTitle().contains("(Running)")) << "the caption's mode is the debugger's";
        EXPECT_EQ(arm->mode, 0) << "no debug session";
        ASSERT_EQ(arm->connectedTargetInterface(), simulator()) << "connected while the program runs";
        saveWindowScreenshot(arm, QStringLiteral("running-%1").arg(c.autoDisconnect));
        typeIntoTerminal(c.number);
        ASSERT_TRUE(waitUntil([&] { return !arm->isExecutingProgram(); }));
        const QString status = QStringLiteral("Program exited with status %1").arg(c.status);
        EXPECT_EQ(arm->corvelStatusBar->currentMessage(), status);
        ASSERT_NE(processTargetLog, nullptr);
        EXPECT_TRUE(processTargetLog->allText().contains(status)) << processTargetLog->allText().toStdString();
        EXPECT_TRUE(terminalText().contains("sum of squares to n")) << terminalText().toStdString();
        EXPECT_TRUE(arm->terminalWindow()->isVisible()) << "the program's last lines stay in sight";
        EXPECT_FALSE(arm->windowTitle().contains("(Running)")) << arm->windowTitle().toStdString();
        EXPECT_EQ(arm->mode, 0);
        EXPECT_EQ(arm->connectedTargetInterface() != nullptr, c.autoDisconnect == QLatin1String("No"));
        saveWindowScreenshot(arm, QStringLiteral("ended-%1").arg(c.autoDisconnect));
    }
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
