// Variables of a program stopped on qemu's MPS2 AN385 board, read by gdb-multiarch and by our
// evaluator from the registers and memory gdb saw at the same stop: locals, arguments, globals,
// members, bit-fields, unions, enumerations and -O2 locals in registers. Reading never writes.
#include "DwarfCompilationUnit.h"
#include "DwarfFile.h"
#include "ElfDwarfFile.h"
#include "OfflineDwarfTypeQueries.h"
#include "ParserException.h"
#include "MemorySnapshotEvaluator.h"
#include "QemuStopSession.h"
#include "VariableListBuilder.h"
#include "QtPrinters.h"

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

// The expressions compared at each stop (dots are members); gdb's texts differ from ours only in
// their conventions: a char is its number followed by the quoted character, a pointer its type
// in parentheses, its address in hexadecimal and the symbol there. Both are normalised to the
// number alone before they are compared. A value gdb cannot know is "<optimized out>" there and
// the evaluator's error here (the snapshot has no entry values).
const char *const firstStop[] = {"a", "p", "c", "sum", "local", "copy.x", "copy.y", "flags.a", "flags.b", "flags.c",
                                 "flags.d", "either.i", "either.f", "colour", "line.to.y", "line.colour", "line.from.x",
                                 "ratio", "letter", "big", "where", "points[2].y", "p.x", "where[0]"};
const char *const secondStop[] = {"n", "t", "u", "ratio"};

// gdb names an enumerator alone; ours follows the name with its number in parentheses.
QString withEnumeratorNumber(const QString &gdbText)
{
    static const std::map<QString, int> colours = {{"Red", 0}, {"Green", 5}, {"Blue", 6}};
    const auto found = colours.find(gdbText);
    return found == colours.end() ? gdbText : QStringLiteral("%1 (%2)").arg(gdbText).arg(found->second);
}

// The evaluator over one stop's snapshot, with the dotted paths the test compares.
class SnapshotVariableEvaluator : public MemorySnapshotEvaluator
{
public:
    SnapshotVariableEvaluator(DwarfFile *file, const StopSnapshot &stop) : MemorySnapshotEvaluator(file)
    {
        restoreStop(*this, stop);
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

class VariablesQemuPeerTest : public QemuStopSession
{
protected:
    void SetUp() override { start(QStringLiteral("stops.c"), stopProgram, {"-g", "-O0"}); }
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
            EXPECT_EQ(evaluator.valueText(entry, path), withEnumeratorNumber(expected.second))
                << expected.first.toStdString();
        }
        RowRecordingBuilder listing;
        for (int kind : {DwarfExpressionEvaluator::Arguments, DwarfExpressionEvaluator::Locals, DwarfExpressionEvaluator::Globals})
            evaluator.listVariables(kind, &listing);
        for (const auto &expected : stop.gdbValues) {
            // The listing shows pointers by value; what they point to is reached by expression only.
            const bool throughPointer = expected.first == QLatin1String("p.x") || expected.first == QLatin1String("where[0]");
            if (expected.second != QLatin1String("no entry values") && !throughPointer) {
                EXPECT_EQ(listing.rows[expected.first], withEnumeratorNumber(expected.second))
                    << "listed " << expected.first.toStdString();
            }
        }
        EXPECT_EQ(evaluator.writes, 0);
    }
}

} // namespace
