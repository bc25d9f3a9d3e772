// The debugger's listings of a C++ program stopped on qemu, beside gdb-multiarch at the same stop:
// locals of nested blocks, arguments, globals with qualified and file-static names, and typed-in
// expressions, all read from the registers and memory gdb dumped there.
#include "ElfDwarfFile.h"
#include "ElfDwarfFiles.h"
#include "ElfFile.h"
#include "ElfSymbol.h"
#include "MemorySnapshotDebugger.h"
#include "ParserException.h"
#include "QemuStopSession.h"
#include "VariableListBuilder.h"

#include <set>

namespace {

const char *const listingProgram = R"(namespace config { int count = 4; }
int count = 1;
static int hidden = 6;
struct Box { int w, h; int area(int scale); };
int total = 0;
volatile int sink;
int Box::area(int scale)
{
    int i = w * scale;
    {
        int i = h * scale;
        sink = i; /* inner stop */
    }
    return i * h;
}
__attribute__((noinline)) int run(int n, Box *b)
{
    int r = b->area(n) + hidden + config::count + count;
    total = r;
    return r;
}
__attribute__((noinline, optimize("O2"))) int fold(int n)
{
    int t = n * 3;
    int u = t ^ 0x55;
    sink = u; /* register stop */
    return t + u;
}
extern "C" void Reset_Handler(void) { Box b{2, 3}; for (;;) sink = fold(run(2, &b)); }
__attribute__((section(".vectors"), used)) const void *vectors[2] = {(void *)0x20001000, (void *)Reset_Handler};
)";

const char *const stopExpressions[] = {"i", "scale", "w", "this->h", "config::count", "hidden", "total", "h * i"};
const char *const registerStopExpressions[] = {"n", "t", "u", "t + u"};

// Every row by expression, and the top-level names (a member's expression differs from its name) in order.
class ListedRows : public VariableListBuilder
{
public:
    void *addValue(const QString &name, const QString &expression, const ExpressionValue &value, const QString &,
                  const QString &) override
    {
        rows[expression] = value.toString();
        if (name == expression)
            names << name;
        return nullptr;
    }
    std::map<QString, QString> rows;
    QStringList names;
};

// The variables "info variables" lists for the program's own source.
std::set<QString> gdbVariableNames(const QString &elf)
{
    const ToolResult r = runTool("gdb-multiarch", {"-batch", "-nx", "-ex", "info variables", elf});
    static const QRegularExpression declaration(QStringLiteral("^\\d+:\\s.*?([A-Za-z_][\\w:]*)(\\[[^\\]]*\\])*;$"));
    std::set<QString> names;
    for (const QString &line : QString::fromUtf8(r.out).section(QStringLiteral("Non-debugging symbols:"), 0, 0).split('\n')) {
        const auto m = declaration.match(line);
        if (m.hasMatch())
            names.insert(m.captured(1));
    }
    return names;
}

class ListingQemuPeerTest : public QemuStopSession
{
protected:
    void SetUp() override { start(QStringLiteral("listing.cpp"), listingProgram, {"-g", "-O0"}); }

    // Runs to the marked line, recording gdb's values of the expressions, and stops the debugger
    // there over the registers and memory gdb dumped.
    template <size_t N> void stopAt(const char *marker, const char *const (&expressions)[N])
    {
        QStringList texts;
        for (const char *e : expressions)
            texts << e;
        const std::vector<StopSnapshot> stops = runStops({{marker, texts}});
        ASSERT_EQ(stops.size(), 1u);
        stop = stops[0];
        ASSERT_FALSE(stop.registers.empty());
        debugger.loadProgramFile(Path(elf), 0);
        ASSERT_NE(debugger.firstProgramFile(), nullptr);
        debugger.snapshot.regions = {{0, stop.code}, {0x20000000, stop.stack}};
        debugger.frame.registers = stop.registers;
        debugger.frame.cfa = stop.cfa;
    }

    ElfDwarfFiles files;
    MemorySnapshotDebugger debugger{&files};
    StopSnapshot stop;
};

