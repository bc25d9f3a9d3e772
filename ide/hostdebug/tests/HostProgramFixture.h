#pragma once
// Host programs built by the test with gcc, the debugger that runs them under GDB with what it
// shows captured, and the same program under `gdb --interpreter=mi2` run directly as the peer.
#include "GCCHostCorvelWindowDebugger.h"

#include <toolchain/gcc/hostdebug/GDBMIRecord.h>
#include <toolchain/gcc/hostdebug/GDBMIResult.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

// The debugger with the program's terminal and the end of the program recorded.
class RecordingDebugger : public GCCHostCorvelWindowDebugger
{
public:
    void terminalOutput(const QString &text) override { output += text; }
    void programExited() override { exited = true; }
    // Polls until the program stopped (or the time is up).
    bool waitStopped(int ms = 20000) { return waitForStop(ms); }
    // Polls until the terminal shows the text.
    bool waitOutput(const QString &text, int ms = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!output.contains(text) && timer.elapsed() < ms)
            poll();
        return output.contains(text);
    }
    // Polls until GDB reported the end of the program (or the time is up).
    bool waitExited(int ms = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!exited && timer.elapsed() < ms)
            poll();
        return exited;
    }
    GDBFrame *topFrame() const { return frames.empty() ? nullptr : frames.front(); }
    // Whether one of the stop's frames is in the function.
    bool hasFrameIn(const QString &function) const
    {
        return std::any_of(frames.begin(), frames.end(), [&](GDBFrame *frame) { return frame->functionName() == function; });
    }
    using GDBHostDebugger::breakpoints;
    using GDBHostDebugger::gdbProcess;
    using GDBHostDebugger::stopped;

    QString output;
    bool exited = false;
};

class HostProgramFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("gdb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("gcc")).isEmpty())
            GTEST_SKIP() << "gdb and gcc are needed";
        ASSERT_TRUE(directory.isValid());
        // A window test before may have left the process in a folder that is gone, where GDB fails.
        QDir::setCurrent(directory.path());
    }
    ~HostProgramFixture() override { QDir::setCurrent(QDir::tempPath()); }

    QString path(const QString &name) const { return directory.filePath(name); }

    // Writes the source and builds it; empty on a failed build.
    QString build(const QString &name, const QByteArray &source, const QStringList &flags)
    {
        const QString sourcePath = path(name);
        QFile file(sourcePath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source);
        file.close();
        sources[name] = source;
        const QString program = path(QFileInfo(name).completeBaseName() + QStringLiteral(".out"));
        const bool cpp = name.endsWith(QLatin1String(".cpp"));
        QProcess compiler;
        compiler.start(cpp ? QStringLiteral("g++") : QStringLiteral("gcc"),
                       QStringList{QStringLiteral("-g")} << flags << sourcePath << QStringLiteral("-o") << program
                                                         << QStringLiteral("-pthread"));
        compiler.waitForFinished(60000);
        EXPECT_EQ(compiler.exitCode(), 0) << compiler.readAllStandardError().toStdString();
        return compiler.exitCode() == 0 ? program : QString();
    }

    // The 1-based line of the source that holds the marker.
    int lineOf(const QString &name, const char *marker) const
    {
        const QList<QByteArray> lines = sources.value(name).split('\n');
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(marker))
                return i + 1;
        ADD_FAILURE() << "no marker " << marker;
        return 0;
    }

    GDBSessionOptions options(const QString &program, const QStringList &arguments = {}) const
    {
        GDBSessionOptions result;
        result.gdbExecutable = QStringLiteral("gdb");
        result.loadGdbinit = false;
        result.prettyPrinting = false;
        result.programPath = program;
        result.programArguments = arguments;
        result.runInTerminal = false;
        return result;
    }

    // The records of the program under GDB itself, fed the commands one after the other; GDB
    // without asynchronous execution waits for each stop before it reads on.
    QStringList peerRecords(const QString &program, const QStringList &commands, const QStringList &arguments = {})
    {
        QProcess gdb;
        gdb.start(QStringLiteral("gdb"), QStringList{QStringLiteral("-n"), QStringLiteral("-q"),
                                                     QStringLiteral("--interpreter=mi2"), program});
        EXPECT_TRUE(gdb.waitForStarted(30000));
        gdb.write("-gdb-set inferior-tty /dev/null\n");
        if (!arguments.isEmpty())
            gdb.write(("-exec-arguments " + arguments.join(QLatin1Char(' ')) + "\n").toUtf8());
        for (const QString &command : commands)
            gdb.write((command + QLatin1Char('\n')).toUtf8());
        gdb.write("-gdb-exit\n");
        gdb.closeWriteChannel();
        EXPECT_TRUE(gdb.waitForFinished(60000));
        QStringList records;
        for (const QString &line : QString::fromUtf8(gdb.readAllStandardOutput()).remove(QLatin1Char('\r')).split('\n'))
            if (line.startsWith(QLatin1Char('*')) || line.startsWith(QLatin1Char('^')) || line.startsWith(QLatin1Char('=')))
                records << line;
        return records;
    }

    // The results of the n-th record of that kind and class (holding the result name when one is
    // given), parsed.
    static std::unique_ptr<GDBMIResult> record(const QStringList &records, const QString &head, int n = 0,
                                               const QString &name = QString())
    {
        for (const QString &line : records) {
            if (!line.startsWith(head + QLatin1Char(',')) && line != head)
                continue;
            if (!name.isEmpty() && !line.contains(QLatin1Char(',') + name + QLatin1Char('=')))
                continue;
            if (n-- > 0)
                continue;
            auto result = std::make_unique<GDBMIResult>();
            result->parse(line.mid(head.size() + 1));
            return result;
        }
        return nullptr;
    }

    QTemporaryDir directory;
    QMap<QString, QByteArray> sources;
};
