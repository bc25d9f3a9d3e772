// The ARM window connected to a simulator target: the connect steps (additional debug projects,
// the status fields, the remembered target), the debug poll and switches over the debug projects,
// the window's target objects, and the download and verify menus and their load flows over the
// simulator's memory.
#include <debugwindows/CallsWindow.h>
#include "ARMWindowFixture.h"
#include "MessageBoxAnswer.h"

#include <WindowScreenshot.h>

#include <gui/actions/GUIBuilder.h>
#include <gui/actions/GuiSettings.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/q3/Q3Action.h>

#include <base/core/HException.h>
#include <base/core/StringHelpers.h>
#include <base/loadfile/LoadFileFactory.h>
#include <base/loadfile/LoadFileList.h>
#include <base/loadfile/MemorySegmentList.h>
#include <elf/ElfSection.h>
#include <elf/ElfFile.h>
#include <debugger/programs/tests/DebuggerTestPrograms.h>
#include <base/memmap/MemoryMap.h>
#include <base/xml/XMLElement.h>
#include <build/log/BuildLog.h>
#include <build/log/BuildLogItem.h>
#include <arm/ARMCorvelProjectTargetInterfaceHelperFunctions.h>
#include <debug/CorvelWindowDebuggerHelperFunctions.h>
#include <filetypes/LoadFileFileType.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/actions/CorvelComboAction.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/helpers/MainWindowHelpers.h>
#include <editor/widget/CodeEdit.h>
#include <mainwindow/StatusLights.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <gui/labels/TextIconLabel.h>
#include <mainwindow/MainWindowGlobals.h>
#include <output/OutputWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/FileTypes.h>
#include <settings/PropertyClass.h>
#include <targets/TargetWindow.h>
#include <tools/VerifyDiffDialog.h>
#include <gui/textlog/TextView.h>
#include <gui/textlog/tests/TextLogTexts.h>
#include <console/JavaScriptConsole.h>
#include <console/ScriptWindow.h>
#include <console/tests/window/ConsoleTyping.h>
#include <startup/ConsoleWindowsStartup.h>
#include <target/core/TargetInterface.h>
#include <target/core/TargetInterfaceFactory.h>
#include <target/core/TargetScriptCall.h>
#include <target/loadfiles/ProjectLoadFileList.h>
#include <target/memory/TargetMemoryInterface.h>

#include <script/ESCompletion.h>
#include <script/ESContext.h>
#include <script/builtins/ESNativeGlobal.h>
#include <script/builtins/ESStandardEngine.h>
#include <simulator/targetinterface/ARMSimulatorTargetInterface.h>
#include <target/stapl/STAPLParser.h>

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QSignalSpy>
#include <QTimer>

#include <FileDialogAnswer.h>
#include <ModalSteps.h>

namespace {
// Three executables and a library; the main project's debug options come from the test.
QByteArray solutionText(const QString &mainOptions, const QString &commonOptions)
{
    // The three values are inserted by one arg() call, so a percent sign in an option is left
    // alone. %3 lands on the solution's Common configuration, which the projects inherit from, and
    // %2 on that of Main. Main depends on Second and Lib but not on Third, and the tests use that
    // difference. The memory has a region from 0 and one from 0x20000000; the addresses in the
    // tests lie in these two.
    return QStringLiteral(R"(<!DOCTYPE Halvane_Project_File>
<solution Name="conn" target="8" version="2">
  <configuration Name="Common" arm_core_type="Cortex-M3"
    arm_simulator_memory_simulation_filename="%1/bin/simmemory.so_x64"
    arm_simulator_memory_simulation_parameter="RX 0x0 0x400000;RWX 0x20000000 0x10000" %3/>
  <configuration Name="Debug"/>
  <configuration Name="Release"/>
  <project Name="Main">
    <configuration Name="Common" project_type="Executable" project_dependencies="Second;Lib" %2/>
  </project>
  <project Name="Second"><configuration Name="Common" project_type="Executable"/></project>
  <project Name="Third"><configuration Name="Common" project_type="Executable"/>
    <folder Name="Unity" file_name="unity.c"/></project>
  <project Name="Lib"><configuration Name="Common" project_type="Library"/></project>
</solution>
)")
        .arg(QStringLiteral(QUENMARK_INSTALL_DIR), mainOptions, commonOptions)
        .toUtf8();
}

// An S-record file of the bytes at the address.
QByteArray srecord(uint32_t address, const QByteArray &bytes)
{
    // The count covers the four address bytes, the data and the checksum, hence size + 5. It has
    // two hex digits, which limits one record to 250 data bytes.
    QByteArray record = QByteArray::number(bytes.size() + 5, 16).rightJustified(2, '0') +
                        QByteArray::number(address, 16).rightJustified(8, '0') + bytes.toHex();
    unsigned sum = 0;
    for (int i = 0; i < record.size(); i += 2)
        sum += record.mid(i, 2).toUInt(nullptr, 16);
    // The checksum is the inverted low byte of the sum over count, address and data. Eight bytes
    // of 0x11 at 0x200 give 0x0D + 0x02 + 0x88 = 0x97, and so the checksum 0x68. The closing S7
    // record has no data: its sum is 05 and its checksum FA.
    record += QByteArray::number(~sum & 0xff, 16).rightJustified(2, '0');
    return "S3" + record.toUpper() + "\nS70500000000FA\n";
}

QStringList menuTexts(QMenu *menu, bool enabledOnly)
{
    // Asking for both lists tells a placeholder from a command: "(Not connected)" is in the full
    // list and missing from the enabled one.
    QStringList texts;
    for (QAction *action : menu->actions())
        if (!enabledOnly || action->isEnabled())
            texts << action->text();
    return texts;
}

// Enters the name into the next file dialog and accepts it, or cancels it for an empty name.
void chooseFile(const QString &name)
{
    // Call this before the command that opens the dialog, because that command blocks until the
    // dialog is closed.
    closeWhenShown([name](QWidget *shown) {
        auto *chooser = qobject_cast<QFileDialog *>(shown);
        ASSERT_NE(chooser, nullptr);
        enterFileName(chooser, name);
        // The slot is called by its name because QFileDialog declares accept() as protected.
        QMetaObject::invokeMethod(chooser, name.isEmpty() ? "reject" : "accept");
    });
}
// The colour at the middle of a status light.
QColor lightColour(const QPixmap &light)
{
    return light.toImage().pixelColor(8, 8);
}
bool isRed(const QPixmap &light)
{
    // The factor of two keeps yellow and grey out, where red and green are close to each other. A
    // light can therefore be neither red nor green.
    const QColor colour = lightColour(light);
    return colour.red() > 2 * colour.green();
}
bool isGreen(const QPixmap &light)
{
    const QColor colour = lightColour(light);
    return colour.green() > 2 * colour.red();
}
} // namespace

// A simulator that notes the debug projects that leave its session.
class FailureRecordingSimulator : public ARMSimulatorTargetInterface
{
public:
    using ARMSimulatorTargetInterface::ARMSimulatorTargetInterface;
    void projectFailed(ProjectElement *project, const QString &configuration, const QString &message) override
    {
        // The call is noted and not passed to the base class. For Second in Debug with the message
        // "gone" the entry reads "Second/Debug: gone".
        failures << project->attribute("Name") + "/" + configuration + ": " + message;
    }
    QStringList failures;
};

// A simulator that cannot bind the project "Second" and whose disconnect fails.
class RefusingSimulator : public ARMSimulatorTargetInterface
{
public:
    using ARMSimulatorTargetInterface::ARMSimulatorTargetInterface;
    void setProject(ProjectElement *project, const QString &configuration) override
    {
        // Main, and a null project, bind as usual. A connect that adds Second thus fails halfway,
        // after the first debug project is in place.
        if (project && project->attribute("Name") == "Second")
            throw HException("Second cannot be debugged");
        ARMSimulatorTargetInterface::setProject(project, configuration);
    }
    void disconnect() override
    {
        // The base class disconnects first and the exception comes after it. The caller sees a
        // failure although the connection is already down.
        ARMSimulatorTargetInterface::disconnect();
        throw HException("The probe did not let go");
    }
};

// A simulator whose counter a reset sets back to 0.
class ResettableCounterSimulator : public ARMSimulatorTargetInterface
{
public:
    using ARMSimulatorTargetInterface::ARMSimulatorTargetInterface;
    void setCycleCounter(bool, bool reset) override
    {
        // The first argument is ignored: pausing or starting leaves the count as it is, and a
        // reset alone changes it.
        if (reset)
            count = 0;
    }
    uint64_t cycleCount() override { return count; }
    // The start value has four digits so that the label has a thousands separator to show.
    uint64_t count = 1234;
};

// Every message of the log, depth first.
QStringList allLogTexts(const BuildLogItem *row)
{
    // The text of the row passed in is not part of the result, so passing the root lists just the
    // messages. Each message is followed by those nested below it.
    QStringList texts;
    for (int i = 0; i < row->childCount(); ++i)
        texts << row->child(i)->messageText() << allLogTexts(row->child(i));
    return texts;
}

QString evaluated(ESContext &context, const QString &source)
{
    ESCompletion completion;
    context.evaluate(&completion, QStringLiteral("test.js"), source);
    // Results come back as text whatever their type, so a script that yields 0x1234 gives "4660".
    return context.toString(completion.value);
}

class TargetConnectionTest : public ARMWindowTest
{
protected:
    void TearDown() override
    {
        // The window keeps a plain pointer to the target that the fixture owns. It has to let go
        // before the target is deleted, and the target goes before the base class takes the window
        // down.
        if (arm->connectedTargetInterface())
            arm->connectTargetInterface(nullptr, false, nullptr, QString());
        target.reset();
        ARMWindowTest::TearDown();
    }

    void openSolution(const QString &mainOptions, const QString &commonOptions = QString())
    {
        // The solution is written to the same file each time, so a test can call this repeatedly
        // with other options. The previous target is destroyed here, which is why a test that
        // opens again disconnects first.
        const QString path = writeTestFile(work, "conn.duz", solutionText(mainOptions, commonOptions));
        arm->openSolution(path, true);
        ASSERT_NE(arm->projectSystem(), nullptr);
        target.reset(arm->targetInterfaceFactory()->createTargetInterface(QStringLiteral("ARMSimulatorTargetInterface")));
        ASSERT_NE(target, nullptr);
        target->setProjectSystem(arm->projectSystem());
        // The simulator is the target an earlier session remembers, the one a debug start connects.
        arm->setProperty("autoConnectTarget", "ARM Simulator");
        // The remembered bits answer questions such as canVerify() while nothing is connected, so
        // they are set from the real target together with its name.
        arm->setProperty("autoConnectCapabilities", target->interfaceKind());
    }
    ProjectElement *project(const char *name) { return arm->projectSystem()->findProject(QLatin1String(name)); }
    // The second argument is false for a connect that is not interactive. When the target cannot
    // bind the project, the outcome is then read from the log and from connectedTargetInterface().
    void connectMain() { arm->connectTargetInterface(target.get(), false, project("Main"), QStringLiteral("Debug")); }

