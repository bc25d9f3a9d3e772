// Variables of a program stopped on qemu's MPS2 AN385 board, read by gdb-multiarch and by our
// evaluator from the registers and memory gdb saw at the same stop: locals, arguments, globals,
// members, bit-fields, unions, enumerations and -O2 locals in registers. Reading never writes.
#include "DebuggerTestPrograms.h"
#include "FreePort.h"
#include "DwarfCompilationUnit.h"
#include "DwarfFile.h"
#include "ElfDwarfFile.h"
#include "OfflineDwarfTypeQueries.h"
#include "ParserException.h"
#include "MemorySnapshotEvaluator.h"
#include "VariableListBuilder.h"
#include "QtPrinters.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <map>

namespace {

const char *const stopProgram = R"(struct Point { int x; short y; };
struct Flags { unsigned a : 3; unsigned b : 5; signed c : 4; int d; };
union Either { int i; float f; };
enum Colour { Red, Green = 5, Blue };
struct Line { struct Point from, to; enum Colour colour; };
struct Point points[3] = {{1, 2}, {3, 4}, {5, -6}};
struct Flags flags = {5, 17, -3, 99};
union Either either = {.f = 1.5f};
enum Colour colour = Blue;
struct Line line = {{7, 8}, {9, 10}, Green};
int *where = &points[1].x;
double ratio = 0.25;
char letter = 'Q';
unsigned long long big = 0x123456789abcdefULL;
volatile int sink;
__attribute__((noinline)) int probe(int a, struct Point *p, char c)
{
    int sum = a + p->x;
    short local = -12;
    struct Point copy = *p;
    sum += copy.y + local + c;
    sink = sum; /* first stop */
    return sum;
}
__attribute__((noinline, optimize("O2"))) int fold(int n)
{
    int t = n * 3;
    int u = t ^ 0x55;
    sink = u; /* second stop */
    return t + u;
}
void Reset_Handler(void) { for (;;) sink = fold(probe(3, &points[2], 'z')); }
__attribute__((section(".vectors"), used)) const void *vectors[2] = {(void *)0x20001000, (void *)Reset_Handler};
)";

const char *const stopLinkerScript = R"(
MEMORY { CODE (rwx) : ORIGIN = 0, LENGTH = 0x40000 }
SECTIONS {
  .text : { KEEP(*(.vectors)) *(.text*) *(.rodata*) } > CODE
  .data : { *(.data*) } > CODE
  .bss : { *(.bss*) *(COMMON) } > CODE
}
)";

// The expressions compared at each stop (dots are members); gdb's texts differ from ours only in
// their conventions: a char is its number followed by the quoted character, a pointer its type
// in parentheses, its address in hexadecimal and the symbol there. Both are normalised to the
// number alone before they are compared. A value gdb cannot know is "<optimized out>" there and
// the evaluator's error here (the snapshot has no entry values).
const char *const firstStop[] = {"a", "p", "c", "sum", "local", "copy.x", "copy.y", "flags.a", "flags.b", "flags.c",
                                 "flags.d", "either.i", "either.f", "colour", "line.to.y", "line.colour", "line.from.x",
                                 "ratio", "letter", "big", "where", "points[2].y", "p.x", "where[0]"};
const char *const secondStop[] = {"n", "t", "u", "ratio"};

QString normalisedGdbValue(QString text)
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
    void addValue(const QString &, const QString &expression, const ExpressionValue &value, const QString &,
                  const QString &) override
    {
        rows[expression] = value.toString();
    }
    std::map<QString, QString> rows;
};

// The evaluator over one stop's snapshot, with the dotted paths the test compares.
class SnapshotVariableEvaluator : public MemorySnapshotEvaluator
{
public:
    SnapshotVariableEvaluator(DwarfFile *file, const StopSnapshot &stop) : MemorySnapshotEvaluator(file)
    {
        regions = {{0, stop.code}, {0x20000000, stop.stack}};
        registers = stop.registers;
        cfa = stop.cfa;
    }

    // The value of a dotted path from a variable entry.
    QString valueText(DwarfDebuggingInformationEntry *entry, const QStringList &members)
    try {
        std::shared_ptr<VarInfo> object = variableInfo(entry);
        ExpressionValue value{MarkerReference(object)};
        for (const QString &name : members) {
            const bool subscript = name.startsWith(QLatin1Char('['));
            value = subscript ? index(value.markerObject(), name.mid(1).chopped(1).toInt())
                              : member(value.markerObject(), name);
        }
        return valueOf(value.markerObject()).toString();
    } catch (const ParserException &error) {
        return error.text();
    }
};

class VariablesQemuPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *tool : {"qemu-system-arm", "arm-none-eabi-gcc", "gdb-multiarch"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        scratchFile("stops.ld", stopLinkerScript);
        elf = buildArmProgram("stops", stopProgram, {"-g", "-O0", "-T", scratchPath("stops.ld")});
        ASSERT_FALSE(elf.isEmpty());
        port = freeLocalPort();
        qemu.start("qemu-system-arm", {"-M", "mps2-an385", "-S", "-gdb", QStringLiteral("tcp:127.0.0.1:%1").arg(port),
                                       "-nographic", "-monitor", "none", "-serial", "none", "-kernel", elf});
        ASSERT_TRUE(qemu.waitForStarted());
    }
    void TearDown() override
    {
        if (qemu.state() != QProcess::NotRunning) {
            qemu.kill();
            qemu.waitForFinished();
        }
    }

    static int lineOf(const char *marker)
    {
        const QStringList lines = QString::fromLatin1(stopProgram).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(QLatin1String(marker)))
                return i + 1;
        return 0;
    }

    // Runs to each marked line in one gdb session and records what gdb says there.
    std::vector<StopSnapshot> runStops(const std::vector<std::pair<const char *, QStringList>> &stops)
    {
        QStringList arguments{"-batch", "-nx", "-ex", QStringLiteral("target remote 127.0.0.1:%1").arg(port)};
        for (size_t s = 0; s < stops.size(); ++s) {
            arguments << "-ex" << QStringLiteral("break stops.c:%1").arg(lineOf(stops[s].first)) << "-ex" << "continue"
                      << "-ex" << QStringLiteral("echo @stop %1\\n").arg(s) << "-ex" << "info frame" << "-ex"
                      << "info registers" << "-ex" << "echo @locals\\n" << "-ex" << "info locals" << "-ex"
                      << "echo @args\\n" << "-ex" << "info args" << "-ex" << "echo @values\\n";
            for (const QString &expression : stops[s].second)
                arguments << "-ex" << QStringLiteral("output %1").arg(expression) << "-ex" << "echo \\n";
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
};

// Formal parameters and variables of the function around the stop, in declaration order.
void scopeEntries(DwarfDebuggingInformationEntry *function, std::map<QString, DwarfDebuggingInformationEntry *> &named,
                  QStringList &locals, QStringList &arguments)
{
    for (DwarfDebuggingInformationEntry *e = function ? function->firstChild : nullptr; e; e = e->nextSibling) {
        if (e->tag == 0x05)
            arguments << e->name();
        else if (e->tag == 0x34)
            locals << e->name();
        else
            continue;
        named[e->name()] = e;
    }
}

TEST_F(VariablesQemuPeerTest, ValuesAtTwoStopsBesideGdb)
{
    QStringList first, second;
    for (const char *e : firstStop)
        first << e;
    for (const char *e : secondStop)
        second << e;
    const std::vector<StopSnapshot> stops = runStops({{"first stop", first}, {"second stop", second}});
    ElfDwarfFile file{Path(elf)};
    file.open(true, 0, false, false, false, 0);
    ASSERT_TRUE(file.dwarf);
    std::map<QString, DwarfDebuggingInformationEntry *> globals = globalVariablesByName(file.dwarf.get());
    for (size_t s = 0; s < stops.size(); ++s) {
        const StopSnapshot &stop = stops[s];
        ASSERT_FALSE(stop.registers.empty()) << "stop " << s;
        ASSERT_EQ(stop.code.size(), 0x2000) << "stop " << s;
        SnapshotVariableEvaluator evaluator(file.dwarf.get(), stop);
        std::map<QString, DwarfDebuggingInformationEntry *> named = globals;
        QStringList locals, arguments;
        scopeEntries(file.dwarf->entryAtAddress(stop.registers.at(15)), named, locals, arguments);
        EXPECT_EQ(locals, stop.locals) << "stop " << s;
        EXPECT_EQ(arguments, stop.arguments) << "stop " << s;
        for (const auto &expected : stop.gdbValues) {
            QStringList path = QString(expected.first).replace(QLatin1Char('['), QLatin1String(".[")).split(QLatin1Char('.'));
            DwarfDebuggingInformationEntry *entry = named[path.takeFirst()];
            ASSERT_NE(entry, nullptr) << expected.first.toStdString();
            EXPECT_EQ(evaluator.valueText(entry, path), expected.second) << expected.first.toStdString();
        }
        RowRecordingBuilder listing;
        for (int kind : {DwarfDisplayEvaluator::Arguments, DwarfDisplayEvaluator::Locals, DwarfDisplayEvaluator::Globals})
            evaluator.listVariables(kind, &listing);
        for (const auto &expected : stop.gdbValues) {
            // The listing shows pointers by value; what they point to is reached by expression only.
            const bool throughPointer = expected.first == QLatin1String("p.x") || expected.first == QLatin1String("where[0]");
            if (expected.second != QLatin1String("no entry values") && !throughPointer) {
                EXPECT_EQ(listing.rows[expected.first], expected.second) << "listed " << expected.first.toStdString();
            }
        }
        EXPECT_EQ(evaluator.writes, 0);
    }
}

} // namespace
