#pragma once
// What dorrin's end-to-end tests share: a copy of the example whose main prints its arguments,
// and an emulated board served by a process of its own.
#include "ToolRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

// The example built with tembrel; the solution file.
inline QString builtExample(const QTemporaryDir &directory)
{
    const QString example = QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello");
    for (const char *file : {"hello.duz", "app/main.c", "app/counter.cpp", "format/format.c", "format/format.h",
                             "board/MPS2_AN385_MemoryMap.xml", "board/flash_placement.xml"}) {
        QDir().mkpath(QFileInfo(directory.filePath(file)).absolutePath());
        EXPECT_TRUE(QFile::copy(example + "/" + file, directory.filePath(file))) << file;
    }
    QByteArray main = readWholeFile(directory.filePath("app/main.c"));
    main.replace("int main(void)", "int main(int argc, char **argv)")
        .replace("printf(\"Hello from the Cortex-M3\\n\");",
                 "printf(\"%d [%s] [%s]\\n\", argc, argv[1], argv[2]); return argv[argc] == 0 ? 7 : 1;");
    writeWholeFile(directory.filePath("app/main.c"), main);
    const ToolResult built = runTool("tembrel", {directory.filePath("hello.duz"), "-config", "Debug"});
    EXPECT_EQ(built.status, 0) << built.out.constData() << built.err.constData();
    return directory.filePath("hello.duz");
}

// The ways a run over a hardware target ends in error, each made by the board server's arguments
// or dorrin's: nothing of the program on the board to verify, a reset script that fails, the
// cable pulled once the probe has done pullAfter units of work in the download.
struct ErrorExit {
    const char *name;
    QStringList serverArguments;
    QStringList arguments;
};

inline std::vector<ErrorExit> hardwareErrorExits(uint64_t pullAfter)
{
    return {{"verify failure", {}, {"-nodownload"}},
            {"script error", {}, {"-setprojectprop", "target_reset_script=noSuchFunction();"}},
            {"lost link", {"pull=" + QString::number(pullAfter)}, {}}};
}

// An error exit is status 1 with the error said once, the first failure, with its text, never a
// crash, and never claims the download verified.
inline void expectErrorExit(const ErrorExit &exit, const ToolResult &result)
{
    EXPECT_EQ(result.status, 1) << exit.name << "\n" << result.out.constData() << result.err.constData();
    EXPECT_EQ(result.err.count("error: "), 1) << exit.name << "\n" << result.err.constData();
    EXPECT_FALSE(result.err.contains("error: \n")) << exit.name << ": the error says what failed";
    EXPECT_FALSE(result.out.contains("Verifying completed") || result.err.contains("Verifying completed"))
        << exit.name << "\n" << result.out.constData() << result.err.constData();
}

// A board server from the tests' folder, which prints its port and ends when its input closes.
class BoardServerProcess
{
public:
    BoardServerProcess(const QString &program, const QStringList &arguments)
    {
        process.start(QCoreApplication::applicationDirPath() + "/" + program, arguments);
        if (process.waitForStarted(10000) && process.waitForReadyRead(10000))
            port = QString::fromLatin1(process.readLine().trimmed());
    }
    ~BoardServerProcess()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(10000))
            process.kill();
    }

    QString port;

private:
    QProcess process;
};
