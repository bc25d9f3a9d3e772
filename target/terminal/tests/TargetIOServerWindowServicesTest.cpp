// The debug terminal model and the main window's I/O server services, headless: typed input,
// the session log, raising the terminal once per session, printed expressions, the processor check.
#include "target/terminal/tests/RecordingTerminal.h"
#include <project/tests/QuietProjectHelpers.h>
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
// A solution of one executable project in the folder, closed again at the end.
struct OneProjectSolution {
    explicit OneProjectSolution(const QString &folder)
    {
        system.newSolution(folder, "S", 8);
        app = system.createProject(system.solution, "App", folder, "Executable");
    }
    ~OneProjectSolution() { system.closeSolution(); }

    // The macros and helpers stand before the system because it is given their addresses: members
    // are built in this order and destroyed in reverse, so both outlive it.
    SystemMacros macros;
    QuietProjectHelpers helpers;
    StandardProjectSystem system{&macros, QString(), QStringList(), false, QString(), &helpers, "/opt/q"};
    ProjectElement *app = nullptr;
};

class TargetIOServerWindowServicesTest : public ::testing::Test
{
protected:
    // Builds callbacks that count calls or keep the texts they were given. debugBreak, exit,
    // loadBreakpoint and loadedFile stay empty, so a test that reached one would get
    // std::bad_function_call.
    TargetIOServerWindowServices::Window window()
    {
        TargetIOServerWindowServices::Window w;
        w.showTerminal = [this] { ++shown; };
        w.outputFlushed = [this] { ++flushed; };
        w.evaluate = [](const QString &expression, QString &value) {
            // Only "1+" fails to parse, and its message comes back through the same parameter as a
            // value would.
            const bool parsed = expression != "1+";
            value = parsed ? QStringLiteral("2") : QStringLiteral("expected an operand");
            return parsed;
        };
        w.displayError = [this](const QString &text) { errors << text; };
        w.error = [this](const QString &text) { serverErrors << text; };
        w.askProcessorMismatch = [this](const QString &text) {
            questions << text;
            // The comma operator counts the question first and then returns the answer the test
            // has preset.
            return ++asked, downloadAnyway;
        };
        return w;
    }

    QTemporaryDir directory;
    RecordingTerminal terminal;
    int shown = 0;
    int flushed = 0;
    int asked = 0;
    bool downloadAnyway = false;
    QStringList questions;
    QStringList errors;
    QStringList serverErrors;
    // Declared last because it holds a reference to the terminal and its callbacks use the
    // counters and lists above, which therefore exist before it and outlive it.
    TargetIOServerWindowServices services{terminal, window()};
};

TEST_F(TargetIOServerWindowServicesTest, TypedTextBecomesLinesAndKeys)
{
    // Two line feeds make two lines, "12 34" with its carriage return and an empty one. The "ab"
    // has no line end, so it does not count as a line but can still be read key by key.
    terminal.type("12 34\r\n\nab");
    EXPECT_EQ(terminal.inputLineCount(), 2);
    EXPECT_EQ(terminal.readLine(), "12 34\r") << "the program reads a pasted line end as it was";
    EXPECT_EQ(terminal.readChar(), '\n');  // the empty line
    EXPECT_TRUE(terminal.hasInput());
    EXPECT_EQ(terminal.readChar(), 'a');
    EXPECT_EQ(terminal.readChar(), 'b');
    // With the input used up, readChar gives 0 and readLine a null string.
    EXPECT_EQ(terminal.readChar(), 0);
    EXPECT_TRUE(terminal.readLine().isNull());
}

TEST_F(TargetIOServerWindowServicesTest, TheTerminalIsRaisedOncePerSessionForInputAndOutputFlushesReachTheWindow)
{
    TargetIOServer server;
    initTargetIOServerOperations(server, &services, &terminal);
    RecordingMemory memory;
    // Three bytes, so that the zero ending the string is written too.
    memory.writeBytes(0x2000, 3, reinterpret_cast<const unsigned char *>("hi"));
    // Puts the argument at 0x100 and hands the server that address, as a program's request would.
    const auto request = [&](int code, uint32_t first) {
        memory.pokeUint32(0x100, first);
        targetIOServerHandleRequest(server, &memory, &memory, code, 0x100, false);
    };
    services.startSession();
    // Output is the window's to raise the terminal for, once a session: it hears of every flush.
    request(24, 0x2000);
    request(24, 0x2000);
    EXPECT_EQ(flushed, 2);
    EXPECT_EQ(shown, 0);
    // Two input requests in one session: the second finds the flag used up, so shown stays at 1.
    request(21, 0);  // no input yet
    request(21, 0);
    EXPECT_EQ(shown, 1);
    // A new session sets the flag again, and the next input request takes the count to 2.
    services.startSession();
    request(21, 0);
    EXPECT_EQ(shown, 2);
    // The string in memory has no line end, so the server adds one for each of the two output
    // requests.
    EXPECT_EQ(terminal.text(), "hi\nhi\n");
}