    // An entry reads "Second/Debug@1": project, configuration and the index of its field in the
    // status label. The index -1 marks an entry without a field of its own.
    QStringList debugProjectNames()
    {
        QStringList names;
        for (const auto &entry : arm->debugProjectEntries())
            names << arm->projectSystem()->projectName(entry->project) + "/" + entry->configuration + "@" +
                         QString::number(entry->statusIndex);
        return names;
    }
    // The list has just the top level of the log. A message found in allLogTexts() and missing
    // here lies inside a group.
    QStringList targetLogTexts()
    {
        QStringList texts;
        const BuildLogItem *root = processTargetLog->root();
        for (int i = 0; i < root->childCount(); ++i)
            texts << root->child(i)->messageText();
        return texts;
    }
    QByteArray targetBytes(uint32_t address, uint32_t count)
    {
        // The bytes are those seen by the project the target is bound to at that moment. If the
        // read fails the test is marked as failed and the zeros of the buffer come back.
        QByteArray bytes(int(count), '\0');
        EXPECT_TRUE(target->memoryInterface()->readBytes(address, count, reinterpret_cast<unsigned char *>(bytes.data())));
        return bytes;
    }
    int typeIndex(const char *name)
    {
        // The result is the position in the factory's list, the number that downloadLoadFile() and
        // verifyLoadFile() take. An unknown name gives -1.
        const auto &types = arm->loadFileFactory()->types;
        for (size_t i = 0; i < types.size(); ++i)
            if (QLatin1String(types[i].name) == QLatin1String(name))
                return int(i);
        return -1;
    }

    QTemporaryDir work;
    // The fixture owns the target. Replacing it is allowed while the window is not connected to
    // it.
    std::unique_ptr<TargetInterface> target;
};

TEST_F(TargetConnectionTest, ConnectAddsTheAdditionalDebugProjectsAndTheirStatusFields)
{
    struct Case {
        const char *options;
        QStringList entries;
        // The simulator runs one instance, with a device type of its own, per debug project name.
        const char *common = "";
    };
    // Third comes before Second in the third row although the solution has them the other way
    // round, so the option's order decides. The character references stand for line ends within
    // the values: "Release" followed by a carriage return and a line feed is still recognised as
    // Release.
    const Case cases[] = {
        // One entry: field 0 names the target and the entry keeps no field of its own.
        {"debug_dependent_projects=\"No\"", {"Main/Debug@-1"}},
        // The executable dependencies; the library is no debug project.
        {"debug_dependent_projects=\"Yes\"", {"Main/Debug@0", "Second/Debug@1"}},
        // Names in list order; unknown names and libraries are skipped.
        {"debug_dependent_projects=\"Third;Ghost&#10;;Lib;Second\"", {"Main/Debug@0", "Third/Debug@1", "Second/Debug@2"}},
        // Entries of one device type share its field.
        {"debug_dependent_projects=\"Third;Second\"", {"Main/Debug@0", "Third/Debug@0", "Second/Debug@0"},
         "debug_project_name=\"One\""},
        // Further configurations of the main project.
        {"debug_additional_configurations=\"Release&#13;&#10;\"", {"Main/Debug@0", "Main/Release@1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options);
        // The last step of each round disconnects, so the target that this call replaces is no
        // longer in use by the window.
        openSolution(QLatin1String(c.options), QLatin1String(c.common));
        connectMain();
        ASSERT_EQ(arm->connectedTargetInterface(), target.get()) << targetLogTexts().join("|").toStdString();
        EXPECT_EQ(debugProjectNames().join(' '), c.entries.join(' '));
        EXPECT_EQ(arm->currentDebugProjectEntry(), arm->debugProjectEntries().front().get());
        ASSERT_NE(arm->debugProjectEntries().front()->debugger, nullptr) << "an ARM debugger per project";
        const QString device = target->deviceType();
        // A single entry shows device and target together in field 0. With several entries each
        // field shows its entry's device; entries that share a field have the same device type, so
        // the loop holds for them too.
        if (c.entries.size() == 1)
            EXPECT_EQ(arm->targetDeviceLabel->text(0),
                      device.isEmpty() ? " ARM Simulator " : " " + device + " on ARM Simulator ");
        else
            for (const auto &entry : arm->debugProjectEntries())
                EXPECT_EQ(arm->targetDeviceLabel->text(entry->statusIndex), " " + entry->deviceType + " ");
        // The target is bound to the connected project again after the walk.
        EXPECT_EQ(target->boundProject(), project("Main"));
        EXPECT_EQ(target->boundConfiguration(), "Debug");
        // One walk visits every entry's debugger and leaves the target on the connected project.
        QList<SymbolicDebuggerInterface *> walked;
        // Visiting a debugger may bind the target to that debugger's project. The walk goes on
        // until it returns null, and the check after it requires that the target is then back on
        // Main.
        for (SymbolicDebuggerInterface *d = arm->firstDebugger(); d; d = arm->nextDebugger())
            walked << d;
        ASSERT_EQ(walked.size(), int(arm->debugProjectEntries().size()));
        for (size_t i = 0; i < arm->debugProjectEntries().size(); ++i)
            EXPECT_EQ(walked[int(i)], arm->debugProjectEntries()[i]->debugger);
        EXPECT_EQ(target->boundProject(), project("Main"));
        EXPECT_EQ(arm->debuggerName(), "Main");
        EXPECT_TRUE(targetLogTexts().contains("Connecting 'ARM Simulator'")) << targetLogTexts().join('|').toStdString();
        // Connecting a null target is the way to disconnect. It clears the debug entries and the
        // current one, and the status field keeps the name of the target.
        arm->connectTargetInterface(nullptr, false, nullptr, QString());
        EXPECT_TRUE(arm->debugProjectEntries().empty());
        EXPECT_EQ(arm->currentDebugProjectEntry(), nullptr);
        EXPECT_EQ(arm->targetDeviceLabel->text(0), " Disconnected (ARM Simulator)");
        EXPECT_FALSE(target->connected());
    }
    // The additional projects connect in log groups of their own.
    openSolution("debug_dependent_projects=\"Second\"");
    connectMain();
    EXPECT_TRUE(targetLogTexts().contains("Connecting Second")) << targetLogTexts().join('|').toStdString();
}

// What the program runs when it leaves the window: the connected target lets go while the project
// system its disconnect reads still exists.
TEST_F(TargetConnectionTest, EndingTheTargetSessionsDisconnectsTheTarget)
{
    openSolution("debug_dependent_projects=\"No\"");
    connectMain();
    ASSERT_EQ(arm->connectedTargetInterface(), target.get());
    arm->endTargetSessions();
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_FALSE(target->connected());
    // A second call finds nothing connected and has to pass quietly. TearDown() also skips its own
    // disconnect then.
    arm->endTargetSessions();
}

// Stop ends the session and, unless Auto Disconnect is turned off, the connection; with no target
// to let go the session still ends.
TEST_F(TargetConnectionTest, StopEndsTheSessionAndByDefaultTheConnection)
{
    openSolution("debug_dependent_projects=\"No\"");
    connectMain();
    ASSERT_EQ(arm->connectedTargetInterface(), target.get());
    // The mode is idle here, so this first stop has no session to end and still drops the
    // connection.
    arm->debugStopClicked();
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_FALSE(target->connected());
    // The mode is set by hand to that of a running program while no target is connected. The stop
    // must still bring it back to 0.
    arm->mode = 2;
    arm->debugStopClicked();
    EXPECT_EQ(arm->mode, 0);

    setSetting("Target/Auto Disconnect", "No");
    connectMain();
    arm->debugStopClicked();
    // The connection outlives the stop, and TearDown() is what ends it in this test.
    EXPECT_EQ(arm->connectedTargetInterface(), target.get());
}

// A target's scripts run in the IDE's script system though the target has no script file: their
// values come back, and a script run with arguments reads them.
TEST_F(TargetConnectionTest, TargetScriptsRunInTheScriptSystemAndGiveTheirValues)
{
    openSolution("debug_dependent_projects=\"No\" target_reset_script=\"TargetInterface.pokeWord(0x20000010, 0x55)\"");
    connectMain();
    ASSERT_EQ(arm->connectedTargetInterface(), target.get());
    // A plain value comes back as a list of one text, so the number 3 is "3".
    EXPECT_EQ(target->executeScript("Executing test script", "1 + 2", true, QStringList()), QStringList{"3"});
    EXPECT_TRUE(target->runTargetScript("Executing test script", "TargetInterface.pokeWord(0x20000000, 0x77)", true,
                                        "Test"));
    // The word 0x77 is stored with its low byte first. The length is given because the literal
    // contains zero bytes, at which a conversion without it would stop.
    EXPECT_EQ(targetBytes(0x20000000, 4), QByteArray("\x77\0\0\0", 4));

    // Whatever the arguments hold, they stay texts of the array "arguments".
    const QString tricky = QStringLiteral("Un\"lock\\\n'); x = 1; //");
    const QString script = QStringLiteral("({first: arguments[0], count: arguments.length})");
    // An object is returned flattened, each property's name followed by its value. The count of 2
    // is that of the arguments passed in.
    EXPECT_EQ(target->executeScript("Executing test script", script, false, {tricky, QStringLiteral("2")}),
              QStringList({"first", tricky, "count", "2"}));
    EXPECT_TRUE(allLogTexts(processTargetLog->root()).contains("Executing script " + script));

    // A script's errors, the script function error's among them, are the script system's to show,
    // headed by the script's name and with the note on the missing target script file; the run
    // ends there and fails.
    struct Shown {
        QString header, text;
    };
    const auto runFailing = [this](const QString &script, const QString &name) {
        Shown shown;
        // The callback writes to shown through a reference. That is valid because
        // runTargetScript() blocks on the box, so the callback is done before this lambda returns.
        closeWhenShown([&shown](QWidget *box) {
            auto *message = qobject_cast<CorvelMessageBox *>(box);
            ASSERT_NE(message, nullptr);
            shown.header = message->headerLabel()->text();
            shown.text = message->text();
            QMetaObject::invokeMethod(message, "reject");
        });
        EXPECT_FALSE(target->runTargetScript("Executing test script", script, true, name)) << script.toStdString();
        return shown;
    };
    // The script would store 0x11 after the error. The memory still holding 0x77 from the earlier
    // run shows that the error ended the script at that point.
    Shown shown = runFailing("TargetInterface.error('Board locked'); TargetInterface.pokeWord(0x20000000, 0x11)", "Test");
    EXPECT_EQ(shown.header, "Test Script runtime error - Board locked");
    EXPECT_EQ(targetBytes(0x20000000, 4), QByteArray("\x77\0\0\0", 4));
    EXPECT_TRUE(allLogTexts(processTargetLog->root()).contains("error: Board locked"));
    // The name given for the run heads the box, "Reset" here and "Test" before. The note on the
    // missing script file follows because this target has none.
    shown = runFailing("missing()", "Reset");
    EXPECT_EQ(shown.header, "Reset Script runtime error - not a function object");
    EXPECT_EQ(shown.text, "Source line in error: missing()\n\nNote that no Target Script File has been specified. If "
                          "the script being executed calls\nTarget Script File functions then this is the cause of "
                          "the error.");
    EXPECT_FALSE(arm->scriptSystem()->isRunning());
}

// A script of the user's that resets the target runs the reset script, inside its own run.
TEST_F(TargetConnectionTest, AUsersScriptThatResetsTheTargetRunsTheResetScriptWithinIt)
{
    openSolution("debug_dependent_projects=\"No\" target_reset_script=\"TargetInterface.pokeWord(0x20000010, 0x55)\"");
    connectMain();
    ASSERT_EQ(arm->connectedTargetInterface(), target.get());
    // The word is cleared first, so a 0x55 found there afterwards was written by the reset inside
    // the user's script and is no leftover from the connect.
    const unsigned char zeros[4] = {};
    target->memoryInterface()->pokeBytes(0x20000010, sizeof zeros, zeros);
    // The second word is computed from the first: 0x55 + 1 = 0x56. It can come out right only if
    // the reset script has finished before the outer script reads the memory.
    arm->runScript(Path(work.filePath("reset.js")),
                   "TargetInterface.reset(); TargetInterface.pokeWord(0x20000014, TargetInterface.peekWord(0x20000010) + 1)");
    EXPECT_EQ(targetBytes(0x20000010, 8), QByteArray("\x55\0\0\0\x56\0\0\0", 8));
    EXPECT_FALSE(arm->scriptSystem()->isRunning());
}

TEST_F(TargetConnectionTest, ConnectingStartsTheJavaScriptConsoleAfresh)
{
    openSolution("debug_dependent_projects=\"No\"");
    createScriptWindow(arm.get());
    ASSERT_TRUE(javaScriptConsole);
    scriptWindow->show();
    javaScriptConsole->setFocus();
    // A variable is left in the console's context as a marker. If it were still known after the
    // connect, the old context would have survived.
    EXPECT_EQ(enterLine(javaScriptConsole, "var k = 7; k"), "7");
    connectMain();
    ASSERT_EQ(arm->connectedTargetInterface(), target.get());
    // The connect drops the context and makes no new one; the next line entered creates it.
    EXPECT_EQ(javaScriptConsole->scriptContext(), nullptr);
    EXPECT_EQ(enterLine(javaScriptConsole, "typeof k"), "undefined") << "a variable of before the connection is gone";
}

TEST_F(TargetConnectionTest, TheTargetIsRememberedAndOnlyExecutablesConnect)
{
    // Without a connection or a session nothing is remembered.
    EXPECT_FALSE(arm->canConnectTarget());
    EXPECT_TRUE(arm->property("autoConnectTarget").toString().isEmpty());
    openSolution(QString());
    // The session's simulator is the one a debug start connects.
    EXPECT_TRUE(arm->canDebug());
    EXPECT_TRUE(arm->canConnectTarget());
    EXPECT_EQ(arm->property("autoConnectTarget").toString(), "ARM Simulator");
    // An interactive connect reports what is wrong with the project by throwing. Both refusals
    // come before the window takes the target, as the null check after them shows.
    try {
        arm->connectTargetInterface(target.get(), true, nullptr, "Debug");
        ADD_FAILURE() << "connected without a project";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "Cannot connect: no active project");
    }
    try {
        arm->connectTargetInterface(target.get(), true, project("Lib"), "Debug");
        ADD_FAILURE() << "connected for a library";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "Cannot connect: active project is not an executable");
    }
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);

    // The spy counts from here on, so the refused attempts above are not included.
    QSignalSpy connected(arm.get(), &CorvelWindow::onConnect);
    connectMain();
    EXPECT_EQ(connected.count(), 1);
    EXPECT_TRUE(arm->isTargetConnected());
    EXPECT_EQ(arm->property("autoConnectTarget").toString(), "ARM Simulator");
    EXPECT_EQ(arm->property("autoConnectCapabilities").toUInt(), target->interfaceKind());
    // The simulator can't attach or run without the debugger: the connected target's bits hold.
    EXPECT_FALSE(arm->canAttach());
    EXPECT_TRUE(arm->canVerify());

    // Setting the remembered target disconnects, even for the same name.
    QSignalSpy disconnected(arm.get(), &CorvelWindow::onDisconnect);
    // The value is the same as before, and assigning it still disconnects. Code that sets this
    // property must expect to lose the connection.
    arm->setProperty("autoConnectTarget", "ARM Simulator");
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_TRUE(arm->canConnectTarget());
    // Of these bits, 0x20000 is the one that takes verification away; the menu test sets it on a
    // live target to the same effect. The bits 0x4 and 0x1000, for downloading and counting, are
    // absent.
    arm->setProperty("autoConnectCapabilities", 0x8u | 0x20000u);
    EXPECT_FALSE(arm->canVerify()) << "the remembered bits answer while nothing is connected";
    EXPECT_FALSE(arm->canDebug());
}