// Intended differences from gdb, listed here as the comparisons apply them:
//   gdb                                          ours
//   info locals: block variables only            locals also hold the parameters, "this" among them
//   info args: "this" is an argument             "this" is artificial, so no argument
//   a repeated local name shown twice            the outer one numbered: "i", then "i#1"
//   info variables sorted by name                the order of the debug information
TEST_F(ListingQemuPeerTest, ListingsAndExpressionsBesideGdb)
{
    stopAt("inner stop", stopExpressions);
    if (HasFatalFailure() || IsSkipped())
        return;

    ListedRows locals, arguments, globals;
    debugger.listLocals(&debugger.frame, &locals);
    debugger.listArguments(&debugger.frame, &arguments);
    debugger.listGlobals(&debugger.frame, &globals);
    EXPECT_EQ(locals.names, (QStringList{"i", "this", "scale", "i#1"}));
    QStringList blockLocals;
    for (const QString &name : locals.names)
        if (!arguments.names.contains(name) && name != QLatin1String("this"))
            blockLocals << name.section(QLatin1Char('#'), 0, 0);
    EXPECT_EQ(blockLocals, stop.locals);
    QStringList peerArguments = stop.arguments;
    EXPECT_TRUE(peerArguments.removeOne(QStringLiteral("this")));
    EXPECT_EQ(arguments.names, peerArguments);
    const std::set<QString> peerGlobals = gdbVariableNames(elf);
    EXPECT_TRUE(peerGlobals.count(QStringLiteral("config::count")));
    // A global listed by its qualified name leaves the plain name of another unnumbered.
    EXPECT_TRUE(peerGlobals.count(QStringLiteral("count")));
    // The vector table lies at address 0, where the linker also leaves what it dropped.
    EXPECT_TRUE(peerGlobals.count(QStringLiteral("vectors")));
    EXPECT_EQ(std::set<QString>(globals.names.begin(), globals.names.end()), peerGlobals);

    const EvaluationContext scope{QString(), &debugger.frame, Path(), 0};
    for (const auto &[expression, value] : stop.gdbValues) {
        SCOPED_TRACE(expression.toStdString());
        ListedRows rows;
        ASSERT_TRUE(debugger.listExpression(scope, expression, expression, &rows));
        // A bare member name is listed as the member of "this" it stands for.
        const QString listed = rows.rows.count(expression) ? expression : QLatin1String("this->") + expression;
        EXPECT_EQ(rows.rows[listed], value);
        ExpressionValue evaluated;
        ASSERT_TRUE(debugger.evaluateExpressionValue(scope, expression, evaluated));
        EXPECT_EQ(evaluated.toString(), value);
        for (const ListedRows *listing : {&locals, &arguments, &globals})
            if (listing->rows.count(expression)) {
                EXPECT_EQ(listing->rows.at(expression), value);
            }
    }
    // The outer i is w * scale.
    EXPECT_EQ(locals.rows["i#1"], QString::number(stop.gdbValues.at("w").toInt() * stop.gdbValues.at("scale").toInt()));
    ListedRows nothing;
    EXPECT_FALSE(debugger.listExpression(scope, QStringLiteral("empty"), QString(), &nothing));
    EXPECT_TRUE(nothing.rows.empty());
    EXPECT_EQ(debugger.snapshot.writes, 0);
    EXPECT_EQ(debugger.registerWrites, 0);

    // A global the target cannot read shows the read error, and the listing goes on.
    const ElfSymbol *total = debugger.firstProgramFile()->elf->findSymbol(QStringLiteral("total"));
    ASSERT_NE(total, nullptr);
    ASSERT_LT(total->address(), uint64_t(stop.code.size()));
    debugger.snapshot.regions[0].second.truncate(int(total->address()));
    ListedRows partly;
    debugger.listGlobals(&debugger.frame, &partly);
    EXPECT_EQ(partly.rows["total"], QStringLiteral("Memory read failure"));
    EXPECT_EQ(partly.rows["config::count"], stop.gdbValues.at("config::count"));
    EXPECT_EQ(std::set<QString>(partly.names.begin(), partly.names.end()), peerGlobals);

    // An assignment through an expression lands in the target and reads back.
    debugger.assignExpressionValue(scope, QStringLiteral("this->h"), ExpressionValue::makeSigned(-77, 4));
    ExpressionValue readBack;
    ASSERT_TRUE(debugger.evaluateExpressionValue(scope, QStringLiteral("h"), readBack));
    EXPECT_EQ(readBack.toString(), QStringLiteral("-77"));
    EXPECT_EQ(debugger.snapshot.writes, 1);
}

// At -O2 the locals live in registers; a value only the caller's frame holds is "<optimized out>"
// to gdb and to us, whose captured stop has no caller.
TEST_F(ListingQemuPeerTest, RegisterLocalsBesideGdb)
{
    stopAt("register stop", registerStopExpressions);
    if (HasFatalFailure() || IsSkipped())
        return;
    ListedRows locals, arguments;
    debugger.listLocals(&debugger.frame, &locals);
    debugger.listArguments(&debugger.frame, &arguments);
    EXPECT_EQ(arguments.names, stop.arguments);
    QStringList blockLocals = locals.names;
    for (const QString &argument : arguments.names)
        blockLocals.removeOne(argument);
    EXPECT_EQ(blockLocals, stop.locals);
    const EvaluationContext scope{QString(), &debugger.frame, Path(), 0};
    int inRegisters = 0;
    for (const auto &[expression, value] : stop.gdbValues) {
        SCOPED_TRACE(expression.toStdString());
        const QString expected = value == QLatin1String("no entry values") ? QStringLiteral("<optimized out>") : value;
        QString ours;
        try {
            ListedRows rows;
            ASSERT_TRUE(debugger.listExpression(scope, expression, expression, &rows));
            ours = rows.rows[expression];
        } catch (const ParserException &error) {
            ours = error.text();
        }
        EXPECT_EQ(ours, expected);
        if (locals.rows.count(expression)) {
            EXPECT_EQ(locals.rows.at(expression), expected);
            inRegisters += expected == value;
        }
    }
    EXPECT_GE(inRegisters, 2);
    EXPECT_EQ(debugger.snapshot.writes + debugger.registerWrites, 0);
}

} // namespace