TEST_F(TargetIOServerWindowServicesTest, PrintedExpressionsShowTheValueOrTheParsersMessage)
{
    QStringList appended;
    // Collects each piece of appended text on its own, so the list also shows that an expression,
    // its value and the line end arrive as one write.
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
    // The old content is there to show that opening with truncation removes it.
    writeWholeFile(path, "old\n");
    ASSERT_TRUE(terminal.openLogFile(path, true));
    // The accented letter must reach the file as its two UTF-8 bytes.
    terminal.writeText(QString::fromUtf8("caf\xc3\xa9\n"));
    EXPECT_EQ(readWholeFile(path), "caf\xc3\xa9\n");
    // Opened again without truncation, the file keeps its first line and the new text follows it.
    ASSERT_TRUE(terminal.openLogFile(path, false));
    terminal.writeText("more\n");
    EXPECT_EQ(readWholeFile(path), "caf\xc3\xa9\nmore\n");
    // The empty name closes the log, so the next text reaches the terminal but leaves the file as
    // it was.
    EXPECT_TRUE(terminal.openLogFile(QString(), true));
    terminal.writeText("unlogged\n");
    EXPECT_EQ(readWholeFile(path), "caf\xc3\xa9\nmore\n");
    // A directory cannot be opened for writing as a file, which gives a dependable failure.
    EXPECT_FALSE(terminal.openLogFile(directory.path(), true));
}

TEST_F(TargetIOServerWindowServicesTest, TheProcessorCheckPassesWhenOffOrWithoutATargetGroup)
{
    Settings settings;
    settings.setValue("Target/Enable Processor Check", "No");
    RecordingHelper helper;
    StubTarget target(&helper);
    // The null system and project are acceptable only because the switched-off check returns
    // before it uses either.
    EXPECT_TRUE(services.checkTargetProcessor(settings, nullptr, nullptr, QString(), &target));
    EXPECT_EQ(asked, 0);
}

TEST_F(TargetIOServerWindowServicesTest, TheProjectNamesTheSessionLog)
{
    OneProjectSolution solution(directory.path());
    StandardProjectSystem &system = solution.system;
    ProjectElement *app = solution.app;
    EXPECT_TRUE(services.openDebugTerminalLog(&system, app, "Debug", true));
    EXPECT_TRUE(errors.isEmpty());
    // The value is set under "Common" and asked for under "Debug", so the lookup has to inherit
    // it. Being a directory, it then fails to open as a log.
    system.setElementPropertyValue(app, system.findPropertyClass(QStringLiteral("debug_terminal_log_file")), "Common",
                                   directory.path());
    EXPECT_FALSE(services.openDebugTerminalLog(&system, app, "Debug", true));
    EXPECT_EQ(errors, QStringList({"Cannot open debug terminal log file '" + directory.path() + "'"}));
    // Shown as an error, not raised as a server error that would break into the program.
    EXPECT_TRUE(serverErrors.isEmpty());
    // A project without a "Target" group downloads without a question.
    Settings settings;
    RecordingHelper helper;
    StubTarget target(&helper);
    // The settings are empty, so the check counts as on and it is the missing group that lets the
    // call pass.
    EXPECT_TRUE(services.checkTargetProcessor(settings, &system, app, "Debug", &target));
    EXPECT_EQ(asked, 0);
}

// A target whose attached processor is the one named.
class PartTarget : public StubTarget
{
public:
    // Matching is plain equality here, so each case decides by its part name alone whether there
    // is a mismatch.
    PartTarget(TargetInterfaceHelperFunctions *helper, const QString &part) : StubTarget(helper), part(part) {}
    bool matchPartName(const QString &name) override { return name == part; }
    QString part;
};

TEST_F(TargetIOServerWindowServicesTest, AProcessorMismatchAsksAndOnlyYesDownloads)
{
    OneProjectSolution solution(directory.path());
    StandardProjectSystem &system = solution.system;
    ProjectElement *app = solution.app;
    const QString groups = directory.filePath("groups.xml");
    // The project picks no entry of the group, so the group's default is the processor that the
    // check compares.
    ASSERT_TRUE(writeWholeFile(groups, R"(<property_groups><group name="Target" default="STM32F407"><groupEntry name="STM32F407"/>
<groupEntry name="LPC1768"/></group></property_groups>)"));
    system.setElementPropertyValue(app, system.findPropertyClass(QStringLiteral("property_groups_file_path")), "Common",
                                   groups);
    Settings settings;
    RecordingHelper helper;
    // A matching part passes without a question even though the preset answer is no. For the other
    // part, the result follows the answer after exactly one question.
    struct Case {
        const char *attached;
        bool answer;
        bool passes;
        int questions;
    } const cases[] = {
        {"STM32F407", false, true, 0},
        {"LPC1768", true, true, 1},
        {"LPC1768", false, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.attached);
        // The counter belongs to the fixture and would otherwise carry over from the case before.
        asked = 0;
        downloadAnyway = c.answer;
        PartTarget target(&helper, c.attached);
        EXPECT_EQ(services.checkTargetProcessor(settings, &system, app, "Debug", &target), c.passes);
        EXPECT_EQ(asked, c.questions);
    }
    // The question names the processor from the project, not the one attached.
    EXPECT_EQ(questions.last(), "The target processor defined in the project (STM32F407) \ndoes not match the processor "
                                "attached to the target interface.\n\nDo you want to continue and download anyway?");
}
}