TEST_F(TargetConnectionTest, AFailingProjectBindingLeavesTheWindowDisconnected)
{
    // The option on Main overrides the memory description of the solution with text that describes
    // no region, so the simulator fails when the project is bound to it.
    openSolution("arm_simulator_memory_simulation_parameter=\"XYZ\"");
    QSignalSpy connected(arm.get(), &CorvelWindow::onConnect);
    connectMain();
    // A connect that fails while binding emits no onConnect and leaves no half-made state: no
    // target, no debug entries, and the status field as after a disconnect.
    EXPECT_EQ(connected.count(), 0);
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_TRUE(arm->debugProjectEntries().empty());
    EXPECT_EQ(arm->targetDeviceLabel->text(0), " Disconnected (ARM Simulator)");
    EXPECT_FALSE(target->connected());
}

TEST_F(TargetConnectionTest, AConnectionLostOutsideTheWindowEndsAtTheNextPoll)
{
    openSolution(QString());
    connectMain();
    arm->pollExternalDisconnection();
    EXPECT_EQ(arm->connectedTargetInterface(), target.get()) << "nothing lost yet";
    // The target is disconnected directly, without the window's knowledge. The window still holds
    // its pointer and its entries until the next poll compares them with the target's state.
    target->disconnect();
    QSignalSpy disconnected(arm.get(), &CorvelWindow::onDisconnect);
    arm->pollExternalDisconnection();
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_EQ(processTargetLog->root()->lastChild()->messageText(), "Target connection has been lost");
    EXPECT_EQ(arm->targetDeviceLabel->text(0), " Disconnected (ARM Simulator)");
}

TEST_F(TargetConnectionTest, TheMenusOfferOneEntryPerLoadFileTypeWhenTheTargetCan)
{
    CorvelPopupMenu *download = arm->targetDownloadMenu(), *verify = arm->targetVerifyMenu();
    EXPECT_EQ(download->objectName(), "TargetDownloadMenu");
    // The entries are rebuilt when a menu is about to show. The slot is called directly, here and
    // after each change of the target, since otherwise the menu would keep its old entries.
    arm->targetDownloadMenuAboutToShow();
    arm->targetVerifyMenuAboutToShow();
    // A menu with nothing to offer has one disabled entry that gives the reason.
    EXPECT_EQ(menuTexts(download, false), QStringList{"(Not connected)"});
    EXPECT_EQ(menuTexts(download, true), QStringList());
    EXPECT_EQ(menuTexts(verify, false), QStringList{"(Not connected)"});
    const auto command = [](const char *name) { return qobject_cast<Q3Action *>(GUIBuilder::findObject(name)); };
    ASSERT_NE(command("TargetUploadConnected"), nullptr);
    ASSERT_NE(command("TargetCompareConnected"), nullptr);
    arm->updateTargetActions();
    EXPECT_FALSE(command("TargetUploadConnected")->isEnabled()) << "nothing connected";

    openSolution(QString());
    connectMain();
    arm->updateTargetActions();
    EXPECT_TRUE(command("TargetUploadConnected")->isEnabled());
    EXPECT_TRUE(command("TargetCompareConnected")->isEnabled());
    arm->targetDownloadMenuAboutToShow();
    EXPECT_EQ(menuTexts(download, true),
              (QStringList{"Download Elf File...", "Download Binary File...", "Download Intel Hex File...",
                           "Download Hex File...", "Download TI Hex File...", "Download Motorola S-Record File..."}));
    // The ids count the load file types from 0, so the last of the six entries has id 5.
    EXPECT_EQ(findIdForAction(download, download->actions().last()), 5);
    arm->targetVerifyMenuAboutToShow();
    EXPECT_EQ(menuTexts(verify, true).first(), "Verify Elf File...");

    // The two checks look at bits of opposite sense: setting 0x20000 takes verifying away, while
    // clearing 0x4 takes downloading away.
    target->setInterfaceKindBits(0x20000, true);
    arm->targetVerifyMenuAboutToShow();
    EXPECT_EQ(menuTexts(verify, false), QStringList{"(Target can't verify)"});
    target->setInterfaceKindBits(0x4, false);
    arm->targetDownloadMenuAboutToShow();
    EXPECT_EQ(menuTexts(download, false), QStringList{"(Target can't download)"});
    EXPECT_EQ(menuTexts(download, true), QStringList());
}

TEST_F(TargetConnectionTest, LoadFilesOpenAsLoadFileTypes)
{
    const struct {
        const char *file, *description, *type;
        bool binary;
    } cases[] = {{"a.rom", "Binary load file", "bin", true},
                 {"a.hex", "Intel Hex load file", "ihex", false},
                 {"a.lst", "Hex load file", "hex", false},
                 {"a.txt", "TI Hex load file", "tihex", false},
                 {"a.s19", "Motorola S-Record load file", "srec", false}};
    for (const auto &c : cases) {
        // None of these files exists. With false as the second argument the type is found from the
        // name alone.
        auto *type = dynamic_cast<LoadFileFileType *>(arm->fileTypes().findFileType(Path(c.file), false));
        ASSERT_NE(type, nullptr) << c.file;
        EXPECT_EQ(type->name(), c.description);
        EXPECT_EQ(type->loadFileType(), c.type);
        EXPECT_EQ(type->isBinary(), c.binary);
    }
}

TEST_F(TargetConnectionTest, DownloadAndVerifyAFileOverTheSimulator)
{
    openSolution(QString());
    connectMain();
    // Into the flash-like region, which a reset of the simulator keeps.
    const QByteArray program = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QString file = writeTestFile(work, "app.srec", srecord(0x00000100, program));
    const int srec = typeIndex("srec");

    // Cancel in the file dialog does nothing.
    chooseFile(QString());
    arm->downloadLoadFile(srec);
    // The memory does not hold the program yet. The comparison after the real download therefore
    // shows that the download wrote it.
    EXPECT_NE(targetBytes(0x00000100, 16), program);

    // The entries of the Download and Verify menus, chosen as the user does.
    const auto choose = [](CorvelPopupMenu *menu, const QString &text) {
        // Popping the menu up makes it build its entries, so an entry can be looked up only
        // afterwards. The menu is hidden before the entry is triggered, because the command then
        // blocks in its file dialog.
        menu->popup(QPoint(0, 0));
        QAction *chosen = nullptr;
        for (QAction *entry : menu->actions())
            if (entry->text() == text)
                chosen = entry;
        menu->hide();
        ASSERT_NE(chosen, nullptr) << text.toStdString();
        chosen->trigger();
    };
    chooseFile(file);
    choose(arm->targetDownloadMenu(), "Download Motorola S-Record File...");
    EXPECT_EQ(targetBytes(0x00000100, 16), program);
    EXPECT_FALSE(arm->isDownloading());
    EXPECT_FALSE(arm->targetBusy());

    QString shown;
    chooseFile(file);
    // Two watchers are armed one after the other: the file dialog comes first and the result box
    // second. The texts of a box are collected with a bar after each, which is where the "|" in
    // the comparison comes from.
    answer("OK", &shown);
    choose(arm->targetVerifyMenu(), "Verify Motorola S-Record File...");
    EXPECT_EQ(shown.toStdString(), "Verifier has found no errors.|");

    // Target memory that differs: the comparison is offered, and No ends the verify without a report.
    writeTestFile(work, "app.srec", srecord(0x00000100, QByteArray(16, '\x5a')));
    shown.clear();
    chooseFile(file);
    answer("No", &shown);
    arm->verifyLoadFile(srec);
    EXPECT_EQ(shown.toStdString(), "Do you want to compare the differences?|");
    EXPECT_FALSE(arm->targetBusy()) << "the load bracket is closed";

    // Yes shows the file, by its name alone, beside the memory read back, titled by the target.
    QStringList titles, fileSide, targetSide;
    // The verify opens three dialogs in turn within one call: the file dialog, the question and
    // the comparison. The last step rejects the comparison so that verifyLoadFile() can return,
    // and the count of 3 afterwards shows that no step was left out.
    ModalSteps compare({[&](QWidget *chooser) {
                            enterFileName(qobject_cast<QFileDialog *>(chooser), file);
                            QMetaObject::invokeMethod(chooser, "accept");
                        },
                        [&](QWidget *question) { clickButton(question, "Yes"); },
                        [&](QWidget *view) {
                            auto *diff = qobject_cast<VerifyDiffDialog *>(view);
                            ASSERT_NE(diff, nullptr);
                            for (QLabel *label : diff->findChildren<QLabel *>())
                                titles << label->text();
                            fileSide = plainTexts(*diff->pane(0));
                            targetSide = plainTexts(*diff->pane(1));
                            diff->reject();
                        }});
    arm->verifyLoadFile(srec);
    EXPECT_EQ(compare.done, 3);
    EXPECT_TRUE(titles.contains("app.srec")) << titles.join('|').toStdString();
    EXPECT_TRUE(titles.contains(target->deviceType() + " - " + target->targetName())) << titles.join('|').toStdString();
    // Addresses take twice the memory's word size in digits.
    const int digits = 2 * target->memoryInterface()->wordSizeInBytes();
    const QString address = QStringLiteral("100").rightJustified(digits, '0') + ':';
    // The file's side shows the new 5A bytes and the target's side the program still in memory. If
    // the panes were swapped, both checks would fail.
    EXPECT_TRUE(fileSide.filter(address + " 5A 5A").size() == 1) << fileSide.join('|').toStdString();
    EXPECT_TRUE(targetSide.filter(address + " 00 11 22").size() == 1) << targetSide.join('|').toStdString();
    EXPECT_FALSE(arm->targetBusy());
}

