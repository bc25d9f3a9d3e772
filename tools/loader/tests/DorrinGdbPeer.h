#pragma once
// The fixture of the comparisons of dorrin's debug runs with gdb-multiarch on qemu's GDB stub:
// programs built for the example board, gdb's and our runs on fresh boards, and the texts of
// values, frames and arguments read from either's output, normalised alike.
#include "FreePort.h"
#include "QemuGdbStub.h"
#include "tools/loader/tests/ExampleBoardBuild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A program that the debugger comparison benchmark builds too, from the test data; empty when the
// data is missing, which the build then reports.
inline QByteArray dataProgram(const char *name)
{
    QFile file(QStringLiteral(QUENMARK_TEST_DATA "/optimised/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline int lineOf(const char *source, const char *marker)
{
    const QString text = QString::fromLatin1(source);
    return text.left(text.indexOf(QLatin1String(marker))).count(QLatin1Char('\n')) + 1;
}

// A value as a number or a list of numbers, from either debugger's text.
inline QString normalised(QString text)
{
    text = text.trimmed();
    text.remove(QRegularExpression(QStringLiteral("^\\$\\d+ = ")));
    text.remove(QRegularExpression(QStringLiteral("^\\([^)]*\\) ")));
    // A text pointer's address and symbol stand before its text, also in an array.
    text.remove(QRegularExpression(QStringLiteral("(^|(?<=[{[ ]))0x[0-9a-f]+ (<[^>]*> )?(?=\")")));
    text.remove(QRegularExpression(QStringLiteral(" <[^>]*>$")));
    text.replace(QLatin1Char('{'), QLatin1Char('[')).replace(QLatin1Char('}'), QLatin1Char(']'));
    if (text.startsWith(QLatin1String("0x")))
        return QString::number(text.toULongLong(nullptr, 16));
    return text;
}

class DorrinGdbPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *tool : {"/usr/bin/qemu-system-arm", "/usr/bin/arm-none-eabi-gcc", "/usr/bin/gdb-multiarch"})
            if (!QFileInfo::exists(tool))
                GTEST_SKIP() << tool << " is missing";
        ASSERT_TRUE(work.isValid());
        QDir(work.path()).mkdir("solution");
        writeWholeFile(work.filePath("solution/peer.duz"), externalProgramSolution("program.elf"));
    }

    // Built as the example's programs are: the installation's start-up and libraries.
    void build(const QString &name, const char *source, const char *optimisation)
    {
        ASSERT_NE(*source, '\0') << qPrintable(name) << ": no source";
        writeWholeFile(work.filePath(name), source);
        const ToolResult built = buildForExampleBoard(work.path(), name, "program.elf",
                                                      {optimisation, "-debugio=bkpt", "-Wl,--defsym=__HEAPSIZE__=1024"});
        ASSERT_EQ(built.status, 0) << built.err.constData() << built.out.constData();
    }

    uint32_t symbolAddress(const QString &name)
    {
        const ToolResult nm = runTool("/usr/bin/arm-none-eabi-nm", {work.filePath("program.elf")});
        const QRegularExpression row(QStringLiteral("^([0-9a-f]+) \\w ") + QRegularExpression::escape(name) + "$",
                                     QRegularExpression::MultilineOption);
        return row.match(QString::fromLatin1(nm.out)).captured(1).toUInt(nullptr, 16);
    }

    // gdb's commands on a fresh board, one "-ex" each.
    QString gdb(const QStringList &commands)
    {
        int port = 0;
        QProcess qemu;
        EXPECT_TRUE(startQemuGdbStub(qemu, "mps2-an385", port, work.filePath("program.elf")));
        QStringList arguments{"-batch", "-nx", "-ex", QStringLiteral("target remote 127.0.0.1:%1").arg(port)};
        for (const QString &command : commands)
            arguments << "-ex" << command;
        const ToolResult r = runTool("/usr/bin/gdb-multiarch", arguments << "-ex" << "kill" << work.filePath("program.elf"),
                                     work.path());
        qemu.kill();
        qemu.waitForFinished();
        return QString::fromUtf8(r.out);
    }

    // dorrin's debug run of the script on a fresh board, through its GDB server target, or on the
    // simulator, with further options of dorrin's. The script's last command may fail on purpose:
    // then the run ends with status 1.
    QString dorrin(const QByteArray &script, int status = 0, const QString &target = QStringLiteral("GDB Server"),
                   const QStringList &options = {})
    {
        writeWholeFile(work.filePath("commands.js"), "Debug.wait(10000);\nDebug.setprintradix(10);\n" + script +
                                                         "Debug.quit();\n");
        int port = 0;
        QProcess qemu;
        QStringList targetOptions{"-setprojectprop",
                                  "arm_simulator_memory_simulation_parameter=RWX 0x0 0x400000;RWX 0x20000000 0x400000"};
        if (target == QLatin1String("GDB Server")) {
            EXPECT_TRUE(startQemuGdbStub(qemu, "mps2-an385", port));
            targetOptions = QStringList{"-setprop", "Host=127.0.0.1", "-setprop", QStringLiteral("Port=%1").arg(port),
                                        "-setprop", "Auto Start GDB Server=No"};
        }
        QProcess process;
        process.setWorkingDirectory(work.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(installedTool("dorrin"),
                      QStringList{"-quiet", "-target", target, "-solution", work.filePath("solution/peer.duz"),
                                  "-project", "Run", "-config", "Debug"}
                          << targetOptions << options << QStringList{"-debug", "-script", work.filePath("commands.js")});
        process.closeWriteChannel();
        if (!process.waitForFinished(60000))
            process.kill(), process.waitForFinished();
        if (qemu.state() != QProcess::NotRunning)
            qemu.kill(), qemu.waitForFinished();
        const QString output = QString::fromLocal8Bit(process.readAll());
        EXPECT_EQ(process.exitCode(), status) << output.toStdString();
        return output;
    }

    // The values after each "@name" marker line of gdb's or our output, in order. The display of
    // a stop (its function, source line, address and function, or indented disassembly lines) is
    // no value; a script's echo may come before it, as it runs while the program does.
    static QStringList valuesAfter(const QString &output, const QString &marker, int count)
    {
        return output.section(QLatin1Char('@') + marker + QLatin1Char('\n'), 1)
            .split(QLatin1Char('\n'))
            .filter(QRegularExpression(
                QStringLiteral("^(?!\\d+:\\t)(?![\\w:* ]+ at \\S+:\\d+$)(?!0x[0-9a-f]{8} [\\w:.]+$)(?!    )")))
            .mid(0, count);
    }

    static QStringList normalisedAll(QStringList values)
    {
        for (QString &value : values)
            value = normalised(value);
        return values;
    }

    // Function and line of each frame, "name line", from gdb's bt or our where.
    static QStringList frames(const QString &output, const QString &marker)
    {
        const QString part = output.section(QLatin1Char('@') + marker + QLatin1Char('\n'), 1).section(QLatin1String("\n@"), 0, 0);
        const QRegularExpression gdbFrame(R"(^#\d+ +(?:0x[0-9a-f]+ in )?([\w:]+) \(.*\) at \S+:(\d+)$)",
                                          QRegularExpression::MultilineOption);
        // Ours put the result type before a function's name.
        const QRegularExpression ourFrame(R"(^\d+\) (?:[^(\n]* )?([\w:]+)\(.*\)\t\S+:(\d+)$)",
                                          QRegularExpression::MultilineOption);
        QStringList result;
        for (const QRegularExpression &frame : {gdbFrame, ourFrame})
            for (auto match = frame.globalMatch(part); match.hasNext();) {
                const auto m = match.next();
                result << m.captured(1) + QLatin1Char(' ') + m.captured(2);
            }
        return result;
    }

    // Each frame's arguments, "name value" with the value normalised, from gdb's bt or our where;
    // gdb's "x=x@entry=v" is the value v.
    static QList<QStringList> arguments(const QString &output, const QString &marker)
    {
        const QString part = output.section(QLatin1Char('@') + marker + QLatin1Char('\n'), 1).section(QLatin1String("\n@"), 0, 0);
        const QRegularExpression gdbFrame(R"(^#\d+ +(?:0x[0-9a-f]+ in )?[\w:]+ \((.*)\) at \S+:\d+$)",
                                          QRegularExpression::MultilineOption);
        const QRegularExpression ourFrame(R"(^\d+\) (?:[^(\n]* )?[\w:]+\((.*)\)\t\S+:\d+$)",
                                          QRegularExpression::MultilineOption);
        QList<QStringList> result;
        for (const QRegularExpression &frame : {gdbFrame, ourFrame})
            for (auto match = frame.globalMatch(part); match.hasNext();) {
                QStringList named;
                for (QString argument : match.next().captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
                    argument.replace(QStringLiteral(" = "), QStringLiteral("="));
                    const QString name = argument.section(QLatin1Char('='), 0, 0);
                    named << name + QLatin1Char(' ') + normalised(argument.section(QLatin1Char('='), -1));
                }
                result << named;
            }
        return result;
    }

    QTemporaryDir work;
};
