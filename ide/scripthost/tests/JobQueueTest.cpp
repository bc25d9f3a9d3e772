// The job queue: jobs one after another, their output by lines, copies done in the IDE, failures
// reported and followed at once by the next job, and a kill that ends the queue.
#include <scripthost/JobQueue.h>

#include <build/log/BuildLog.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {
JobQueue::Job job(const QString &title, const QString &directory, const QStringList &command)
{
    JobQueue::Job made;
    made.title = title;
    made.workingDirectory = directory;
    made.command = command;
    return made;
}

// Jobs report through the event loop, so the wait has to keep processing events. It gives up after
// 20 seconds and returns false, which lets a stuck queue fail the test instead of hanging it.
bool waitFor(const QSignalSpy &spy, int count)
{
    QDeadlineTimer deadline(20000);
    while (spy.count() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return spy.count() >= count;
}

// The first argument of each jobDone signal is the job's status.
QList<int> statuses(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &arguments : spy)
        values.append(arguments.at(0).toInt());
    return values;
}
} // namespace

TEST(JobQueue, RunsEachJobInTurnAndReportsFailuresWithoutStopping)
{
    QTemporaryDir folder;
    QFile source(folder.filePath("a.txt"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("copied");
    source.close();
    QTextEdit view;
    JobQueue queue(nullptr, &view, true);
    // One command covers both output channels, a last line without a line break (printf adds none)
    // and an exit code other than 0 or 1.
    queue.addJob(job("Shell", folder.path(), {"/bin/sh", "-c", "echo out; echo err >&2; printf rest; exit 3"}));
    // "filecopy" is no program to start: the queue does the copy itself, from the second word to
    // the third.
    queue.addJob(job("Copy", folder.path(), {"filecopy", folder.filePath("a.txt"), folder.filePath("b.txt")}));
    queue.addJob(job("Missing", folder.path(), {"/no/such/program"}));
    queue.addJob(job("Bad copy", folder.path(), {"filecopy", folder.filePath("none"), folder.filePath("c.txt")}));
    // The spies are attached before start(), or signals sent early would be missed.
    QSignalSpy done(&queue, &JobQueue::jobDone);
    QSignalSpy all(&queue, &JobQueue::allJobsDone);
    queue.start();
    EXPECT_TRUE(queue.isRunning());
    EXPECT_TRUE(queue.isBusy());
    queue.start(); // a second start while a job runs starts nothing
    ASSERT_TRUE(waitFor(all, 1));
    // In the order the jobs were added: the shell's own exit code 3, 0 for the copy, then 1 for
    // the program that cannot start and 1 for the failed copy.
    EXPECT_EQ(statuses(done), QList<int>({3, 0, 1, 1}));
    // One signal for the whole queue, in spite of the failures and the second start().
    EXPECT_EQ(all.count(), 1);
    EXPECT_FALSE(queue.isBusy());
    QFile copy(folder.filePath("b.txt"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "copied");
    // The temporary folder may be reached through a symbolic link, while the log shows the
    // resolved path.
    const QString canonical = QDir(folder.path()).canonicalPath();
    const QString text = view.toPlainText();
    EXPECT_TRUE(text.startsWith("Shell\ncd " + canonical + "\n/bin/sh -c echo out; echo err >&2; printf rest; exit 3\n"))
        << text.toStdString();
    // The two channels interleave as they arrive; the unfinished last line comes at the end.
    EXPECT_TRUE(text.contains("\nerr\n")) << text.toStdString();
    EXPECT_LT(text.indexOf("\nout\n"), text.indexOf("\nrest\n")) << text.toStdString();
    // The comparison before would also pass with "out" missing, since indexOf then gives -1; this
    // check rules that out.
    EXPECT_GT(text.indexOf("\nout\n"), 0) << text.toStdString();
    EXPECT_TRUE(text.contains("Missing\ncd " + canonical + "\n/no/such/program\nCan't start process /no/such/program\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("Bad copy\ncd " + canonical + "\nfilecopy " + folder.filePath("none") + " " +
                              folder.filePath("c.txt") + "\nCopy failed\n"))
        << text.toStdString();
}

TEST(JobQueue, OutputGoesToTheBuildLogWhoseGroupEndsWithTheQueue)
{
    QTemporaryDir folder;
    BuildLog log;
    BuildLogItem *top = log.groupItem();
    // Opens a group below the top one, so the last check can see that the queue closed it.
    BuildLogItem *group = log.beginGroup("Jobs", 0);
    JobQueue queue(nullptr, &log, false);
    JobQueue::Job printing = job("Print", folder.path(), {"/bin/sh", "-c", "echo \"$GREETING\""});
    // The shell expands the variable, so the greeting can appear in the log only if the job's
    // environment reached the process.
    printing.environment = QStringList{"GREETING=hello from the job"};
    queue.addJob(printing);
    QSignalSpy all(&queue, &JobQueue::allJobsDone);
    queue.start();
    ASSERT_TRUE(waitFor(all, 1));
    QStringList lines;
    for (const BuildLogTextLine &line : log.textLines())
        lines.append(line.text);
    EXPECT_TRUE(lines.join("").contains("Print")) << lines.join("|").toStdString();
    EXPECT_TRUE(lines.join("").contains("hello from the job")) << lines.join("|").toStdString();
    // The queue was made with false as its last argument; the first test passes true and does see
    // the cd line.
    EXPECT_FALSE(lines.join("").contains("cd ")) << "command lines are not shown";
    EXPECT_NE(group, top);
    EXPECT_EQ(log.groupItem(), top) << "the queue's end closes the current group";
}

TEST(JobQueue, KillDropsTheWaitingJobsAndTheRunningOneEndsAsFailed)
{
    QTemporaryDir folder;
    QTextEdit view;
    JobQueue queue(nullptr, &view, false);
    // Sleeps longer than waitFor() waits, so a kill without effect fails the test instead of
    // passing late.
    queue.addJob(job("Sleep", folder.path(), {"/bin/sleep", "30"}));
    queue.addJob(job("Never", folder.path(), {"/bin/echo", "never"}));
    queue.addJob(job("Never either", folder.path(), {"/bin/echo", "never"}));
    QSignalSpy done(&queue, &JobQueue::jobDone);
    QSignalSpy all(&queue, &JobQueue::allJobsDone);
    queue.start();
    // Three jobs were added, but the running one no longer counts as waiting.
    EXPECT_EQ(queue.waitingJobs(), 2);
    queue.clear();
    EXPECT_EQ(queue.waitingJobs(), 0);
    EXPECT_TRUE(queue.isRunning()) << "clearing leaves the running job";
    // clear() emptied the queue, so a job is added again to give kill() something to drop.
    queue.addJob(job("Never", folder.path(), {"/bin/echo", "never"}));
    queue.kill();
    ASSERT_TRUE(waitFor(all, 1));
    // A single status: the killed job reports 1, and the dropped jobs send no jobDone at all.
    EXPECT_EQ(statuses(done), QList<int>({1}));
    EXPECT_FALSE(view.toPlainText().contains("never"));
    queue.kill(); // idle: nothing to do
    EXPECT_EQ(all.count(), 1);
}

TEST(JobQueue, CommandTextsQuoteSpacedWordsAndNormaliseThePaths)
{
    // A copy is shown as "copy" with both paths quoted, spaces or not, and a//b/../c.txt shortens
    // to a/c.txt. Other commands get quotes only around words with a space, and the program's path
    // loses its doubled slash. An empty command gives an empty text.
    const struct {
        QStringList command;
        QString text;
    } cases[] = {
        {{"filecopy", "a//b/../c.txt", "out dir/c.txt"}, "copy \"a/c.txt\" \"out dir/c.txt\""},
        {{"tools//arm-gcc", "-c", "my file.c", "-o", "x.o"}, "tools/arm-gcc -c \"my file.c\" -o x.o"},
        {{"make"}, "make"},
        {{}, ""},
    };
    for (const auto &example : cases)
        EXPECT_EQ(JobQueue::commandText(job("", "", example.command)), example.text)
            << example.command.join(",").toStdString();
}