TEST_F(TargetConnectionTest, DownloadsVerifyWhenEnabledAndRefuseOverlappingFiles)
{
    openSolution(QString());
    connectMain();
    LoadFileFactory *factory = arm->loadFileFactory();
    auto open = [&](const char *name, uint32_t address, const QByteArray &bytes) {
        const QString path = writeTestFile(work, name, srecord(address, bytes));
        return arm->menuLoadFileList()->createLoadFile(path, "srec", nullptr, QString());
    };
    // The first file covers 0x200 to 0x207 and the second 0x204 to 0x20B, so four bytes belong to
    // both. They are added with the higher address first, and the overlap must be found all the
    // same.
    LoadFileInterface *first = open("a.srec", 0x00000200, QByteArray(8, '\x11'));
    LoadFileInterface *second = open("b.srec", 0x00000204, QByteArray(8, '\x22'));
    LoadFileList overlapping;
    overlapping.add(second, "b.srec", true);
    overlapping.add(first, "a.srec", true);
    try {
        arm->downloadLoadFiles(overlapping, false);
        ADD_FAILURE() << "overlapping files were downloaded";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "cannot download multiple load files because they overlap");
    }
    EXPECT_FALSE(arm->isDownloading());
    // The refusal comes before the first write. A download that noticed the overlap on the way
    // would have left 0x11 here.
    EXPECT_NE(targetBytes(0x00000200, 4), QByteArray(4, '\x11')) << "nothing was written";
    // The list does not give its load files back by itself; release() hands them to the factory
    // that made them.
    overlapping.release(*factory);

    // Load verification is on by default: the download is verified without a report of success,
    // also by a target whose Verify menu is off (that looks at the verify bit alone).
    target->setInterfaceKindBits(0x20000, true);
    LoadFileList files;
    // The file for 0x300 is added before the one for 0x200, so the order in the log can only come
    // from sorting by address.
    files.add(open("c.srec", 0x00000300, QByteArray(8, '\x33')), "c.srec", true);
    files.add(open("d.srec", 0x00000200, QByteArray(8, '\x44')), "d.srec", true);
    // Clearing the log first limits the count of "Verifying" lines to this download, one for each
    // file.
    processTargetLog->clear();
    arm->downloadLoadFiles(files, false);
    EXPECT_EQ(targetBytes(0x00000200, 8), QByteArray(8, '\x44'));
    EXPECT_EQ(targetBytes(0x00000300, 8), QByteArray(8, '\x33'));
    const QStringList log = targetLogTexts();
    EXPECT_EQ(log.filter("Verifying").size(), 2) << log.join('|').toStdString();
    // Address order: the lower file goes first.
    EXPECT_LT(log.indexOf(QRegularExpression("Downloading 'd.srec'.*")),
              log.indexOf(QRegularExpression("Downloading 'c.srec'.*")));
    files.release(*factory);
}

TEST_F(TargetConnectionTest, TheDisconnectPollLightsEachDebugProject)
{
    openSolution("debug_dependent_projects=\"Second\"");
    // The replacement takes over the helper of the simulator it replaces. The helper is fetched
    // before reset() deletes the old object.
    auto *recording = new FailureRecordingSimulator(target->helper());
    target.reset(recording);
    target->setProjectSystem(arm->projectSystem());
    connectMain();
    ASSERT_EQ(debugProjectNames().join(' '), "Main/Debug@0 Second/Debug@1");
    // A mode change leaves every field its light.
    const QColor yellow = lightColour(statusLight(StatusLight::Connected));
    arm->refreshMode();
    ASSERT_EQ(lightColour(arm->targetDeviceLabel->icon(0)), yellow);
    ASSERT_EQ(lightColour(arm->targetDeviceLabel->icon(1)), yellow);
    // The second project's program runs, the main one's stays stopped.
    target->setProject(project("Second"), "Debug");
    target->go();
    target->setProject(project("Main"), "Debug");

    // While the target loads, ticks leave the lights alone.
    target->beginLoad(nullptr);
    arm->pollExternalDisconnection();
    EXPECT_EQ(lightColour(arm->targetDeviceLabel->icon(1)), yellow);
    target->endLoad();

    arm->pollExternalDisconnection();
    const QColor stopped = lightColour(arm->targetDeviceLabel->icon(0));
    const QColor running = lightColour(arm->targetDeviceLabel->icon(1));
    EXPECT_GT(stopped.red(), stopped.green()) << "the stopped project is red";
    EXPECT_GT(running.green(), running.red()) << "the running project is green";
    EXPECT_TRUE(arm->targetDeviceLabel->isBold(0)) << "the current project is emphasised";
    EXPECT_FALSE(arm->targetDeviceLabel->isBold(1));
    EXPECT_EQ(target->boundProject(), project("Main")) << "the target is given back to the current project";

    // A project that fails leaves the session with a grey light and the reason in the target log.
    arm->debugProjectFailed(arm->debugProjectEntries().back().get(), "gone");
    EXPECT_TRUE(arm->debugProjectEntries().back()->finished);
    EXPECT_EQ(recording->failures, QStringList{"Second/Debug: gone"}) << "the target hears of it";
    EXPECT_EQ(processTargetLog->root()->lastChild()->messageText(), "Second_Debug:gone") << "named by its debug project name";
    const QColor grey = lightColour(arm->targetDeviceLabel->icon(1));
    // Equal red and green alone would also fit yellow in principle; together with the next poll,
    // which leaves the colour unchanged, it shows that the entry is skipped.
    EXPECT_EQ(grey.red(), grey.green());
    arm->pollExternalDisconnection();
    EXPECT_EQ(lightColour(arm->targetDeviceLabel->icon(1)), grey) << "finished projects are not polled";
    EXPECT_EQ(arm->connectedTargetInterface(), target.get());
}

