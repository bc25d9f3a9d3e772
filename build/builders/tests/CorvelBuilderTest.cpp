/*
 * Drives a CorvelBuilder with real shell commands in a temporary directory and checks the log
 * rows, the text page and the files left behind. runScript opens a step, starts the script and
 * polls commandFinished until it reports the end. It leaves the step open, so a test can still
 * read stepGroup() and has to call endStep itself where it wants the step closed.
 */
#include "BuildLog.h"
#include "CorvelBuilder.h"
#include "ProjectSystemBuilder.h"
#include "StandardDiagnosticParser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace {
// Gone, or a zombie its new parent has not collected yet.
bool hasEnded(pid_t pid)
{
    // Up to 100 looks, 10 ms apart, so the process gets about a second to go away.
    for (int i = 0; i < 100; ++i) {
        QFile stat(QString("/proc/%1/stat").arg(pid));
        // Without a stat file under /proc there is no such process any more.
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray text = stat.readAll();
        // The program name stands in parentheses and may hold blanks or a ")" itself, so the last
        // one is searched. In "123 (sh) Z 1" it is at index 7 and the state letter at 9.
        const int close = text.lastIndexOf(')');
        if (close > 0 && text.mid(close + 2, 1) == "Z")
            return true;
        usleep(10000);
    }
    return false;
}

class CorvelBuilderTest : public ::testing::Test
{
protected:
    // The builder only needs an owner to report to here, so it gets no project system.
    CorvelBuilderTest() : owner(nullptr) {}

    // Runs the shell script as one step of slot 1 and returns its exit status.
    int runScript(CorvelBuilder &builder, const QString &script, const QString &outputFile = QString())
    {
        builder.beginStep(nullptr, "Step", "Debug", 0);
        builder.runCommand(directory.path(), {"sh", "-c", script}, outputFile);
        int status = -1;
        // Asked every millisecond until the command is done; status holds the exit status from
        // then on.
        while (!builder.commandFinished(nullptr, "Debug", status))
            usleep(1000);
        return status;
    }
    // The text page without the thread prefix and the reset sequence.
    QStringList textLines() const
    {
        QStringList lines;
        // "1> one" followed by the reset sequence and a line end becomes "one".
        for (const BuildLogTextLine &line : log.textLines())
            lines.append(QString(line.text).remove(QRegExp("^\\d+> ")).remove("\x1b[0m\n"));
        return lines;
    }
    QString path(const char *name) const { return directory.path() + '/' + name; }

    QTemporaryDir directory;
    BuildLog log;
    ProjectSystemBuilder owner;
};
}

TEST_F(CorvelBuilderTest, OutputOfAnyBytesReachesTheLogWholeAndInOrder)
{
    CorvelBuilder builder(&owner, 1, nullptr, &log, 0, true);
    // "\r\n" counts as one line end and a lone "\r" as another, so the first printf gives three
    // lines. The long line exceeds the usual 64 KiB of a Linux pipe and has to be put together
    // from several reads. The last text has no line end at all.
    const QString script = "printf 'one\\r\\ntwo\\rthree\\n'; printf 'bad \\377\\376 bytes\\n'; "
                           "printf 'nul\\000inside\\n'; printf 'Idle\\nIdle.\\n'; "
                           "head -c 300000 /dev/zero | tr '\\0' x; printf '\\n'; printf 'no end'";
    EXPECT_EQ(runScript(builder, script), 0);
    const QStringList lines = textLines();
    // The step title, three lines from the first printf, the bad bytes, the NUL line, "Idle.", the
    // long line and the unfinished one make nine; the exact "Idle" is gone.
    ASSERT_EQ(lines.size(), 9) << lines.join('|').left(300).toStdString();
    EXPECT_EQ(lines[0], "Step");
    EXPECT_EQ(lines[1], "one");
    EXPECT_EQ(lines[2], "two");
    EXPECT_EQ(lines[3], "three");
    // Neither byte is valid UTF-8, and each one becomes a replacement character of its own.
    EXPECT_EQ(lines[4], QString("bad ") + QChar(0xfffd) + QChar(0xfffd) + " bytes");
    EXPECT_EQ(lines[5], QString("nul") + QChar(0) + "inside");
    EXPECT_EQ(lines[6], "Idle.") << "only the exact keep-alive is dropped";
    EXPECT_EQ(lines[7], QString(300000, 'x'));
    EXPECT_EQ(lines[8], "no end");
    EXPECT_EQ(log.textLines()[1].buildThread, 1);
}

