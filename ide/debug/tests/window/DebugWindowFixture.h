#pragma once
// The ARM main window over a copy of the example solution that the installed build tool built
// once for the whole test program, and the waits that let a debug session run to its next stop.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <arm/ARMHalvaneWindow.h>
#include <arm/TargetIOServerWindow.h>
#include <gui/actions/CorvelComboAction.h>
#include <debug/DebugTerminalWidget.h>
#include <debugwindows/CallsWindow.h>
#include <gui/textlog/tests/TextLogTexts.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/actions/Actions.h>
#include <gui/q3/Q3Action.h>
#include <mainwindow/MainWindowGlobals.h>
#include <target/core/TargetInterface.h>
#include <targets/TargetWindow.h>
#include <widget/CodeEdit.h>

#include <QElapsedTimer>
#include <QFile>
#include <QToolBar>

#include <EventLoopWait.h>
#include <ToolRun.h>
#include <WindowScreenshot.h>

#include <functional>
#include <optional>

class DebugWindowTest : public MainWindowTest
{
protected:
    // A copy of the example in the folder, changed by change when given, that the installed build
    // tool built in its Debug configuration; empty when the build fails, output the tool's.
    static QString buildExampleCopy(const QString &folder, const std::function<void(const QString &)> &change,
                                    QString *output)
    {
        copyExampleTo(folder);
        if (change)
            change(folder);
        const QString duz = folder + "/hello.duz";
        const ToolResult built = runTool("tembrel", {duz, "-config", "Debug"}, QFileInfo(folder).path());
        *output = built.out + built.err;
        return QFile::exists(folder + "/app/Hello Debug/Hello.elf") ? duz : QString();
    }
    // The built example; a failed build is every test's failure, with the tool's output.
    static QString builtSolution(QString *failure)
    {
        static QTemporaryDir folder;
        static QString solution, output;
        if (solution.isEmpty())
            solution = buildExampleCopy(folder.path() + "/hello", nullptr, &output);
        *failure = output;
        return solution;
    }

    void SetUp() override
    {
        MainWindowTest::SetUp();
        QString failure;
        solution = builtSolution(&failure);
        ASSERT_FALSE(solution.isEmpty()) << failure.toStdString();
        window.reset();
        setSetting("Environment/Build/Build Before Debug", "No");
        setSetting("Environment/Build/Show Build Before Debug", "No");
        // The sessions here keep their connection when they end unless a test asks otherwise.
        setSetting("Target/Auto Disconnect", "No");
        // Whole downloads, which the load logs the tests read show file by file.
        setSetting("Target/Enable Differential Download", "No");
        // The installation's simulator memory and libraries, which the window names as it is made.
        installation.emplace();
        arm = createWindow();
        arm->displayUpdatesEnabled = true;
        // The frame selector takes its lines from the calls window, as start-up gives every window one.
        arm->callsWindow = new CallsWindow(arm.get());
        // The frame selector shows its hints in the boxes it made.
        frameBar = new QToolBar(arm.get());
        arm->callFrameComboAction->addTo(frameBar);
        arm->resize(1000, 700);
        // The targets window offers the simulator, the target a debug start connects by default.
        targetWindow = new TargetWindow(QStringLiteral("&Targets"), QIcon(), "TargetsWindow", arm.get(),
                                        "$ide_targets_window");
        targetWindow->importDefinitionsFrom(writeTestFile(targetFolder, "targets.xml", R"(<!DOCTYPE Halvane_Target_Definition_File>
<objects><ARMSimulatorTargetInterface name="ARM Simulator"/></objects>
)"));
        // As an earlier session left it.
        arm->setProperty("autoConnectTarget", "ARM Simulator");
        if (TargetInterface *simulator = targetWindow->findTarget(QStringLiteral("ARM Simulator")))
            arm->setProperty("autoConnectCapabilities", simulator->interfaceKind());
        arm->show();
        openProgram(solution);
    }

    // The window under test; a test may give a kind of its own.
    virtual std::unique_ptr<ARMHalvaneWindow> createWindow()
    {
        return std::make_unique<ARMHalvaneWindow>(&macros, QString(), true);
    }

    // Opens a built copy of the example with its program as the active project.
    void openProgram(const QString &built)
    {
        solution = built;
        // The built example is shared: the session an earlier test left (its breakpoints, its
        // watches) must not follow into this one.
        QFile::remove(CorvelWindow::sessionFileName(solution));
        arm->openSolution(solution, true);
        arm->setActiveProject("Hello");
        // The mode setter recomputes the commands for the new active project.
        arm->updateDebugActions();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        if (arm) {
            arm->debugStopClicked();
            arm.reset();
        }
        installation.reset();
        MainWindowTest::TearDown();
    }

    bool waitUntil(const std::function<bool()> &condition, int milliseconds = 20000)
    {
        return waitProcessingEvents(condition, milliseconds);
    }
    bool stopped() { return waitUntil([this] { return arm->mode == 3; }); }
    // The source line the debugger's innermost frame is at.
    DebuggerLocation here()
    {
        DebuggerLocation location;
        if (SymbolicDebuggerInterface *debugger = arm->debugger())
            debugger->frameInfo(debugger->frame(0), location);
        return location;
    }
    // The 1-based number of the first line of the source file that holds the text.
    int lineOf(const QString &file, const QString &text)
    {
        const QStringList lines = QString::fromUtf8(readWholeFile(sourceFolder() + file)).split('\n');
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(text))
                return i + 1;
        return -1;
    }
    // Steps over until the program stops at the line; false when it does not get there.
    bool stepOverTo(int line)
    {
        for (int steps = 0; steps < 6 && here().line != line; ++steps) {
            arm->debugStepOverClicked();
            if (!stopped())
                return false;
        }
        return here().line == line;
    }
    // Goes to main and steps into sum_of_squares(10); false when the program does not stop there.
    bool stopInCallee()
    {
        arm->debugGoClicked();
        if (!stopped() || !stepOverTo(lineOf("app/main.c", "sum_of_squares(10)")))
            return false;
        arm->debugStepIntoClicked();
        return stopped() && here().function == "unsigned int sum_of_squares";
    }
    QString sourceFolder() const { return QFileInfo(solution).path() + "/"; }
    // What the terminal shows, its lines joined.
    QString terminalText() { return texts(*arm->terminal()).join('\n'); }
    CodeEdit *editorOf(const QString &file)
    {
        for (CodeEdit *editor : arm->codeEdits())
            if (editor->filePath() == Path(sourceFolder() + file))
                return editor;
        return nullptr;
    }
    bool enabled(const char *name)
    {
        auto *action = qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(name)));
        return action && action->isEnabled();
    }

    QString solution;
    std::optional<InstallationInUse> installation;
    QTemporaryDir targetFolder;
    std::unique_ptr<ARMHalvaneWindow> arm;
    QToolBar *frameBar = nullptr;
};