TEST_F(TargetConnectionTest, TheTargetsWindowServesTheStatusMenuAndTheConnectionChoices)
{
    targetWindow = new TargetWindow(QStringLiteral("&Targets"), QIcon(), "TargetsWindow", arm.get(),
                                    "$ide_targets_window");
    const QString definitions = writeTestFile(work, "targets.xml", R"(<!DOCTYPE Halvane_Target_Definition_File>
<objects><ARMSimulatorTargetInterface name="ARM Simulator"/></objects>
)");
    targetWindow->importDefinitionsFrom(definitions);
    ASSERT_NE(targetWindow->findTarget("ARM Simulator"), nullptr);

    QWidget *shown = nullptr;
    // The menu's pointer is kept while it is shown and compared after it has closed. That works
    // because the menu belongs to the targets window and outlives its display.
    closeWhenShown([&shown](QWidget *menu) { shown = menu; });
    arm->targetContextMenuRequested(arm->targetDeviceLabel->mapToGlobal(QPoint(2, 2)));
    EXPECT_EQ(shown, targetWindow->targetMenu());

    struct Case {
        const char *target;
        QStringList choices;
    };
    const Case cases[] = {
        // Names no target: the choices stay.
        {"Nowhere", {"kept"}},
        // The simulator lists no connections.
        {"ARM Simulator", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        openSolution(QStringLiteral("debug_target_connection=\"%1\"").arg(c.target));
        PropertyClass *choices = arm->projectSystem()->findPropertyClass("debug_target_connection_string");
        PropertyClass *named = arm->projectSystem()->findPropertyClass("debug_target_connection");
        ASSERT_NE(choices, nullptr);
        ASSERT_NE(named, nullptr);
        // The list is seeded with a value that no target supplies. It shows whether the call
        // replaced the choices or left them alone.
        choices->setEnumeration({"kept"});
        // The choices' own class is passed first and must change nothing; the list is recalculated
        // when the class that names the target is set.
        arm->propertyValueSet(project("Main"), "Debug", choices);
        EXPECT_EQ(choices->enumeration(), QStringList{"kept"}) << "other property classes are ignored";
        arm->propertyValueSet(project("Main"), "Debug", named);
        EXPECT_EQ(choices->enumeration(), c.choices);
    }
    // The window is a global pointer that the fixture does not take down, so the test deletes what
    // it made.
    delete targetWindow;
}

TEST_F(TargetConnectionTest, UnityBuildSwitchesMakeFoldersForgetTheirUnityFiles)
{
    openSolution(QString());
    // The project's first child is its configuration, so the loop passes over siblings until it
    // reaches the folder.
    ProjectElement *folder = StandardProjectSystem::firstChildElement(project("Third"));
    while (folder && folder->kind != ProjectElement::Folder)
        folder = StandardProjectSystem::nextSiblingElement(folder);
    ASSERT_NE(folder, nullptr);
    ASSERT_EQ(folder->attribute("file_name"), "unity.c");
    // The option is "No" before the window connects its hooks, so that setting "Yes" afterwards is
    // a real change for them to react to.
    setSetting("Environment/Build/Disable Unity Build", "No");
    arm->makeConnections();
    setSetting("Environment/Build/Disable Unity Build", "Yes");
    // The folder loses its file name as soon as the option changes, without a build in between.
    EXPECT_EQ(folder->attribute("file_name"), QString());
    setSetting("Environment/Build/Disable Unity Build", "No");
}

TEST_F(TargetConnectionTest, TargetServerErrorsStopTheWorkingTargetOnly)
{
    openSolution(QString());
    connectMain();
    QString shown;
    answer("OK", &shown);
    // A box would be modal: the call returns only after it closed.
    arm->targetServerError("idle error");
    EXPECT_EQ(shown, QString()) << "an idle target's errors are dropped";

    // An open load makes the target count as working. The same call that was dropped above now
    // shows its box and returns after the box has closed.
    target->beginLoad(nullptr);
    answer("OK", &shown);
    arm->targetServerError("semihosting failed");
    target->endLoad();
    EXPECT_EQ(shown, "semihosting failed|");

    // A target error is an error line of the target log, shown where errors go without a box.
    arm->show();
    shown.clear();
    answer("OK", &shown);
    // The error reaches two places, the target log and the status bar. The watcher armed before
    // the call would have recorded a box, so the empty text shows that there was none.
    arm->showTargetError("the probe lost power");
    EXPECT_TRUE(targetLogTexts().contains("the probe lost power")) << targetLogTexts().join('|').toStdString();
    EXPECT_EQ(arm->corvelStatusBar->currentMessage(), "the probe lost power");
    EXPECT_EQ(shown, QString()) << "no box is forced";
}

TEST_F(TargetConnectionTest, TargetCallbacksEvaluateInTheCurrentDebugProject)
{
    openSolution(QString());
    // The helper that the target calls back is the ARM one. Without the cast its evaluation
    // functions could not be reached from the general interface.
    auto *callbacks = dynamic_cast<ARMCorvelProjectTargetInterfaceHelperFunctions *>(target->helper());
    ASSERT_NE(callbacks, nullptr);
    EXPECT_EQ(callbacks->evaluateExpression("1+2"), 0u) << "no debug project yet";
    ESValue result;
    EXPECT_FALSE(callbacks->callTarget(nullptr, TargetScriptCall{}, &result))
        << "no target to call";
    connectMain();
    EXPECT_EQ(callbacks->evaluateExpression("1+2"), 3u);
    EXPECT_EQ(callbacks->evaluate("0x10 * 4"), 64u);
    // An incomplete expression gives 0, as does a missing debug project. A result of 0 is
    // therefore no proof that something was evaluated.
    EXPECT_EQ(callbacks->evaluateExpression("1+"), 0u);
}

// A target asks the window for the code ranges of the programs its debug project loaded.
TEST_F(TargetConnectionTest, TargetCallbacksGiveTheLoadedProgramsCodeRanges)
{
    openSolution(QString());
    TargetInterfaceHelperFunctions *callbacks = target->helper();
    MemorySegmentList none;
    // Asking without a debug project leaves the list empty and is no error.
    callbacks->programSections(none);
    EXPECT_EQ(none.count(), 0) << "no debug project, no program";
    connectMain();
    ASSERT_FALSE(arm->debugProjectEntries().empty());
    SymbolicDebuggerInterface *debugger = arm->debugProjectEntries().front()->debugger;
    ASSERT_NE(debugger, nullptr);
    debugger->loadProgramFile(Path(smallProgramElf()), 0);
    MemorySegmentList code;
    callbacks->programSections(code);
    // The program is unloaded before the assertions, so a failing one cannot leave it in the
    // debugger. The collected ranges in code remain usable after that.
    debugger->unloadProgramFile(Path());
    ElfFile elf(false, 0, 0);
    elf.load(Path(smallProgramElf()));
    const ElfSection *text = elf.findSection(QStringLiteral(".text"));
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(code.count(), 1);
    EXPECT_EQ(code.at(0)->start(), text->sh_addr);
    // The end is the last address of the range, not the one after it: a section at 0x100 with 0x20
    // bytes ends at 0x11F.
    EXPECT_EQ(code.at(0)->end(), text->sh_addr + text->sh_size - 1);
}

// The questions, choices and settings a target asks the window for.
TEST_F(TargetConnectionTest, TargetCallbacksAskChooseAndReadTheUsersSettings)
{
    openSolution(QString());
    TargetInterfaceHelperFunctions *callbacks = target->helper();
    for (const char *button : {"Yes", "No"}) {
        QString title;
        // The callback reads the title while the box is open and then clicks the button whose text
        // matches once its mnemonic sign is removed. Without a click the box would stay and ask()
        // would not return.
        closeWhenShown([&title, button](QWidget *shown) {
            title = shown->windowTitle();
            for (QAbstractButton *choice : shown->findChildren<QAbstractButton *>())
                if (QString(choice->text()).remove('&') == QLatin1String(button))
                    choice->click();
        });
        EXPECT_EQ(callbacks->ask("Erase the whole flash?"), QLatin1String(button) == QLatin1String("Yes")) << button;
        EXPECT_EQ(title, "Target system query");
    }

    for (bool accept : {true, false}) {
        closeWhenShown([accept](QWidget *shown) {
            auto *dialog = qobject_cast<QInputDialog *>(shown);
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(dialog->isComboBoxEditable());
            dialog->setTextValue("Bank 2");
            accept ? dialog->accept() : dialog->reject();
        });
        // The text is set in both rounds, but a cancelled dialog gives the empty string and not
        // the item selected in it.
        EXPECT_EQ(callbacks->chooseItem("Flash Bank", "Bank:", {"Bank 1", "Bank 2"}), accept ? "Bank 2" : "");
    }

    setSetting("Target/Enable Differential Download", "Yes");
    // The flag follows the setting at the moment of the call, so a change takes effect without a
    // new connection.
    EXPECT_TRUE(callbacks->environmentFlag());
    setSetting("Target/Enable Differential Download", "No");
    EXPECT_FALSE(callbacks->environmentFlag());

    uint32_t instruction = 0;
    EXPECT_FALSE(callbacks->readProgramInstruction(0x100, true, instruction)) << "no debug project, no program";

    EXPECT_FALSE(callbacks->hostFlag());
    // The cancel needs no load in progress: the flag is raised by the command and read by the
    // target when it next asks.
    arm->cancelOperation();
    EXPECT_TRUE(callbacks->hostFlag()) << "the window's cancel command stops a load";
}

TEST_F(TargetConnectionTest, TheTargetLogIsShownAndClearedOnlyWhileTheTranscriptOptionIsOn)
{
    processTargetLog->clear();
    processTargetLog->addError(QStringLiteral("earlier"));
    setSetting("Debugging/Show Transcript On Load", "No");
    // With the option off the call does nothing to the log and the earlier error stays. With the
    // option on the same call empties it.
    arm->showTargetLog(true);
    EXPECT_EQ(targetLogTexts(), QStringList{"earlier"});
    setSetting("Debugging/Show Transcript On Load", "Yes");
    arm->showTargetLog(true);
    EXPECT_TRUE(targetLogTexts().isEmpty());
}

TEST_F(TargetConnectionTest, AFailedConnectShowsItsErrorOnTheTargetPageAndTellsAFailingDisconnect)
{
    openSolution("debug_dependent_projects=\"Second\"");
    // The sequence in this test is: Main binds, Second throws, the window logs that and
    // disconnects, and the disconnect throws too. The second exception is the one that reaches the
    // caller, while the first is found in the log.
    target.reset(new RefusingSimulator(target->helper()));
    target->setProjectSystem(arm->projectSystem());
    setSetting("Debugging/Show Transcript On Load", "No");
    // Another page is brought to the front first, so the target page being current at the end is
    // the work of the failed connect.
    arm->outputWindow->showLog("Build");
    ASSERT_FALSE(arm->outputWindow->isCurrentLog("Target"));
    try {
        connectMain();
        ADD_FAILURE() << "the failing disconnect was swallowed";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "The probe did not let go");
    }
    EXPECT_TRUE(allLogTexts(processTargetLog->root()).contains("Second cannot be debugged"));
    EXPECT_TRUE(targetLogTexts().contains("Second cannot be debugged"))
        << "the group of the project that failed is closed first";
    EXPECT_TRUE(arm->outputWindow->isCurrentLog("Target")) << "an error is shown with the transcript option off";
    // The window clears its state even though the disconnect threw. A pointer left behind here
    // would make TearDown() disconnect once more and throw again.
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_TRUE(arm->debugProjectEntries().empty());
    EXPECT_TRUE(arm->targetDeviceLabel->text(0).startsWith(" Disconnected"));
}

// The debug timer's poll over two debug projects: the earliest stopped project becomes current,
// the others keep being polled, and each light shows its project.
TEST_F(TargetConnectionTest, ThePollShowsTheFirstStoppedProjectAndLightsEachOne)
{
    openSolution("debug_dependent_projects=\"Second\"");
    connectMain();
    ASSERT_EQ(debugProjectNames().join(' '), "Main/Debug@0 Second/Debug@1");
    const auto &entries = arm->debugProjectEntries();
    // Both programs run; the window debugs.
    for (const char *name : {"Main", "Second"}) {
        target->setProject(project(name), "Debug");
        target->go();
    }
    target->setProject(project("Main"), "Debug");
    // The modes in these tests are 0 for idle, 1 for a build, 2 for a running program and 3 for a
    // stopped one.
    arm->setMode(2);
    EXPECT_EQ(arm->debugProjectCombo()->count(), 2) << "the session's projects by their debug names";
    EXPECT_EQ(arm->debugProjectAction()->count(), 2);
    EXPECT_EQ(arm->debugProjectCombo()->itemText(1), "Second_Debug");
    arm->pollDebugger();
    EXPECT_EQ(arm->mode, 2) << "nothing stopped";
    EXPECT_TRUE(isGreen(arm->targetDeviceLabel->icon(1)));

    // The second program stops: it becomes the current project and the window stops.
    target->setProject(project("Second"), "Debug");
    target->stop();
    target->setProject(project("Main"), "Debug");
    QSignalSpy switched(arm.get(), &CorvelWindow::switchingDebugger);
    arm->pollDebugger();
    // The switch must arrive everywhere at once: the entry, the mode, the signal, the box, the
    // combo action and the binding of the target. A missed one would leave the window showing one
    // project while the target answers for another.
    EXPECT_EQ(arm->currentDebugProjectEntry(), entries[1].get());
    EXPECT_EQ(arm->mode, 3);
    EXPECT_EQ(switched.count(), 1);
    EXPECT_EQ(arm->debugProjectCombo()->currentIndex(), 1);
    EXPECT_EQ(arm->debugProjectAction()->currentItem(), 1);
    EXPECT_EQ(target->boundProject(), project("Second"));
    EXPECT_TRUE(entries[1]->stopped);
    EXPECT_FALSE(entries[0]->stopped);
    EXPECT_TRUE(isRed(arm->targetDeviceLabel->icon(1))) << "the stopped project is red";
    EXPECT_TRUE(isGreen(arm->targetDeviceLabel->icon(0))) << "the running one stays green";
    EXPECT_TRUE(arm->targetDeviceLabel->isBold(1));
    EXPECT_FALSE(arm->targetDeviceLabel->isBold(0));
    saveWindowScreenshot(arm.get());

    // The user switches to the running project: the window runs again.
    arm->switchProjectSelected(0);
    EXPECT_EQ(arm->mode, 2);
    EXPECT_EQ(arm->debugger(), entries[0]->debugger);
    EXPECT_EQ(arm->findDebugger(project("Second"), "Debug"), entries[1]->debugger);
    QString configuration;
    // The numbering begins with the current project, so 0 is Main here, 1 is Second, and 2 is past
    // the end and gives null.
    EXPECT_EQ(arm->debugSessionProject(1, configuration), project("Second")) << "the others follow the current";
    EXPECT_EQ(arm->debugSessionProject(2, configuration), nullptr);
    arm->switchToDebugProject(project("Second"), "Debug");
    EXPECT_EQ(arm->currentDebugProjectEntry(), entries[1].get());
    EXPECT_EQ(arm->mode, 3);

    // A project that left the session cannot be chosen and leaves the switch lists.
    arm->debugProjectFailed(entries[0].get(), "gone");
    EXPECT_EQ(arm->debugProjectCombo()->count(), 1);
    EXPECT_EQ(arm->debugProjectAction()->count(), 1);
    arm->switchProjectSelected(0);
    EXPECT_EQ(arm->currentDebugProjectEntry(), entries[1].get());
    setSetting("Environment/Number Menus", "Yes");
    arm->debugProjectMenu()->popup(QPoint(0, 0));
    // The number is the entry's place in the session and not in the menu. Second keeps its 2
    // although it is the one entry left.
    EXPECT_EQ(menuTexts(arm->debugProjectMenu(), false), QStringList{"&2 Second_Debug"});
    arm->debugProjectMenu()->hide();

    // The end of the session stops every project and makes the first current again; after an
    // error the current one stays.
    arm->debugPollTimer()->start();
    arm->endDebugging(true);
    EXPECT_EQ(arm->mode, 0);
    EXPECT_FALSE(arm->debugPollTimer()->isActive());
    EXPECT_EQ(arm->currentDebugProjectEntry(), entries[1].get());
    for (const char *name : {"Main", "Second"}) {
        // Main was running when the session ended, so its stop is the work of endDebugging(). Each
        // project has to be bound before its state can be read.
        target->setProject(project(name), "Debug");
        EXPECT_TRUE(target->isStopped()) << name << " is halted after an error";
    }
    // Main was marked as failed above. The mark is removed and the mode set back to stopped, so
    // that the second end has a session to finish and a first project to return to.
    entries[0]->finished = false;
    arm->mode = 3;
    arm->endDebugging(false);
    EXPECT_EQ(arm->currentDebugProjectEntry(), entries[0].get());
}

