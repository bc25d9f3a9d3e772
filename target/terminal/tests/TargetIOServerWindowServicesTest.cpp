// The debug terminal model and the main window's I/O server services, headless: typed input,
// the session log, raising the terminal once per session, printed expressions, the processor check.
#include "DebugTerminalModel.h"
#include "QuietProjectHelpers.h"
#include "SystemMacros.h"
#include "Settings.h"
#include "TargetIOServer.h"
#include "TargetIOServerWindowServices.h"
#include "ToolRun.h"
#include "project/StandardProjectSystem.h"
#include "settings/PropertyClass.h"
#include "target/core/tests/TargetTestDoubles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class TargetIOServerWindowServicesTest : public ::testing::Test
{
protected:
    TargetIOServerWindowServices::Window window()
    {
        TargetIOServerWindowServices::Window w;
        w.showTerminal = [this] { ++shown; };
        w.evaluate = [](const QString &expression, QString &value) {
            const bool parsed = expression != "1+";
            value = parsed ? QStringLiteral("2") : QStringLiteral("expected an operand");
            return parsed;
        };
        w.error = [this](const QString &text) { errors << text; };
        w.askProcessorMismatch = [this](const QString &) { return ++asked, false; };
        return w;
    }

    QTemporaryDir directory;
    DebugTerminalModel terminal;
    int shown = 0;
    int asked = 0;
    QStringList errors;
    TargetIOServerWindowServices services{terminal, window()};
};

TEST_F(TargetIOServerWindowServicesTest, TypedTextBecomesLinesAndKeys)
{
    terminal.type("12 34\r\n\nab");
    EXPECT_EQ(terminal.linesAvailable(), 2);
    EXPECT_EQ(terminal.readLine(), "12 34");
    EXPECT_EQ(terminal.readChar(), '\n');  // the empty line
    EXPECT_TRUE(terminal.inputAvailable());
    EXPECT_EQ(terminal.readChar(), 'a');
    EXPECT_EQ(terminal.readChar(), 'b');
    EXPECT_EQ(terminal.readChar(), 0);
    EXPECT_TRUE(terminal.readLine().isNull());
}

TEST_F(TargetIOServerWindowServicesTest, TheTerminalIsRaisedOncePerSessionForOutputAndForInput)
{
    TargetIOServer server;
    initTargetIOServerOperations(server, &services, &terminal);
    RecordingMemory memory;
    memory.writeBytes(0x2000, 3, reinterpret_cast<const unsigned char *>("hi"));
    const auto request = [&](int code, uint32_t first) {
        memory.pokeUint32(0x100, first);
        targetIOServerHandleRequest(server, &memory, &memory, code, 0x100, false);
    };
    services.startSession();
    request(24, 0x2000);
    request(24, 0x2000);
    EXPECT_EQ(shown, 1);
    request(21, 0);  // no input yet
    request(21, 0);
    EXPECT_EQ(shown, 2);
    services.startSession();
    request(24, 0x2000);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(terminal.text(), "hi\nhi\nhi\n");
}

TEST_F(TargetIOServerWindowServicesTest, PrintedExpressionsShowTheValueOrTheParsersMessage)
{
    QStringList appended;
    terminal.setTextAppended([&](const QString &text) { appended << text; });
    services.printExpression("1+1");
    services.printExpression("1+");
    EXPECT_EQ(appended, QStringList({"1+1=2\n", "1+=expected an operand\n"}));
    EXPECT_EQ(TargetIOServerWindowServices::defaultDockSite("Debug"), "*DockBottom");
    EXPECT_EQ(TargetIOServerWindowServices::defaultDockSite("Edit"), "DockBottom");
}

TEST_F(TargetIOServerWindowServicesTest, TheSessionLogReceivesTheTerminalsText)
{
    const QString path = directory.filePath("terminal.log");
    writeWholeFile(path, "old\n");
    ASSERT_TRUE(terminal.openLogFile(path, true));
    terminal.appendText(QString::fromUtf8("caf\xc3\xa9\n"));
    EXPECT_EQ(readWholeFile(path), "caf\xc3\xa9\n");
    ASSERT_TRUE(terminal.openLogFile(path, false));
    terminal.appendText("more\n");
    EXPECT_EQ(readWholeFile(path), "caf\xc3\xa9\nmore\n");
    EXPECT_TRUE(terminal.openLogFile(QString(), true));
    terminal.appendText("unlogged\n");
    EXPECT_EQ(readWholeFile(path), "caf\xc3\xa9\nmore\n");
    EXPECT_FALSE(terminal.openLogFile(directory.path(), true));
}

TEST_F(TargetIOServerWindowServicesTest, TheProcessorCheckPassesWhenOffOrWithoutATargetGroup)
{
    Settings settings;
    settings.setValue("Target/Enable Processor Check", "No");
    RecordingHelper helper;
    StubTarget target(&helper);
    EXPECT_TRUE(services.checkTargetProcessor(settings, nullptr, nullptr, QString(), &target));
    EXPECT_EQ(asked, 0);
}

TEST_F(TargetIOServerWindowServicesTest, TheProjectNamesTheSessionLog)
{
    SystemMacros macros;
    QuietProjectHelpers helpers;
    StandardProjectSystem system(&macros, QString(), QStringList(), false, QString(), &helpers, "/opt/q");
    system.newSolution(directory.path(), "S", 8);
    ProjectElement *app = system.createProject(system.solution, "App", directory.path(), "Executable");
    EXPECT_TRUE(services.openDebugTerminalLog(&system, app, "Debug", true));
    EXPECT_TRUE(errors.isEmpty());
    system.setElementPropertyValue(app, system.findPropertyClass(QStringLiteral("debug_terminal_log_file")), "Common",
                                   directory.path());
    EXPECT_FALSE(services.openDebugTerminalLog(&system, app, "Debug", true));
    EXPECT_EQ(errors, QStringList({"Cannot open debug terminal log file '" + directory.path() + "'"}));
    // A project without a "Target" group downloads without a question.
    Settings settings;
    RecordingHelper helper;
    StubTarget target(&helper);
    EXPECT_TRUE(services.checkTargetProcessor(settings, &system, app, "Debug", &target));
    EXPECT_EQ(asked, 0);
    system.closeSolution();
}
}
