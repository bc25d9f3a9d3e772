#pragma once
// A program stopped on qemu's MPS2 AN385 board at marked source lines, with what gdb-multiarch
// says there: registers, frame address, locals, arguments, the values (and optionally the types)
// of chosen expressions, and the code and stack memory dumped for an evaluator to read.
#include "DebuggerTestPrograms.h"
#include "FreePort.h"
#include "QemuGdbStub.h"
#include "MemorySnapshotEvaluator.h"
#include "VariableListBuilder.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <map>
#include <vector>

inline const char *const stopLinkerScript = R"(
MEMORY { CODE (rwx) : ORIGIN = 0, LENGTH = 0x40000 }
SECTIONS {
  .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > CODE
  .data : { *(.data*) } > CODE
  .bss : { *(.bss*) *(COMMON) } > CODE
}
)";

// gdb's texts differ from ours only in their conventions: a char is its number followed by the
// quoted character, a pointer its type in parentheses, its address in hexadecimal and the symbol
// there. Both are normalised to the number alone before they are compared. A value gdb cannot
// know is "<optimized out>" there and the evaluator's error here (a snapshot has no entry values).
inline QString normalisedGdbValue(QString text)
{
    if (text == QLatin1String("<optimized out>"))
        return QStringLiteral("no entry values");
    text.remove(QRegularExpression(QStringLiteral(" '.*'$")));
    const QRegularExpression pointer(QStringLiteral("^\\([^)]*\\) (0x[0-9a-f]+)"));
    const auto match = pointer.match(text);
    if (match.hasMatch())
        return QString::number(match.captured(1).toULongLong(nullptr, 16));
    return text;
}

// The registers and memory of one stop, as gdb dumped them.
struct StopSnapshot
{
    // "whatis" of each expression, when asked for.
    std::map<QString, QString> gdbTypes;
    std::map<uint32_t, uint64_t> registers;
    uint64_t cfa = 0;
    QByteArray code, stack;
    std::map<QString, QString> gdbValues;
    QStringList locals, arguments;
};

// Every row of a listing by its expression text.
class RowRecordingBuilder : public VariableListBuilder
{
public:
    void *addValue(const QString &, const QString &expression, const ExpressionValue &value, const QString &,
                  const QString &) override
    {
        rows[expression] = value.toString();
        return nullptr;
    }
    std::map<QString, QString> rows;
};

// Makes the evaluator read the stop's code, stack and registers.
inline void restoreStop(MemorySnapshotEvaluator &evaluator, const StopSnapshot &stop)
{
    evaluator.regions = {{0, stop.code}, {0x20000000, stop.stack}};
    evaluator.registers = stop.registers;
    evaluator.cfa = stop.cfa;
}

