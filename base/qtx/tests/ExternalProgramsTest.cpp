/*
 * Runs real programs, mostly small shell scripts, and checks exit status, collected output,
 * working directory and failure results of the process helpers. Children that are not waited for
 * report through a file that the test polls. Further tests load a shared library, look up symbols
 * in it and compare process queries with the system's own answers. The tests need a POSIX shell
 * and the usual small tools on the search path.
 */
#include "ExternalPrograms.h"
#include "Path.h"
#include "ProcessQueries.h"
#include "SharedLibraries.h"
#include "SystemServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// Waits for a child that runs on its own to leave its file (renamed into place when complete);
// the cap only stops a broken run.
QString awaitFileText(const QString &path)
{
    const uint64_t cap = QTx::monotonicTimeMilliseconds() + 60000;
    while (!QFile::exists(path) && QTx::monotonicTimeMilliseconds() < cap)
        QTx::sleepMilliseconds(5);
    // After the cap the file is still missing and the text comes back empty, so the caller's
    // comparison fails instead of hanging.
    return fileText(path);
}

} // namespace

TEST(RunProcess, WaitCollectsDecodedLines)
{
    QStringList out, err;
    // The doubled backslashes leave the octal escapes to the shell's printf, which emits the two
    // UTF-8 bytes of one accented letter; the codec joins them into one character.
    EXPECT_EQ(QTx::runProcess({"sh", "-c", "printf '\\303\\251\\n'; echo err >&2; exit 3"}, true, QString(), &out,
                              &err, QTextCodec::codecForName("UTF-8")),
              3);
    EXPECT_EQ(out, QStringList{QString::fromUtf8("\xc3\xa9")});
    EXPECT_EQ(err, QStringList{"err"});

    QStringList bytes;
    // Both streams write the same line, but only the output list is given: one entry shows that
    // the error stream is not mixed into it.
    EXPECT_EQ(QTx::runProcess({"sh", "-c", "printf '\\303\\251\\n' >&2; printf '\\303\\251\\n'"}, true, QString(),
                              &bytes, nullptr, nullptr),
              0);
    EXPECT_EQ(bytes, QStringList{QString::fromLatin1("\xc3\xa9")}); // one character per byte
}

TEST(RunProcess, NothingToStart)
{
    // A program that cannot be started has to be reported in both modes, even when nobody waits
    // for its end.
    for (bool wait : {true, false}) {
        EXPECT_EQ(QTx::runProcess({}, wait, QString(), nullptr, nullptr, nullptr), -1);
        EXPECT_EQ(QTx::runProcess({"/nonexistent/program"}, wait, QString(), nullptr, nullptr, nullptr), -1);
    }
    // An exit status of 255 also arrives as -1, so a caller cannot tell it from a failed start.
    EXPECT_EQ(QTx::runProcess({"sh", "-c", "exit 255"}, true, QString(), nullptr, nullptr, nullptr), -1);
}

TEST(RunProcess, WordsStayWordsAndRedirectionsComeApart)
{
    QTemporaryDir dir;
    QStringList out;
    // The word after the script becomes $0, so ">name.txt" is $1; it must arrive as plain text and
    // create no file.
    EXPECT_EQ(QTx::runProcess({"sh", "-c", "echo \"$1\"", "sh", ">name.txt"}, true, dir.path(), &out, nullptr, nullptr),
              0);
    EXPECT_EQ(out, QStringList{">name.txt"});
    EXPECT_FALSE(QFile::exists(dir.filePath("name.txt")));

    QStringList commandLine{"pwd", "-L", ">", "out.txt"};
    // The call takes the redirection words out of commandLine, which leaves just the program and
    // its argument.
    const QStringList redirections = QTx::takeRedirections(commandLine);
    EXPECT_EQ(commandLine, (QStringList{"pwd", "-L"}));
    EXPECT_EQ(redirections, (QStringList{">", "out.txt"}));
    // The relative name "out.txt" is resolved in the child's working directory, not in that of the
    // test.
    EXPECT_EQ(QTx::runProcess(commandLine, true, dir.path(), nullptr, nullptr, nullptr, redirections), 0);
    EXPECT_EQ(fileText(dir.filePath("out.txt")), QDir(dir.path()).canonicalPath() + "\n");
}

TEST(RunProcess, WithoutWaitingTheChildRunsOnItsOwn)
{
    QTemporaryDir dir;
    // Writing to a temporary name and renaming it means that the polled file is never seen half
    // written. Waiting for it also keeps the directory alive until the child has finished.
    EXPECT_EQ(QTx::runProcess({"sh", "-c", "sleep 0.1; echo done > done.tmp; mv done.tmp done.txt"}, false, dir.path(), nullptr, nullptr,
                              nullptr),
              0);
    EXPECT_EQ(awaitFileText(dir.filePath("done.txt")), "done\n");
}