TEST_F(TargetConnectionTest, ASingleProjectStopsTheTimerAndTheWindowOnItsStop)
{
    openSolution("debug_dependent_projects=\"No\"");
    // The frame selector lists what the calls window gives, as the start-up makes one.
    arm->callsWindow = new CallsWindow(arm.get());
    connectMain();
    target->go();
    arm->setMode(2);
    // The poll does not start the timer, so it is started here. It keeps running while the program
    // does and is stopped by the poll that finds the program halted.
    arm->debugPollTimer()->start();
    arm->pollDebugger();
    EXPECT_TRUE(arm->debugPollTimer()->isActive());
    EXPECT_TRUE(isGreen(arm->targetDeviceLabel->icon(0)));
    // When idle, switching only changes the selection.
    target->stop();
    arm->pollDebugger();
    EXPECT_EQ(arm->mode, 3);
    EXPECT_FALSE(arm->debugPollTimer()->isActive());
    EXPECT_TRUE(arm->currentDebugProjectEntry()->stopped);
    EXPECT_TRUE(isRed(arm->targetDeviceLabel->icon(0)));
    // Stopped without a program: the one frame is the program counter's.
    EXPECT_EQ(arm->debugFrameCombo()->count(), 1);
    // The mode is assigned directly and the frame list is then refreshed with -1. For a running
    // program the list is emptied, as there are no frames to choose from.
    arm->mode = 2;
    arm->selectCallFrame(-1);
    EXPECT_EQ(arm->debugFrameCombo()->count(), 0);
    arm->endDebugging(false);
    EXPECT_EQ(arm->mode, 0);
    // Not debugging: the project boxes are emptied with the frames.
    arm->selectCallFrame(-1);
    // The target is still connected here. The project box is emptied because the window is idle,
    // not because the debug entries are gone.
    EXPECT_EQ(arm->debugProjectCombo()->count(), 0);
}

TEST_F(TargetConnectionTest, StoppingTheDebuggerIsAskedWhileItRunsAndClosingTheSolutionDisconnects)
{
    openSolution(QString());
    connectMain();
    // In mode 0 there is nothing to stop, so the answer is yes without a box. No watcher is armed,
    // and a box would block the test here.
    EXPECT_TRUE(arm->confirmStopDebugging()) << "nothing runs";
    setSetting("Environment/Build/Confirm Debugger Stop", "Yes");
    arm->mode = 2;
    QString shown;
    answer("Cancel", &shown);
    EXPECT_FALSE(arm->confirmStopDebugging());
    EXPECT_EQ(shown, "This operation needs to stop the debugger.  Stop the debugger?|");
    answer("Cancel", &shown);
    // The same question guards the closing of the solution. A refusal returns false before
    // anything is let go.
    EXPECT_FALSE(arm->closeSolution("Close Solution"));
    EXPECT_EQ(arm->connectedTargetInterface(), target.get()) << "Cancel keeps the session and the target";
    // Without confirmation the question answers Yes by itself.
    setSetting("Environment/Build/Confirm Debugger Stop", "No");
    EXPECT_TRUE(arm->confirmStopDebugging());
    // The mode is set back by hand, so the close below has no session to end and just the
    // connection to drop.
    arm->mode = 0;
    EXPECT_TRUE(arm->closeSolution("Close Solution"));
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_FALSE(target->connected());
}

// A close that a running build refuses has still let the target go, and neither that nor the end
// of a session that never ran touches the build's mode.
TEST_F(TargetConnectionTest, ABuildRefusesACloseThatDisconnectsAndKeepsItsModeThroughASessionEnd)
{
    openSolution(QString());
    connectMain();
    arm->mode = 1;
    QString shown;
    answer("OK", &shown);
    // The target is dropped before the build is found to be in the way. A false result from
    // canCloseSolution() therefore does not mean that nothing has changed.
    EXPECT_FALSE(arm->canCloseSolution("Close"));
    EXPECT_EQ(shown, "You cannot exit or close a solution while building.|");
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_FALSE(target->connected());
    EXPECT_EQ(arm->mode, 1);
    QSignalSpy stopping(arm.get(), &CorvelWindow::stoppingDebugger);
    // Mode 1 belongs to the build and is not a session. The end of debugging must leave it alone
    // and emit no stoppingDebugger, or the build would look finished while it runs.
    arm->endDebugging(false);
    EXPECT_EQ(arm->mode, 1);
    EXPECT_EQ(stopping.count(), 0);
    arm->mode = 0;
}

TEST_F(TargetConnectionTest, TheCounterLabelCountsTheSimulatorsInstructions)
{
    // The count is a slot of the window, which scripts call by its name.
    const auto count = [this] {
        // The start value cannot be confused with a count of 0, so the first check fails if the
        // slot did not deliver a result.
        qulonglong value = ~0ull;
        EXPECT_TRUE(QMetaObject::invokeMethod(arm.get(), "cycleCount", Q_RETURN_ARG(qulonglong, value)));
        return value;
    };
    EXPECT_EQ(count(), 0u) << "no target";
    openSolution(QString());
    connectMain();
    // The bit 0x1000 tells that the target has a counter, and the label is shown for it.
    ASSERT_TRUE(target->interfaceKind() & 0x1000);
    EXPECT_FALSE(arm->secondStatusLabel->isHidden()) << "shown for a target that counts";
    arm->updateCycleCounterText();
    const QString before = arm->secondStatusLabel->text(0);
    EXPECT_TRUE(before.endsWith(" Instructions ")) << before.toStdString();
    // At 1200 steps the count passes 1,000, which the check for a comma needs.
    for (int i = 0; i < 1200; ++i)
        target->stepInstruction();
    // The same poll that watches for a lost connection also refreshes the counter, so no separate
    // update is called.
    arm->pollExternalDisconnection();
    EXPECT_NE(arm->secondStatusLabel->text(0), before);
    EXPECT_EQ(arm->secondStatusLabel->text(0),
              QStringLiteral(" %1 Instructions ").arg(formatThousands(target->cycleCount())));
    EXPECT_TRUE(arm->secondStatusLabel->text(0).contains(',')) << "thousands are separated";
    EXPECT_EQ(count(), target->cycleCount());
}

TEST_F(TargetConnectionTest, ResettingTheCounterShowsTheResetCount)
{
    openSolution(QString());
    target.reset(new ResettableCounterSimulator(target->helper()));
    target->setProjectSystem(arm->projectSystem());
    connectMain();
    arm->updateCycleCounterText();
    EXPECT_EQ(arm->secondStatusLabel->text(0), " 1,234 Instructions ");
    arm->cycleCounterReset();
    // The label changes without a call to updateCycleCounterText(): the reset refreshes it by
    // itself.
    EXPECT_EQ(arm->secondStatusLabel->text(0), " 0 Instructions ");
}