// The program is built and qemu started by start(); the test skips when a tool is missing.
class QemuStopSession : public ::testing::Test
{
protected:
    // `fileName` is the source's name with its extension; C++ when it ends in ".cpp".
    void start(const QString &fileName, const char *source, const QStringList &flags)
    {
        program = source;
        sourceName = fileName;
        for (const char *tool : {"qemu-system-arm", "arm-none-eabi-gcc", "gdb-multiarch"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        scratchFile("stops.ld", stopLinkerScript);
        const bool cpp = fileName.endsWith(QLatin1String(".cpp"));
        elf = buildArmProgram(fileName.section(QLatin1Char('.'), 0, 0), source,
                              flags + QStringList{"-T", scratchPath("stops.ld")}, cpp);
        ASSERT_FALSE(elf.isEmpty());
        ASSERT_TRUE(startQemuGdbStub(qemu, "mps2-an385", port, elf));
    }
    void TearDown() override
    {
        if (qemu.state() != QProcess::NotRunning) {
            qemu.kill();
            qemu.waitForFinished();
        }
    }

    int lineOf(const char *marker) const
    {
        const QStringList lines = QString::fromLatin1(program).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(QLatin1String(marker)))
                return i + 1;
        return 0;
    }

    // Runs to each marked line in one gdb session and records what gdb says there.
    std::vector<StopSnapshot> runStops(const std::vector<std::pair<const char *, QStringList>> &stops,
                                       bool withTypes = false)
    {
        QStringList arguments{"-batch", "-nx", "-ex", QStringLiteral("target remote 127.0.0.1:%1").arg(port)};
        for (size_t s = 0; s < stops.size(); ++s) {
            arguments << "-ex" << QStringLiteral("break %1:%2").arg(sourceName).arg(lineOf(stops[s].first)) << "-ex" << "continue"
                      << "-ex" << QStringLiteral("echo @stop %1\\n").arg(s) << "-ex" << "info frame" << "-ex"
                      << "info registers" << "-ex" << "echo @locals\\n" << "-ex" << "info locals" << "-ex"
                      << "echo @args\\n" << "-ex" << "info args" << "-ex" << "echo @values\\n";
            for (const QString &expression : stops[s].second) {
                arguments << "-ex" << QStringLiteral("output %1").arg(expression) << "-ex" << "echo \\n";
                if (withTypes)
                    arguments << "-ex" << QStringLiteral("whatis %1").arg(expression);
            }
            arguments << "-ex" << QStringLiteral("dump binary memory %1 0 0x2000").arg(scratchPath(QStringLiteral("code%1.bin").arg(s)))
                      << "-ex" << QStringLiteral("dump binary memory %1 0x20000000 0x20001000").arg(scratchPath(QStringLiteral("stack%1.bin").arg(s)));
        }
        const ToolResult r = runTool("gdb-multiarch", arguments << "-ex" << "kill" << elf);
        std::vector<StopSnapshot> result(stops.size());
        int current = -1;
        QString section;
        int valueIndex = 0;
        for (const QString &line : QString::fromUtf8(r.out).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("@stop "))) {
                current = line.mid(6).toInt();
                section = QStringLiteral("registers");
                valueIndex = 0;
                continue;
            }
            if (current < 0)
                continue;
            StopSnapshot &stop = result[size_t(current)];
            if (line.startsWith(QLatin1Char('@'))) {
                section = line.mid(1);
                continue;
            }
            const QRegularExpression frame(QStringLiteral("frame at (0x[0-9a-f]+)"));
            const QRegularExpression reg(QStringLiteral("^(r\\d+|sp|lr|pc)\\s+(0x[0-9a-f]+)"));
            if (section == QLatin1String("registers")) {
                const auto f = frame.match(line);
                if (f.hasMatch() && !stop.cfa)
                    stop.cfa = f.captured(1).toULongLong(nullptr, 16);
                const auto m = reg.match(line);
                if (m.hasMatch()) {
                    const QString name = m.captured(1);
                    const uint32_t number = name == QLatin1String("sp") ? 13 : name == QLatin1String("lr") ? 14
                                            : name == QLatin1String("pc") ? 15 : name.mid(1).toUInt();
                    stop.registers[number] = m.captured(2).toULongLong(nullptr, 16);
                }
            } else if ((section == QLatin1String("locals") || section == QLatin1String("args"))
                       && line.contains(QLatin1String(" = ")) && !line.startsWith(QLatin1Char(' '))) {
                (section == QLatin1String("locals") ? stop.locals : stop.arguments) << line.section(QLatin1String(" = "), 0, 0);
            } else if (section == QLatin1String("values") && withTypes && line.startsWith(QLatin1String("type = "))
                       && valueIndex > 0) {
                stop.gdbTypes[stops[size_t(current)].second[valueIndex - 1]] = line.mid(7);
            } else if (section == QLatin1String("values") && valueIndex < stops[size_t(current)].second.size()) {
                stop.gdbValues[stops[size_t(current)].second[valueIndex++]] = normalisedGdbValue(line);
            }
        }
        for (size_t s = 0; s < stops.size(); ++s) {
            QFile code(scratchPath(QStringLiteral("code%1.bin").arg(s))), stack(scratchPath(QStringLiteral("stack%1.bin").arg(s)));
            if (code.open(QIODevice::ReadOnly))
                result[s].code = code.readAll();
            if (stack.open(QIODevice::ReadOnly))
                result[s].stack = stack.readAll();
        }
        return result;
    }

    QString elf;
    int port = 0;
    QProcess qemu;
    const char *program = "";
    QString sourceName;
};