TEST_F(CorvelBuilderTest, ADiagnosticWrittenInPiecesIsOneRowWithAnsiStrippedForTheParser)
{
    StandardDiagnosticParser parser;
    CorvelBuilder builder(&owner, 2, &parser, &log, 0, true);
    QFile(path("main.c")).open(QIODevice::WriteOnly);
    // The pause splits the word "warning" over two writes, with a colour sequence in front of it.
    // The parser must see "main.c:3:7: warning: hm" as a single line.
    EXPECT_EQ(runScript(builder, "{ printf 'main.c:3:7: \\033[1mwar'; sleep 0.3; printf 'ning: \\033[0mhm\\n'; } >&2"), 0);
    BuildLogItem *step = builder.stepGroup();
    ASSERT_TRUE(step);
    ASSERT_EQ(step->childCount(), 1);
    const Bookmark &mark = step->child(0)->bookmark();
    EXPECT_EQ(mark.url(), path("main.c"));
    EXPECT_EQ(mark.line(), 3);
    EXPECT_EQ(mark.column(), 7);
    // Kind 3 is a warning.
    EXPECT_EQ(mark.kind(), 3);
    EXPECT_EQ(mark.title(), "hm");
    EXPECT_TRUE(log.textLines().back().text.contains("\x1b[1mwar")) << "shown with its colours";
}

// Diagnostics about the file the command writes and about objects keep their rows and texts, on the
// list page and the text page, but lose their place; one about a source keeps it.
TEST_F(CorvelBuilderTest, DiagnosticsAboutFilesTheBuildWritesLeadNowhere)
{
    StandardDiagnosticParser parser;
    CorvelBuilder builder(&owner, 1, &parser, &log, 0, true);
    for (const char *name : {"main.c", "main.asm", "main.o"})
        QFile(path(name)).open(QIODevice::WriteOnly);
    // main.asm is named as the command's output file, which is why its diagnostic must lose its
    // place; main.o must lose it as an object.
    EXPECT_EQ(runScript(builder,
                        "printf 'main.c:2:1: error: in the source\\nmain.asm:1: Error: in the output\\n"
                        "main.o:1: error: in an object\\n' >&2",
                        path("main.asm")),
              0);
    BuildLogItem *step = builder.stepGroup();
    ASSERT_TRUE(step);
    ASSERT_EQ(step->childCount(), 3);
    const struct {
        const char *title;
        QString url;
    } rows[] = {{"in the source", path("main.c")}, {"in the output", QString()}, {"in an object", QString()}};
    for (int i = 0; i < 3; ++i) {
        const Bookmark &mark = step->child(i)->bookmark();
        EXPECT_EQ(mark.title(), rows[i].title);
        EXPECT_EQ(mark.url(), rows[i].url) << rows[i].title;
        // All three stay errors, also the one written as "Error" with a capital and without a
        // column.
        EXPECT_EQ(mark.kind(), 4) << rows[i].title;
    }
    int placed = 0;
    // Each line with a place adds one, so a total of 1 rules out the output and the object as well
    // as a lost source.
    for (const BuildLogTextLine &line : log.textLines())
        placed += !line.bookmark.url().isEmpty();
    EXPECT_EQ(placed, 1) << "the text page leads only to the source";
}

TEST_F(CorvelBuilderTest, AFailedCommandLeavesNoOutputFileAndTerminatesTheStep)
{
    CorvelBuilder builder(&owner, 1, nullptr, &log, 0, true);
    // The test never creates obj, so the shell can write there only if the builder has made the
    // output file's folder before the command starts.
    EXPECT_EQ(runScript(builder, "echo whole > obj/out.o", path("obj/out.o")), 0);
    EXPECT_TRUE(QFileInfo::exists(path("obj/out.o"))) << "a command that succeeds keeps its output";
    EXPECT_FALSE(builder.stepGroup()->flags() & BuildLogFlags::Terminated);
    builder.endStep(nullptr, "Debug");

    // The file from the first run is still there and gets overwritten, so its absence afterwards
    // means it was removed and not merely never written.
    EXPECT_EQ(runScript(builder, "echo partial > obj/out.o; exit 3", path("obj/out.o")), 3);
    EXPECT_FALSE(QFileInfo::exists(path("obj/out.o")));
    EXPECT_TRUE(builder.stepGroup()->flags() & BuildLogFlags::Terminated);

    builder.endStep(nullptr, "Debug");
    builder.beginStep(nullptr, "Missing", "Debug", 0);
    builder.runCommand(directory.path(), {"/nonexistent/tool"}, QString());
    int status = 0;
    // No polling loop: a command that could not be started must count as finished at the first
    // question, with 255 as its status.
    EXPECT_TRUE(builder.commandFinished(nullptr, "Debug", status));
    EXPECT_EQ(status, 255);
    EXPECT_TRUE(owner.buildFailed());
    EXPECT_EQ(builder.stepGroup()->errorCount, 1);
    EXPECT_EQ(builder.stepGroup()->child(0)->messageText(), "Error starting process /nonexistent/tool");
}