TEST_F(TargetConnectionTest, TheWindowMakesItsDebugSwitchesCountersAndTargetFileTypes)
{
    auto *action = qobject_cast<CorvelComboAction *>(GUIBuilder::findObject("DebugSwitchProjectAction"));
    // The object is looked up by its registered name and must be the very one the window hands
    // out, since menus and tool strips find it by that name.
    ASSERT_EQ(action, arm->debugProjectAction());
    EXPECT_EQ(action->text(), "Active Debug Project");
    EXPECT_EQ(action->menuText(), "S&witch Project");
    struct Combo {
        const char *registered;
        CorvelComboBox *combo;
        int width;
        const char *tip;
    };
    for (const Combo &c : {Combo{"SwitchProjectComboBox", arm->debugProjectCombo(), 130, "Switch the debug project."},
                           Combo{"SwitchFrameComboBox", arm->debugFrameCombo(), 230, "Switch the debug frame."}}) {
        SCOPED_TRACE(c.registered);
        EXPECT_EQ(GUIBuilder::findObject(c.registered), c.combo);
        EXPECT_EQ(c.combo->minimumWidth(), c.width);
        EXPECT_EQ(c.combo->toolTip(), c.tip);
        // Without a focus policy a click on the box does not take the keyboard focus from the
        // editor.
        EXPECT_EQ(c.combo->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(c.combo->duplicatesEnabled());
    }
    for (const char *label : {"SwitchProjectLabel", "SwitchFrameLabel"}) {
        auto *widget = qobject_cast<QWidget *>(GUIBuilder::findObject(label));
        ASSERT_NE(widget, nullptr) << label;
        EXPECT_TRUE(widget->isHidden()) << label << " shows only where a tool strip places it";
    }
    EXPECT_EQ(GUIBuilder::findObject("DebugSwitchProject"), arm->debugProjectMenu());
    arm->debugProjectMenu()->popup(QPoint(0, 0));
    // The menu is filled when it pops up. Without debug projects it has the same kind of disabled
    // placeholder as the download menu.
    EXPECT_EQ(menuTexts(arm->debugProjectMenu(), false), QStringList{"(Not connected)"});
    EXPECT_EQ(menuTexts(arm->debugProjectMenu(), true), QStringList{});
    arm->debugProjectMenu()->hide();
    EXPECT_EQ(arm->debugPollTimer()->objectName(), "halvane-debug-timer");
    EXPECT_FALSE(arm->debugPollTimer()->isActive());
    for (const char *name : {"DebugCycleCounterReset", "DebugCycleCounterPause", "DebugCycleCounterStart"}) {
        auto *counter = arm->findChild<Q3Action *>(name);
        ASSERT_NE(counter, nullptr) << name;
        EXPECT_FALSE(counter->isEnabled()) << name;
    }

    // The JTAG scripts and board memory definitions have their types and editor languages.
    const FileTypes &types = arm->fileTypes();
    const QString board = writeTestFile(work, "board.xml", "<!DOCTYPE Board_Memory_Definition_File>\n<Root/>\n");
    // With true the content may decide, and the document type names a board memory definition. The
    // suffix alone would make it an XML file.
    const FileType *boardType = types.findFileType(Path(board), true);
    ASSERT_NE(boardType, nullptr);
    EXPECT_EQ(boardType->name(), QString()) << "the memory map's own type, not the XML file's";
    for (const char *suffix : {"stp", "stapl", "jam"}) {
        const FileType *script = types.findFileType(Path(QStringLiteral("/x/chain.") + suffix), false);
        ASSERT_NE(script, nullptr) << suffix;
        EXPECT_EQ(script->name(), "JavaScript File");
        // The suffixes are compared by the parser they lead to, so the three must share the one
        // registered as "STAP&L". The ampersand is part of the registered name.
        EXPECT_EQ(parserForSuffix(suffix), parserForName("STAP&L"));
    }
    EXPECT_EQ(parserForSuffix("svf"), parserForName("&SVF"));
}

TEST_F(TargetConnectionTest, ArchitectureAndPackageOptionsMarkThePackageDependencies)
{
    openSolution(QString());
    struct Case {
        const char *property;
        bool invalidates;
    };
    for (const Case &c : {Case{"arm_core_type", true}, Case{"arm_architecture", true},
                          Case{"package_dependencies", true}, Case{"clang_gnu_version", false},
                          Case{"debug_target_connection", false}}) {
        SCOPED_TRACE(c.property);
        PropertyClass *property = arm->projectSystem()->findPropertyClass(c.property);
        ASSERT_NE(property, nullptr);
        // The flag is cleared in each round, because nothing else here resets it and a round that
        // sets it would hide the result of the next one.
        arm->packageDependenciesDirty = false;
        arm->propertyChanged(project("Main"), "Debug", property);
        EXPECT_EQ(arm->packageDependenciesDirty, c.invalidates);
    }
}

TEST_F(TargetConnectionTest, TheLoadAddressIsTypedInAnyBase)
{
    struct Case {
        const char *typed;
        bool ok;
        uint64_t address;
    };
    // The base follows the prefix: 0x20000000 is 536870912 and "010" is octal, so 8. Text that is
    // no number gives 0 and still counts as accepted. The null row stands for Cancel.
    for (const Case &c : {Case{"0x20000000", true, 536870912}, Case{"010", true, 8}, Case{"abc", true, 0},
                          Case{nullptr, false, 77}}) {
        SCOPED_TRACE(c.typed ? c.typed : "Cancel");
        closeWhenShown([&c](QWidget *shown) {
            auto *dialog = qobject_cast<QInputDialog *>(shown);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Specify Load Address");
            EXPECT_EQ(dialog->labelText(), "Enter program load address:");
            if (!c.typed) {
                dialog->reject();
                return;
            }
            dialog->setTextValue(c.typed);
            dialog->accept();
        });
        // The start value 77 is none of the typed results. Finding it again after Cancel shows
        // that the address was not written.
        uint64_t address = 77;
        EXPECT_EQ(arm->askLoadAddress(address), c.ok);
        EXPECT_EQ(address, c.address);
    }
}

TEST_F(TargetConnectionTest, UploadAndCompareNeedAnIdleConnectionAndAQuietConnectEndsTheSession)
{
    openSolution(QString());
    auto *upload = arm->findChild<Q3Action *>("TargetUploadConnected");
    auto *compare = arm->findChild<Q3Action *>("TargetCompareConnected");
    ASSERT_NE(upload, nullptr);
    ASSERT_NE(compare, nullptr);
    // Nothing connected: a null connect emits nothing and leaves both off.
    QSignalSpy connected(arm.get(), &CorvelWindow::onConnect), disconnected(arm.get(), &CorvelWindow::onDisconnect);
    // Connecting null while nothing is connected must be silent, or listeners would see a
    // disconnect that did not happen.
    arm->connectTargetInterface(nullptr, true, nullptr, QString());
    EXPECT_EQ(connected.count() + disconnected.count(), 0);
    EXPECT_FALSE(upload->isEnabled());
    connectMain();
    EXPECT_TRUE(upload->isEnabled());
    EXPECT_TRUE(compare->isEnabled());
    target->beginLoad(nullptr);
    // The actions are not updated by beginLoad() itself; the window sets them when this is called.
    arm->updateTargetActions();
    EXPECT_FALSE(upload->isEnabled()) << "busy";
    target->endLoad();
    for (int mode : {2, 3}) {
        arm->setMode(mode);
        arm->updateTargetActions();
        EXPECT_FALSE(upload->isEnabled()) << mode;
        EXPECT_FALSE(compare->isEnabled()) << mode;
    }
    // Not interactive: the session ends without a question, and the target goes.
    setSetting("Environment/Build/Confirm Debugger Stop", "Yes");
    // The loop left the window in mode 3 with the confirmation switched on. An interactive call
    // would ask at this point and block, as no watcher is armed; this one ends the session without
    // asking.
    arm->connectTargetInterface(nullptr, false, nullptr, QString());
    EXPECT_EQ(arm->mode, 0);
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_FALSE(upload->isEnabled());
}

// A field whose content grew asks the status bar for room, which its next layout pass gives.
TEST_F(TargetConnectionTest, TheTargetFieldTakesTheWidthOfItsLights)
{
    // Wide enough for every field of the bar.
    arm->resize(1200, 600);
    openSolution("debug_dependent_projects=\"Second\"");
    QApplication::processEvents();
    connectMain();
    ASSERT_EQ(arm->debugProjectEntries().size(), 2u);
    // The long message competes with the fields for the width of the status bar, and the field
    // must still get its full size.
    arm->showMessage(QString(400, QLatin1Char('x')));
    TextIconLabel *field = arm->targetDeviceLabel;
    // Setting a text just asks for room. The layout happens when events are processed, so the
    // width is checked after that and not before.
    QApplication::processEvents();
    EXPECT_GE(field->width(), field->sizeHint().width()) << "both projects' lights and names show";
    // Index 2 is one past the two fields in use, so this call adds a field to the label.
    field->setText(2, " Another device ");
    QApplication::processEvents();
    EXPECT_GE(field->width(), field->sizeHint().width()) << "a third light widens it";
    field->setBold(0, true);
    QApplication::processEvents();
    EXPECT_GE(field->width(), field->sizeHint().width());
    saveWindowScreenshot(arm.get());
}

// The register description of the target's project is read once per file and shared by count: a
// definition file (a memory map, or an SVD file by suffix or by its first element, completed with the
// core's groups), else a memory map file only when it has register groups, else the core's own.
TEST_F(TargetConnectionTest, RegisterDescriptionsAreReadOncePerFileAndGoWithTheirLastRelease)
{
    openSolution(QString());
    connectMain();
    ProjectElement *common = StandardProjectSystem::configurationElement(project("Main"), QStringLiteral("Common"));
    ASSERT_NE(common, nullptr);
    // The attribute is put on Main's Common configuration, from which the connected Debug
    // configuration inherits it.
    auto use = [&](const char *property, const QString &file) {
        StandardProjectSystem::setAttribute(common, property, file);
    };
    const char svd[] = "<device><name>D</name><peripherals><peripheral><name>GPIO</name>"
                       "<baseAddress>0x40000000</baseAddress><registers><register><name>DATA</name>"
                       "<addressOffset>0</addressOffset><size>32</size></register></registers></peripheral>"
                       "</peripherals></device>";
    const QString board = writeTestFile(work, "board.xml",
                                        "<!DOCTYPE Board_Memory_Definition_File>\n<Root name=\"Board\">\n"
                                        "  <RegisterGroup name=\"Mailbox\" start=\"0x20000100\">\n"
                                        "    <Register name=\"WORD\" start=\"0x20000100\" size=\"4\"/>\n"
                                        "  </RegisterGroup>\n</Root>\n");
    struct Case {
        const char *name;
        QString file;
        const char *group;
        bool coreGroups;
    };
    // The memory map stands by itself, so the core's SysTick group is absent. Both SVD files get
    // it added. The third one has the suffix of a memory map and a comment before its first
    // element, so it is recognised by the element "device".
    const Case cases[] = {
        {"a memory map", board, "Mailbox", false},
        {"an SVD file", writeTestFile(work, "device.svd", svd), "GPIO", true},
        {"an SVD file named .xml", writeTestFile(work, "device.xml", QByteArray("<?xml version=\"1.0\"?>\n<!-- d -->\n") + svd),
         "GPIO", true},
    };
    auto hasGroup = [](MemoryMap *map, const char *name) {
        // The null check comes first, so a map that failed to load counts as having no such group
        // and does not crash the test.
        return map && MemoryMap::findElement(map->rootElement(), MemoryMapElement::RegisterGroup, "name", name, true);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        use("debug_register_definition_file", c.file);
        QString error;
        MemoryMap *first = arm->registerMap(error);
        ASSERT_NE(first, nullptr) << error.toStdString();
        EXPECT_TRUE(hasGroup(first, c.group));
        EXPECT_EQ(hasGroup(first, "SysTick"), c.coreGroups);
        // The debugger's request shares the one read.
        EXPECT_EQ(arm->debuggerHelperFunctions()->loadMemoryMap(error), first);
        // Finding a map counts as a use as well. The two requests and this call make three; two
        // releases leave one, the next find makes it two, and the last two releases bring it to 0
        // and delete the map.
        EXPECT_EQ(arm->findRegisterMap(c.file), first);
        arm->releaseMemoryMap(first);
        arm->releaseMemoryMap(first);
        EXPECT_EQ(arm->findRegisterMap(c.file), first) << "one use was left";
        arm->releaseMemoryMap(first);
        arm->releaseMemoryMap(first);
        EXPECT_EQ(arm->findRegisterMap(c.file), nullptr) << "the last release deletes it";
    }

    QString error;
    use("debug_register_definition_file", work.filePath("none.svd"));
    // A file that is missing and one that does not parse both give null, with different messages
    // that name the file.
    EXPECT_EQ(arm->registerMap(error), nullptr);
    EXPECT_EQ(error, "Cannot access " + work.filePath("none.svd"));
    const QString broken = writeTestFile(work, "broken.xml", "<Root><RegisterGroup");
    use("debug_register_definition_file", broken);
    EXPECT_EQ(arm->registerMap(error), nullptr);
    EXPECT_EQ(error, "Failed to load " + broken);

    // No definition file: the project's memory map serves only when it holds register groups.
    use("debug_register_definition_file", QString());
    const QString plain = writeTestFile(work, "plain.xml",
                                        "<!DOCTYPE Board_Memory_Definition_File>\n<Root name=\"B\">"
                                        "<MemorySegment name=\"RAM\" start=\"0x20000000\" size=\"0x1000\"/></Root>\n");
    use("linker_memory_map_file", plain);
    error.clear();
    EXPECT_EQ(arm->registerMap(error), nullptr);
    // A memory map without register groups is no failure: the result is null and the error stays
    // empty.
    EXPECT_EQ(error, QString());
    // Read once: the file given register groups behind an unchanged time is not read again; a
    // file that changed is.
    const QDateTime readAt = QFileInfo(plain).lastModified();
    // QFile::copy() does not overwrite, so the old file has to go first.
    QFile::remove(plain);
    QFile::copy(board, plain);
    QFile rewritten(plain);
    ASSERT_TRUE(rewritten.open(QIODevice::ReadWrite));
    ASSERT_TRUE(rewritten.setFileTime(readAt, QFileDevice::FileModificationTime));
    rewritten.close();
    // The file now holds the Mailbox group, but its time is the remembered one, so the earlier
    // answer is given again. Asking twice shows that the answer stays the same.
    EXPECT_EQ(arm->registerMap(error), nullptr);
    EXPECT_EQ(arm->registerMap(error), nullptr);
    ASSERT_TRUE(rewritten.open(QIODevice::ReadWrite));
    // Ten seconds are more than a coarse file time could hide. The change of time is what causes
    // the second read.
    ASSERT_TRUE(rewritten.setFileTime(readAt.addSecs(10), QFileDevice::FileModificationTime));
    rewritten.close();
    MemoryMap *grown = arm->registerMap(error);
    EXPECT_TRUE(hasGroup(grown, "Mailbox"));
    arm->releaseMemoryMap(grown);
    // The map had one use, from the request above, so one release is enough to delete it.
    EXPECT_EQ(arm->findRegisterMap(plain), nullptr);
    use("linker_memory_map_file", board);
    MemoryMap *map = arm->registerMap(error);
    EXPECT_TRUE(hasGroup(map, "Mailbox"));
    EXPECT_EQ(arm->findRegisterMap(board), map);
    // Neither: the core's built-in description, kept under the empty name.
    use("linker_memory_map_file", QString());
    MemoryMap *core = arm->registerMap(error);
    EXPECT_TRUE(hasGroup(core, "SysTick"));
    EXPECT_EQ(arm->registerMap(error), core);
    EXPECT_EQ(arm->findRegisterMap(QString()), core);
}

// The window's hooks follow the connection: the status fields' double clicks and menus, the
// scripts' "TargetInterface" object, the JTAG player's target, and the targets' project system.
TEST_F(TargetConnectionTest, ItsOwnSaveSlotsDoWhatTheBasesDo)
{
    const QMetaObject &own = HalvaneWindow::staticMetaObject;
    // indexOfSlot() also finds inherited slots and counts them from the base class up. An index at
    // or above methodOffset() means that HalvaneWindow declares the slot itself.
    for (const char *slot : {"saveSettings()", "editorSaved(Edit*)"})
        EXPECT_GE(own.indexOfSlot(slot), own.methodOffset()) << slot << " is the window's own slot";

    CodeEdit *edit = arm->openTextFile(Path(writeTestFile(work, "saved.txt", "text\n")));
    ASSERT_NE(edit, nullptr);
    QSignalSpy saved(arm.get(), &CorvelWindow::fileSaved);
    // The slot is called by name, the way a script or a connection by name reaches it.
    ASSERT_TRUE(QMetaObject::invokeMethod(arm.get(), "editorSaved", Q_ARG(Edit *, edit)));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().first().value<Path>(), edit->filePath());

    arm->showMaximized();
    // The window system's change of state arrives as an event. It has to be processed before the
    // save, or the state before it could be written.
    QCoreApplication::processEvents();
    ASSERT_TRUE(QMetaObject::invokeMethod(arm.get(), "saveSettings"));
    EXPECT_EQ(environmentSetting(QStringLiteral("Environment/Main Window/State"))->value(), "Maximized");
}