TEST(RunQProcess, FeedsInputAndCollectsBothStreams)
{
    QByteArray out, err;
    EXPECT_EQ(QTx::runQProcess("sh", {"-c", "cat; echo oops >&2; exit 4"}, QString(), "text in", out, err, 30000), 4);
    EXPECT_EQ(out, "text in");
    EXPECT_EQ(err, "oops\n");

    QTemporaryDir dir;
    EXPECT_EQ(QTx::runQProcess("pwd", {}, dir.path(), QByteArray(), out, err, 30000), 0);
    EXPECT_EQ(out, (QDir(dir.path()).canonicalPath() + "\n").toLocal8Bit());

    // A program that refuses its input and ends keeps its status and its message: more input
    // than a pipe holds is still unwritten when it has gone.
    EXPECT_EQ(QTx::runQProcess("sh", {"-c", "echo 'bad option' >&2; exit 1"}, QString(), QByteArray(4 << 20, 'x'),
                               out, err, 30000),
              1);
    EXPECT_EQ(err, "bad option\n");
}

TEST(RunQProcess, Failures)
{
    QByteArray out = "kept", err;
    // Empty input leaves standard input open, so cat waits until the time-out.
    EXPECT_EQ(QTx::runQProcess("cat", {}, QString(), QByteArray(), out, err, 200), -1);
    // The shell kills itself: an end by signal has no exit status and counts as -1, like the
    // time-out above and the missing program below.
    EXPECT_EQ(QTx::runQProcess("sh", {"-c", "kill -9 $$"}, QString(), QByteArray(), out, err, 30000), -1);
    EXPECT_EQ(QTx::runQProcess("/nonexistent/program", {}, QString(), QByteArray(), out, err, 30000), -1);
}

TEST(OpenInFileExplorer, OpensTheFolder)
{
    // A stand-in file manager that notes what it was asked to open.
    QTemporaryDir bin, work;
    const QString note = bin.filePath("opened.txt");
    QFile fake(bin.filePath("xdg-open"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    // The script notes its first argument under a temporary name and renames it, as awaitFileText
    // expects.
    fake.write(("#!/bin/sh\necho \"$1\" > \"" + note + ".tmp\"; mv \"" + note + ".tmp\" \"" + note + "\"\n").toLocal8Bit());
    fake.close();
    fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The unnamed QFile creates an empty file and closes it at the end of the statement.
    QFile(work.filePath("file.txt")).open(QIODevice::WriteOnly);
    QDir(work.path()).mkdir("sub");

    const QByteArray savedPath = qgetenv("PATH");
    // The fake comes first in the search path; the old path stays behind it because the script
    // itself needs mv.
    qputenv("PATH", bin.path().toLocal8Bit() + ":" + savedPath);
    const QString root = QDir(work.path()).absolutePath();
    // A file leads to its folder, a folder to itself, and a missing name to its parent, even if
    // that is missing too.
    const std::pair<QString, QString> cases[] = {{root + "/file.txt", root},
                                                 {root + "/sub", root + "/sub"},
                                                 {root + "/missing/name", root + "/missing"}};
    for (const auto &[path, expected] : cases) {
        // Without this the wait would return at once with the note of the previous case.
        QFile::remove(note);
        EXPECT_TRUE(QTx::openInFileExplorer(Path(path))) << path.toStdString();
        EXPECT_EQ(awaitFileText(note), expected + "\n") << path.toStdString();
    }
    // Now no directory in the path holds the program, so the call must report failure; the saved
    // path is put back for later tests.
    qputenv("PATH", bin.path().toLocal8Bit() + "/none");
    EXPECT_FALSE(QTx::openInFileExplorer(Path(root)));
    qputenv("PATH", savedPath);
}

TEST(SharedLibraries, LoadResolveUnload)
{
    void *zlib = QTx::loadLibrary("libz.so.1");
    ASSERT_NE(zlib, nullptr) << QTx::libraryError();
    auto version = reinterpret_cast<const char *(*)()>(QTx::resolveSymbol(zlib, "zlibVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version()[0], '1');
    EXPECT_EQ(QTx::resolveSymbol(zlib, "noSuchSymbol"), nullptr);
    // The failed lookup leaves an error text; the second read finds none.
    EXPECT_NE(QTx::libraryError(), nullptr);
    EXPECT_EQ(QTx::libraryError(), nullptr); // the text is consumed
    EXPECT_EQ(QTx::unloadLibrary(zlib), 0);

    EXPECT_EQ(QTx::loadLibrary("libquenmark-missing.so"), nullptr);
    EXPECT_NE(QTx::libraryError(), nullptr);
}

TEST(ProcessQueries, ProcessorsAndParent)
{
    EXPECT_EQ(QTx::processorCount(), int(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_GT(QTx::processorCount(), 0);
    EXPECT_TRUE(QTx::isParentProcess(getppid()));
    // The process is not its own parent, so its own number must be refused.
    EXPECT_FALSE(QTx::isParentProcess(getpid()));
}