TEST_F(CorvelBuilderTest, TerminateEndsAChildThatIgnoresHangUpWithItsChildren)
{
    CorvelBuilder builder(&owner, 1, nullptr, &log, 0, true);
    // Made by the test because the script never writes it, so its absence at the end is the work
    // of terminate.
    QFile(path("out.o")).open(QIODevice::WriteOnly);
    builder.beginStep(nullptr, "Step", "Debug", 0);
    // An ignored signal stays ignored in the children of the shell, so the sleep does not react to
    // HUP either. Its process id goes to the file child.
    builder.runCommand(directory.path(), {"sh", "-c", "trap '' HUP; sleep 60 & echo $! > child; wait"},
                       path("out.o"));
    QElapsedTimer waited;
    waited.start();
    // Waits for content and not just for the file, since the shell creates it before echo writes
    // the number. Gives up after five seconds.
    while (!QFileInfo(path("child")).size() && waited.elapsed() < 5000)
        usleep(1000);
    QFile childFile(path("child"));
    ASSERT_TRUE(childFile.open(QIODevice::ReadOnly));
    const pid_t grandchild = childFile.readAll().trimmed().toInt();
    // A text that is no number reads as 0, which must not go on as a process id.
    ASSERT_GT(grandchild, 0);
    QElapsedTimer timer;
    timer.start();
    builder.terminate();
    // Far below the 60 seconds of the sleep, so the test cannot pass by waiting for the child to
    // finish.
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(builder.processId(), 0);
    EXPECT_TRUE(hasEnded(grandchild)) << "the whole process group ends";
    EXPECT_FALSE(QFileInfo::exists(path("out.o")));
    EXPECT_TRUE(builder.stepGroup()->flags() & BuildLogFlags::Terminated);
}

TEST_F(CorvelBuilderTest, ShownCommandLinesQuoteArgumentsWithBlanks)
{
    CorvelBuilder builder(&owner, 1, nullptr, &log, BuildFlag::ShowCommandLines, true);
    builder.beginStep(nullptr, "Step", "Debug", 0);
    // "true" ignores its arguments, so the blank in the path matters only for the way the line is
    // shown.
    builder.runCommand(directory.path(), {"true", "/home/u/my dir/x.c", "-c"}, QString());
    int status = -1;
    while (!builder.commandFinished(nullptr, "Debug", status))
        usleep(1000);
    // The file does not exist, so the removal fails; with the failure ignored it leaves its
    // command line and no error row.
    builder.removeFile(path("gone dir/x.o"), true);
    BuildLogItem *step = builder.stepGroup();
    ASSERT_EQ(step->childCount(), 2);
    EXPECT_EQ(step->child(0)->messageText(), "true \"/home/u/my dir/x.c\" -c");
    EXPECT_EQ(step->child(1)->messageText(), "fileremove \"" + path("gone dir/x.o") + "\"");
    EXPECT_EQ(log.textLines()[1].lineClass, 1);
    EXPECT_FALSE(owner.buildFailed()) << "ignoring the failure";
    // The same removal with the failure not ignored must fail the build.
    builder.removeFile(path("gone dir/x.o"), false);
    EXPECT_TRUE(owner.buildFailed());
    builder.endStep(nullptr, "Debug");
    EXPECT_EQ(builder.stepGroup(), nullptr);
    // The row belongs to the log and outlives the step; endStep only makes the builder let go of
    // it.
    EXPECT_EQ(step->statusText, "Completed");
}

// Each report is a row of its kind, echoed to the text page and completed when it is made, so no
// row reads as still working once the build is over; an open step takes it as its child.
TEST_F(CorvelBuilderTest, ReportsAreCompletedRowsOfTheirKindUnderTheOpenStep)
{
    CorvelBuilder builder(&owner, 1, nullptr, &log, 0, true);
    // No step is open yet, so this row goes directly under the root.
    builder.error("outside");
    builder.beginStep(nullptr, "Step", "Debug", 0);
    builder.error("e");
    builder.warning("w");
    builder.note("n");
    builder.message("m");
    builder.information("i");
    BuildLogItem *step = builder.stepGroup();
    ASSERT_EQ(step->childCount(), 5);
    // In the order of the calls above: error, warning, note, message, information. A note and an
    // information share kind 2.
    const int kinds[] = {4, 3, 2, 0, 2};
    for (int i = 0; i < 5; ++i) {
        const BuildLogItem *row = step->child(i);
        EXPECT_EQ(row->flags() & BuildLogFlags::KindMask, kinds[i]) << row->messageText().toStdString();
        EXPECT_TRUE(row->completed) << row->messageText().toStdString();
        EXPECT_TRUE(row->flags() & BuildLogFlags::EchoToText);
    }
    const BuildLogItem *outside = log.root()->child(0);
    EXPECT_EQ(outside->messageText(), "outside");
    EXPECT_TRUE(outside->completed);
    EXPECT_EQ(textLines().mid(0, 1), QStringList{"outside"});
}


TEST_F(CorvelBuilderTest, ABuilderWithoutALogWritesIntoTheMainBuildLog)
{
    // Has to be set first, because the builder below gets a null log and must find this one.
    log.setMainLog(true);
    CorvelBuilder builder(&owner, 1, nullptr, nullptr, 0, true);
    EXPECT_EQ(builder.buildLog(), &log);
    builder.error("reported");
    EXPECT_EQ(log.root()->child(0)->messageText(), "reported");
    // The main log is shared by the whole process, so it is given back before the fixture destroys
    // its log.
    log.setMainLog(false);
    EXPECT_EQ(BuildLog::mainBuildLog(), nullptr);
}