TEST_F(TargetConnectionTest, TheStatusFieldsScriptsAndJTAGScriptsFollowTheConnection)
{
    targetWindow = new TargetWindow(QStringLiteral("&Targets"), QIcon(), "TargetsWindow", arm.get(),
                                    "$ide_targets_window");
    targetWindow->importDefinitionsFrom(writeTestFile(work, "targets.xml", R"(<!DOCTYPE Halvane_Target_Definition_File>
<objects><ARMSimulatorTargetInterface name="ARM Simulator"/></objects>
)"));
    TargetInterface *listed = targetWindow->findTarget("ARM Simulator");
    ASSERT_NE(listed, nullptr);
    // The hooks are joined after the targets window exists, because they lead from the status
    // fields to that window.
    arm->makeConnections();
    auto doubleClick = [](QWidget *label) {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &event);
    };
    QStringList texts;
    // The event is delivered at once and the menu blocks until it is closed, so the callback has
    // run when sendEvent() returns. The texts are copied while the menu is shown; the pointer is
    // then used for comparison alone.
    auto menuOf = [&texts](QWidget *label) {
        QMenu *menu = nullptr;
        closeWhenShown([&](QWidget *shown) {
            menu = qobject_cast<QMenu *>(shown);
            texts = menu ? menuTexts(menu, false) : QStringList();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(label, &event);
        return menu;
    };
    QSignalSpy focused(targetWindow->focusAction(), &Q3Action::activated);
    doubleClick(arm->targetDeviceLabel);
    EXPECT_EQ(focused.count(), 1) << "the target field focuses the targets window";
    EXPECT_EQ(menuOf(arm->targetDeviceLabel), targetWindow->targetMenu()) << "the target field offers the Connect menu";

    openSolution(QString());
    EXPECT_EQ(listed->boundProjectSystem(), arm->projectSystem()) << "the opened solution reaches the targets";
    connectMain();
    auto *reset = arm->findChild<Q3Action *>("DebugCycleCounterReset");
    auto *start = arm->findChild<Q3Action *>("DebugCycleCounterStart");
    ASSERT_TRUE(reset && start);
    // Pausing first disables the reset command, so its being enabled after the double click shows
    // that the click did the reset and set the counter going.
    arm->cycleCounterPause();
    ASSERT_FALSE(reset->isEnabled());
    doubleClick(arm->secondStatusLabel);
    EXPECT_TRUE(reset->isEnabled()) << "a double click resets the counter, which counts on";
    EXPECT_FALSE(start->isEnabled());
    EXPECT_NE(menuOf(arm->secondStatusLabel), nullptr);
    EXPECT_EQ(texts, QStringList({"Start", "Pause", "Reset"}));

    // Scripts reach the connected target through "TargetInterface", and the packages' scripts load.
    macros.addPackageMacros(work.filePath("user"));
    ESStandardEngine::install();
    std::unique_ptr<ESContext> connected(ESContext::setUpGlobalObject(nullptr, nullptr));
    arm->registerScriptObjects(connected.get());
    // The number 0x1234 written and read back is 4660 in decimal, the form in which the script's
    // result is returned.
    EXPECT_EQ(evaluated(*connected, "TargetInterface.pokeWord(0x20000000, 0x1234); TargetInterface.peekWord(0x20000000)"),
              "4660");
    // The loop counts how often the object's name turns up among the global names. The result 0
    // means that scripts can use it while a listing does not show it.
    EXPECT_EQ(evaluated(*connected, "var n = 0; for (var name in this) n += name == 'TargetInterface'; n"), "0")
        << "not enumerable";
    EXPECT_TRUE(connected->nativeGlobal()->loadDirectories().contains(macros.systemMacro("PackagesDir")));

    // JTAG scripts play over the connected target; a suffix in capitals is no JTAG script.
    const QString script = QStringLiteral("ACTION A = P;\nPROCEDURE P;\nDRSCAN 8, #1;\nENDPROC;\n");
    arm->runScript(Path(work.filePath("chain.jam")), script);
    EXPECT_TRUE(arm->outputWindow->isCurrentLog("STAPL Script")) << "the player's log is shown";
    EXPECT_EQ(arm->outputWindow->currentLog(), STAPLParser::log());
    // The script reaches the simulator, which cannot play it. That message differs from the one
    // without a connection below and so tells that a target was found.
    EXPECT_TRUE(allLogTexts(STAPLParser::log()->root()).join('|').contains("Target interface doesn't support STAPL execution"))
        << allLogTexts(STAPLParser::log()->root()).join('|').toStdString();
    // The log is emptied so that its staying empty shows that the script with the suffix in
    // capitals did not reach the player.
    STAPLParser::log()->clear();
    QSignalSpy messages(arm.get(), &CorvelWindow::message);
    arm->runScript(Path(work.filePath("CHAIN.JAM")), script);
    EXPECT_TRUE(allLogTexts(STAPLParser::log()->root()).isEmpty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(), "No script engine registered for this file");

    arm->connectTargetInterface(nullptr, false, nullptr, QString());
    // The object is registered per context while a target is connected. A new context made after
    // the disconnect does not have it.
    std::unique_ptr<ESContext> disconnected(ESContext::setUpGlobalObject(nullptr, nullptr));
    arm->registerScriptObjects(disconnected.get());
    EXPECT_EQ(evaluated(*disconnected, "typeof TargetInterface"), "undefined");
    arm->runScript(Path(work.filePath("chain.stp")), script);
    EXPECT_TRUE(allLogTexts(STAPLParser::log()->root()).join('|').contains("No JTAG interface connected"));

    arm->closeSolution();
    EXPECT_EQ(listed->boundProjectSystem(), nullptr) << "a closed solution leaves the targets";
    delete targetWindow;
}


// Another active project drops the connection: at once while idle, and during a session only when
// the user agrees to stop the debugger.
TEST_F(TargetConnectionTest, SwitchingTheActiveProjectDropsTheConnectionOnlyWhenTheSessionMayStop)
{
    openSolution(QString());
    arm->setActiveProject("Main");
    connectMain();
    setSetting("Environment/Build/Confirm Debugger Stop", "Yes");
    arm->mode = 3;
    QString shown;
    // In a session the switch asks first, and Cancel keeps the target. In mode 0 no watcher is
    // armed, as the switch drops the connection without asking.
    answer("Cancel", &shown);
    arm->setActiveProject("Second");
    EXPECT_EQ(shown, "This operation needs to stop the debugger.  Stop the debugger?|");
    EXPECT_EQ(arm->connectedTargetInterface(), target.get()) << "Cancel keeps the session and the target";
    arm->mode = 0;
    arm->setActiveProject("Third");
    EXPECT_EQ(arm->activeProjectName(), "Third");
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
    EXPECT_FALSE(target->connected());

    // The change of configuration is a slot of the window, reached by its name too.
    connectMain();
    ASSERT_EQ(arm->connectedTargetInterface(), target.get());
    // The notification is sent directly, with no real change of configuration in the solution, and
    // it drops the connection on its own.
    EXPECT_TRUE(QMetaObject::invokeMethod(arm.get(), "buildConfigurationChanged", Q_ARG(ProjectElement *, project("Main")),
                                          Q_ARG(QString, QStringLiteral("Release"))));
    EXPECT_EQ(arm->connectedTargetInterface(), nullptr);
}

// The processor's register description is the connected project's "debug_cpu_registers_file", its
// macros expanded; one that cannot be read names itself.
TEST_F(TargetConnectionTest, TheProcessorDescriptionIsTheProjectsFileOrAFailureNamingIt)
{
    openSolution(QString());
    connectMain();
    ProjectElement *common = StandardProjectSystem::configurationElement(project("Main"), QStringLiteral("Common"));
    ASSERT_NE(common, nullptr);
    macros.setMacro("RegistersDir", work.path(), QString());
    writeTestFile(work, "cpu.xml", "<Processor><RegisterGroup name=\"CPU\"/></Processor>");
    // The attribute holds the macro unexpanded. The file is found only if the window expands it,
    // and the failure message below has the expanded path too.
    StandardProjectSystem::setAttribute(common, "debug_cpu_registers_file", "$(RegistersDir)/cpu.xml");
    QString error;
    XMLDocument *document = arm->loadCPURegisters(error);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(error, QString());
    EXPECT_STREQ(document->root->tagName, "Processor");
    // The caller owns the document it got and hands it back here. The call with null shows that a
    // failed load can be passed on without a check.
    arm->deleteXMLDocument(document);
    arm->deleteXMLDocument(nullptr);
    StandardProjectSystem::setAttribute(common, "debug_cpu_registers_file", "$(RegistersDir)/none.xml");
    EXPECT_EQ(arm->loadCPURegisters(error), nullptr);
    EXPECT_EQ(error, "Failed to load " + work.filePath("none.xml"));
}
