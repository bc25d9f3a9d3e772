/*
 * Runs real shell commands through the process wrappers and checks what reaches the build log, the
 * disk or the process's own line lists. ToolProcess and ToolCorvelBuilder are judged by the items
 * they leave in a BuildLog, so where items are counted the log is a fresh one. The commands need
 * sh and a temporary directory, which goes with its QTemporaryDir.
 */
#include "BuildLog.h"
#include "StandardDiagnosticParser.h"
#include "ToolCorvelBuilder.h"
#include "ToolProcess.h"
#include "VCSProcess.h"

#include <QFileInfo>
#include <QTextCodec>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

// runLogged hands back the tool's own exit status, here 4, and -1 when the tool can't be started
// at all.
TEST(ToolProcess, RunsInPlaceAndLogsThroughTheLogsParser)
{
    QTemporaryDir directory;
    for (const bool shown : {false, true}) {
        BuildLog log;
        log.setDiagnosticParser(new StandardDiagnosticParser);
        ToolProcess process(&log, shown);
        EXPECT_EQ(process.runLogged(directory.path(), {"sh", "-c", "echo 'x.c: error: broken' >&2; exit 4"}), 4);
        // With shown set, the command line and the working directory come first, so the diagnostic
        // sits at child 2 instead of child 0.
        const int echoed = shown ? 2 : 0;
        ASSERT_EQ(log.root()->childCount(), echoed + 1);
        if (shown) {
            EXPECT_EQ(log.root()->child(0)->messageText(), "Command line: sh -c echo 'x.c: error: broken' >&2; exit 4");
            EXPECT_EQ(log.root()->child(1)->messageText(), "Working directory: " + directory.path());
        }
        // x.c has no line number, so kind 4 comes from the keyword "error: " alone.
        EXPECT_EQ(log.root()->child(echoed)->kind(), 4);
        EXPECT_EQ(log.root()->child(echoed)->bookmark().title(), "broken");
    }
    BuildLog log;
    EXPECT_EQ(ToolProcess(&log, false).runLogged(directory.path(), {"/nonexistent/tool"}), -1);
    ASSERT_EQ(log.root()->childCount(), 1);
    EXPECT_EQ(log.root()->child(0)->messageText(), "Error starting process /nonexistent/tool");
}

TEST(ToolProcess, ReadsTheToolsOutputInTheLocalesEncoding)
{
    // The locale codec is shared by the whole process, so it is put back before the ASSERT that
    // could leave the test early.
    QTextCodec *previous = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QTemporaryDir directory;
    BuildLog log;
    log.setDiagnosticParser(new StandardDiagnosticParser);
    ToolProcess process(&log, false);
    EXPECT_EQ(process.runLogged(directory.path(),
                                {"sh", "-c", "printf 'x.c:3: error: \342\200\230n\342\200\231 undeclared\n' >&2"}),
              0);
    QTextCodec::setCodecForLocale(previous);
    ASSERT_EQ(log.root()->childCount(), 1);
    EXPECT_EQ(log.root()->child(0)->bookmark().title(), QString::fromUtf8("\u2018n\u2019 undeclared"));
}

TEST(ToolCorvelBuilder, StepsAreGroupsOfTheToolsLog)
{
    QTemporaryDir directory;
    BuildLog log;
    ToolCorvelBuilder builder(nullptr, &log, false);
    builder.beginStep(nullptr, "Preprocessing 'a.c'", "Debug", 0);
    builder.runCommand(directory.path(), {"sh", "-c", "echo done"}, "ignored.o");
    // error and addError both count in the open group, giving 2, while lastExitStatus still
    // reports the command's 0.
    builder.error("failed");
    builder.addError("also failed");
    builder.endStep(nullptr, "Debug");
    ASSERT_EQ(log.root()->childCount(), 1);
    const BuildLogItem *group = log.root()->child(0);
    EXPECT_TRUE(group->completed);
    EXPECT_EQ(group->errorCount, 2);
    EXPECT_EQ(log.groupItem(), nullptr);
    EXPECT_EQ(builder.lastExitStatus(), 0);
    ASSERT_GE(log.textLines().size(), 2u);
    EXPECT_EQ(log.textLines()[1].text, "done\x1b[0m\n");
}

// A failed command's output file goes, as a build's does; a command that succeeds keeps its file.
TEST(ToolCorvelBuilder, AFailedCommandLeavesNoOutputFile)
{
    QTemporaryDir directory;
    BuildLog log;
    ToolCorvelBuilder builder(nullptr, &log, false);
    // An absolute path, while the scripts write the bare name; both mean the same file because the
    // command runs in the directory.
    const QString output = directory.filePath("main_PP.c");
    const struct {
        const char *script;
        bool kept;
    } cases[] = {{"echo partial > main_PP.c; exit 1", false}, {"echo whole > main_PP.c", true}};
    for (const auto &c : cases) {
        builder.runCommand(directory.path(), {"sh", "-c", c.script}, output);
        EXPECT_EQ(QFileInfo::exists(output), c.kept) << c.script;
    }
}

TEST(SourceCodeControlSystemProcess, KeepsEachStreamsLines)
{
    SourceCodeControlSystemProcess process;
    // The shell's printf turns \000 into a NUL byte and adds no line break, so the last line tests
    // both.
    std::vector<std::string> words{"sh", "-c", "echo out; echo err >&2; printf 'a\\000b'"};
    ASSERT_EQ(process.start(words, nullptr, true, false), 0);
    int status = -1;
    while (process.poll(status) == 1)
        usleep(1000);
    // The length 3 is given because a QByteArray made from a plain C string would stop at the NUL.
    EXPECT_EQ(process.standardOutput, (QList<QByteArray>{"out", QByteArray("a\0b", 3)}));
    EXPECT_EQ(process.standardError, QList<QByteArray>{"err"});
    // The copies a provider reads end at their first NUL, as C texts do.
    ASSERT_EQ(process.standardOutputLines.size(), 2u);
    EXPECT_STREQ(process.standardOutputLines.front(), "out");
    EXPECT_STREQ(process.standardOutputLines.back(), "a");
    ASSERT_EQ(process.standardErrorLines.size(), 1u);
    EXPECT_STREQ(process.standardErrorLines.front(), "err");
}
