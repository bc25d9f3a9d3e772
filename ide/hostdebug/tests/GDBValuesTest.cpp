// Frames, locals, watch values and assignments of the GDB session against the real GDB: for the
// same stop, what our rows say equals what `gdb --interpreter=mi2` answers for the same commands.
#include "HostProgramFixture.h"
#include "VariableListBuilder.h"

#include <QtPrinters.h>

#include <base/core/ProductInformation.h>
#include <base/link/ExpressionValue.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>

namespace {

// Both markers see the same caller data. At @scale the addition in main has not happened, so count
// is still 42 in frame 1, and at @stop the call itself is still to come. where points at
// values[1], which lets a test derive the address of the array from the pointer.
const QByteArray shapes = R"(#include <stdbool.h>
struct point { int x; int y; };
typedef bool flag;

static int scale(int factor, struct point *p)
{
    return factor * p->x; // @scale
}

int main(void)
{
    int count = 42;
    char letter = 'a';
    unsigned char byte = 200;
    bool ready = false;
    flag set = true;
    double ratio = 2.5;
    const char *text = "hello";
    struct point origin = {3, -4};
    int values[3] = {7, 8, 9};
    int *where = &values[1];
    count += scale(2, &origin); // @stop
    return count + letter + byte + ready + set + (int)ratio + text[0] + values[0] + *where;
}
)";

// One member per access section, one base class and a map whose keys differ from its values, so
// that a swapped key and value or a lost section shows up in the rows.
const QByteArray classes = R"(#include <map>
class Base {
public:
    int id = 1;
protected:
    int guard = 2;
};
class Derived : public Base {
public:
    double weight = 1.5;
private:
    int secret = 9;
};
int main()
{
    Derived d;
    std::map<int, int> table{{1, 10}, {2, 20}, {3, 30}};
    int sum = d.id + int(table.size()); // @stop
    return sum;
}
)";

// One row per value: "name|expression|kind|value|address", groups as "{name" ... "}".
class RowPrinter : public VariableListBuilder
{
public:
    // The unnamed string parameter is dropped, so no row checks it. The null result means that no
    // row can be referred to later.
    void *addValue(const QString &name, const QString &expression, const ExpressionValue &value, const QString &,
                  const QString &address) override
    {
        // A string is taken as its raw text, while the other kinds go through decimal formatting.
        const QString text = value.kind() == ExpressionValue::String ? value.text() : value.toString(10);
        // The kind is written as its enum number, so the literal rows in the tests depend on the
        // numbering: 0 for a bool, 1 for a signed integer, 5 for a floating value. An empty
        // address still leaves its separator, as in "x|origin.x|1|3|".
        rows << QStringList{name, expression, QString::number(value.kind()), text, address}.join(QLatin1Char('|'));
        return nullptr;
    }
    // Only the name is kept. Members follow as rows of their own until the matching "}", so
    // nesting is checked through the order of the rows.
    int beginStruct(const QString &name, const QString &, const ExpressionValue &, const QString &, const QString &,
                    uint32_t) override
    {
        rows << QLatin1Char('{') + name;
        return 0;
    }
    void endStruct(int) override { rows << QStringLiteral("}"); }
    // Unlike a structure, an array keeps its address and its size in bytes: three 4-byte ints give
    // "[values|address|12".
    int beginArray(const QString &name, const QString &, const ExpressionValue &, const QString &,
                   const QString &address, uint64_t size) override
    {
        rows << QStringLiteral("[%1|%2|%3").arg(name, address).arg(size);
        return 0;
    }
    void endArray(int) override { rows << QStringLiteral("]"); }
    // Counted apart from the rows, so that a test can tell a listing that never began from one
    // that began and stayed empty.
    void begin(const void *) override { ++begins; }

    // The row of that name, or empty.
    QString row(const QString &name) const
    {
        // The first match wins. Group rows keep their bracket as part of the name, so "origin"
        // does not find "{origin"; the tests look those up by their position in rows instead.
        for (const QString &line : rows)
            if (line.section(QLatin1Char('|'), 0, 0) == name)
                return line;
        return QString();
    }
    QStringList rows;
    int begins = 0;
};

// Each test builds one program and stops it twice at the same marked line, once in the session
// held here and once in a plain GDB driven by peerRecords. The two are separate processes, so they
// are compared by what they report for that stop.
class GDBValuesTest : public HostProgramFixture
{
protected:
    // Addresses of a 64-bit host program, as the host window shows them.
    void SetUp() override
    {
        HostProgramFixture::SetUp();
        // The old width has to be read before it is replaced. This also runs when the base set-up
        // skipped the test, because googletest still calls TearDown then and TearDown restores
        // whatever digits holds.
        digits = addressDigits();
        setAddressDigits(16);
    }
    void TearDown() override
    {
        // Reached after a failed ASSERT too, so a test that returns early does not leave its debug
        // session open.
        debugger.endDebugSession();
        setAddressDigits(digits);
    }

    // Runs the program to the marked line of its source.
    void stopAt(const QString &program, const QString &source, const char *marker, bool prettyPrinting = false)
    {
        // Options are complete before startSession receives them, and the breakpoint is set before
        // the program starts, since otherwise the program could run past the marker. The ASSERT
        // macros need a function returning void, so a failed stop is reported through googletest
        // and not by a result.
        GDBSessionOptions start = options(program);
        start.prettyPrinting = prettyPrinting;
        debugger.startSession(start, false);
        ASSERT_NE(debugger.setSourceBreakpoint(QString(), Path(path(source)), lineOf(source, marker), 0, false, false,
                                               QString()),
                  nullptr);
        debugger.startDebugging(QString(), false);
        ASSERT_TRUE(debugger.waitStopped());
    }
    QString breakAt(const QString &source, const char *marker) const
    {
        return QStringLiteral("-break-insert --source \"%1\" --line %2").arg(path(source)).arg(lineOf(source, marker));
    }
    EvaluationContext innermost() const
    {
        // Valid only for the current stop, because it holds a pointer to the innermost frame of
        // that stop.
        EvaluationContext scope;
        scope.frame = debugger.frame(0);
        return scope;
    }

    RecordingDebugger debugger;
    int digits = 8;
};

TEST_F(GDBValuesTest, FramesArgumentsAndLocalsMatchGdb)
{
    const QString program = build(QStringLiteral("shapes.c"), shapes, {QStringLiteral("-O0")});
    ASSERT_FALSE(program.isEmpty());
    stopAt(program, QStringLiteral("shapes.c"), "@scale");
    // The order of the commands matters: frame 1 is selected just before the locals are listed, so
    // the peer answers with the locals of main and not those of scale. The arguments come for all
    // frames at once.
    const QStringList peer =
        peerRecords(program, {breakAt(QStringLiteral("shapes.c"), "@scale"), QStringLiteral("-exec-run"),
                              QStringLiteral("-stack-list-frames"), QStringLiteral("-stack-list-arguments --all-values"),
                              QStringLiteral("-stack-select-frame 1"), QStringLiteral("-stack-list-locals --all-values")});

    // The frames and each frame's arguments are GDB's.
    const auto stack = record(peer, QStringLiteral("^done"), 0, QStringLiteral("stack"));
    ASSERT_TRUE(stack);
    const QList<GDBMIResult *> peerFrames = stack->findAll(QStringLiteral("stack.frame"));
    // Asserted, not just expected, because the loop below indexes the peer's list with our frame
    // numbers.
    ASSERT_EQ(debugger.frameCount(), peerFrames.size());
    const auto arguments = record(peer, QStringLiteral("^done"), 0, QStringLiteral("stack-args"));
    ASSERT_TRUE(arguments);
    const QList<GDBMIResult *> peerArguments = arguments->findAll(QStringLiteral("stack-args.frame"));
    for (int i = 0; i < debugger.frameCount(); ++i) {
        auto *frame = static_cast<GDBFrame *>(debugger.frame(i));
        EXPECT_EQ(frame->functionName(), peerFrames[i]->string(QStringLiteral("func")));
        EXPECT_EQ(QString::number(frame->line()), peerFrames[i]->string(QStringLiteral("line")));
        // GDB writes the address as hexadecimal text with a 0x prefix, which Qt accepts when the
        // base is 16.
        EXPECT_EQ(frame->address(), peerFrames[i]->string(QStringLiteral("addr")).toULongLong(nullptr, 16));
        RowPrinter listed;
        debugger.listArguments(frame, &listed);
        QStringList expected;
        // Arguments are expected as String rows holding GDB's own text, even for an int such as
        // factor with value 2. main takes none, so for frame 1 both lists must be empty.
        for (GDBMIResult *argument : peerArguments[i]->findAll(QStringLiteral("args.*")))
            expected << QStringList{argument->string(QStringLiteral("name")), argument->string(QStringLiteral("name")),
                                    QString::number(ExpressionValue::String), argument->string(QStringLiteral("value")),
                                    QString()}
                            .join(QLatin1Char('|'));
        EXPECT_EQ(listed.rows, expected) << i;
    }

    // The caller's locals, typed by their type names; each value is GDB's.
    RowPrinter locals;
    debugger.listLocals(debugger.frame(1), &locals);
    const auto peerLocals = record(peer, QStringLiteral("^done"), 0, QStringLiteral("locals"));
    ASSERT_TRUE(peerLocals);
    // Gives an empty string for a name GDB did not list, so a missing local fails the comparison
    // that uses it.
    const auto peerValue = [&](const char *name) {
        for (GDBMIResult *local : peerLocals->findAll(QStringLiteral("locals.*")))
            if (local->string(QStringLiteral("name")) == QLatin1String(name))
                return local->string(QStringLiteral("value"));
        return QString();
    };
    const QString whereText = peerValue("where");
    const QString textValue = peerValue("text");
    // GDB may put more text after a pointer, as in an address followed by "hello" in quotes; the
    // first word is the address alone.
    const uint64_t whereAddress = whereText.section(QLatin1Char(' '), 0, 0).toULongLong(nullptr, 16);
    const uint64_t textAddress = textValue.section(QLatin1Char(' '), 0, 0).toULongLong(nullptr, 16);
    // Expected columns after the name, cut out of GDB's text. A char arrives as 97 'a', of which
    // only the number is kept, and the text is what stands between the quotes. Only the two
    // pointers carry an address, and where also shows that address as a decimal value.
    const struct {
        const char *name;
        int kind;
        QString value;
        QString address;
    } scalars[] = {
        {"count", ExpressionValue::Signed, peerValue("count"), QString()},
        {"letter", ExpressionValue::Signed, peerValue("letter").section(QLatin1Char(' '), 0, 0), QString()},
        {"byte", ExpressionValue::Unsigned, peerValue("byte").section(QLatin1Char(' '), 0, 0), QString()},
        {"ratio", ExpressionValue::Floating, peerValue("ratio"), QString()},
        {"text", ExpressionValue::String, textValue.section(QLatin1Char('"'), 1, 1),
         GDBHostDebugger::formatAddress(textAddress)},
        {"where", ExpressionValue::Unsigned, QString::number(whereAddress), GDBHostDebugger::formatAddress(whereAddress)},
    };
    for (const auto &c : scalars)
        EXPECT_EQ(locals.row(QLatin1String(c.name)),
                  QStringList({c.name, c.name, QString::number(c.kind), c.value, c.address}).join(QLatin1Char('|')))
            << c.name;
    // Checks GDB's own wording first, so the literal rows below rest on what the peer really
    // printed.
    EXPECT_EQ(peerValue("ready"), QStringLiteral("false"));
    EXPECT_EQ(peerValue("set"), QStringLiteral("true"));
    EXPECT_EQ(locals.row(QStringLiteral("ready")), QStringLiteral("ready|ready|0|false|"));
    EXPECT_EQ(locals.row(QStringLiteral("set")), QStringLiteral("set|set|0|true|")) << "a typedef of bool is probed";
    // Starting values that no successful lookup should leave behind. The lookup works only because
    // listing the locals above had to resolve flag for the variable set.
    int kind = -1, size = -1, position = 0;
    EXPECT_TRUE(debugger.types().find(QStringLiteral("flag"), kind, size, position));
    EXPECT_EQ(kind, int(ExpressionValue::Bool));

    // A structure lists its members, an array its elements under its address and size.
    EXPECT_EQ(peerValue("origin"), QStringLiteral("{x = 3, y = -4}"));
    EXPECT_EQ(peerValue("values"), QStringLiteral("{7, 8, 9}"));
    // where is &values[1] and an int has 4 bytes, so the array begins 4 bytes lower.
    const QString arrayAddress = GDBHostDebugger::formatAddress(whereAddress - 4);
    // indexOf gives -1 when the row is missing, hence the assertion before the position is used.
    // The four rows taken from there must be adjacent: opening, x, y, closing.
    const int origin = int(locals.rows.indexOf(QStringLiteral("{origin")));
    ASSERT_GE(origin, 0);
    EXPECT_EQ(locals.rows.mid(origin, 4),
              QStringList({"{origin", "x|origin.x|1|3|", "y|origin.y|1|-4|", "}"}));
    const int values = int(locals.rows.indexOf(QStringLiteral("[values|%1|12").arg(arrayAddress)));
    ASSERT_GE(values, 0) << locals.rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(locals.rows.mid(values + 1, 4),
              QStringList({"[0]|values[0]|1|7|", "[1]|values[1]|1|8|", "[2]|values[2]|1|9|", "]"}));

    // A frame change forgets the probed types that may mean another thing there.
    debugger.selectFrame(debugger.frame(0));
    // The same lookup succeeded above, so a miss here can only come from the frame change.
    EXPECT_FALSE(debugger.types().find(QStringLiteral("flag"), kind, size, position));
    EXPECT_TRUE(debugger.types().find(QStringLiteral("int"), kind, size, position)) << "built-in names are kept";

    // A frame's arguments are its own list, not among its locals.
    RowPrinter calleeLocals;
    // scale has two arguments and no locals, so any row here would be an argument in the wrong
    // list.
    debugger.listLocals(debugger.frame(0), &calleeLocals);
    EXPECT_EQ(calleeLocals.rows, QStringList()) << calleeLocals.rows.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GDBValuesTest, InlinedFramesOfAnOptimisedProgramAreGdbs)
{
    // The volatile store keeps a line to stop at once the call is inlined, and argc keeps the
    // result from being computed at compile time. Without program arguments, twice(2) gives 4 and
    // main returns 0.
    const QByteArray inlined = R"(volatile int sink;
static inline int twice(int n)
{
    sink = n; // @inner
    return 2 * n;
}
int main(int argc, char **argv)
{
    (void)argv;
    return twice(argc + 1) - 4;
}
)";
    const QString program = build(QStringLiteral("inlined.c"), inlined, {QStringLiteral("-O2")});
    ASSERT_FALSE(program.isEmpty());
    stopAt(program, QStringLiteral("inlined.c"), "@inner");
    const QStringList peer = peerRecords(program, {breakAt(QStringLiteral("inlined.c"), "@inner"), QStringLiteral("-exec-run"),
                                                   QStringLiteral("-stack-list-frames")});
    const auto stack = record(peer, QStringLiteral("^done"), 0, QStringLiteral("stack"));
    ASSERT_TRUE(stack);
    const QList<GDBMIResult *> peerFrames = stack->findAll(QStringLiteral("stack.frame"));
    // Without this lower bound, two debuggers that both showed a single frame would agree and the
    // test would prove nothing.
    ASSERT_GE(peerFrames.size(), 2) << "the inlined call is a frame of its own";
    ASSERT_EQ(debugger.frameCount(), peerFrames.size());
    for (int i = 0; i < peerFrames.size(); ++i) {
        auto *frame = static_cast<GDBFrame *>(debugger.frame(i));
        EXPECT_EQ(frame->functionName(), peerFrames[i]->string(QStringLiteral("func"))) << i;
        EXPECT_EQ(QString::number(frame->line()), peerFrames[i]->string(QStringLiteral("line"))) << i;
        EXPECT_EQ(frame->fileName(), peerFrames[i]->string(QStringLiteral("fullname"))) << i;
    }
    // Agreement with the peer does not say which function is on top, so the inlined one is named
    // here.
    EXPECT_EQ(static_cast<GDBFrame *>(debugger.frame(0))->functionName(), QStringLiteral("twice"));
}

TEST_F(GDBValuesTest, ChoosingAThreadShowsItsFramesAsGdbDoes)
{
    // The worker waits a moment past the barrier, so that the main thread stands in
    // pthread_join, with the same frames, in both runs when the worker stops.
    const QByteArray threads = R"(#include <pthread.h>
#include <unistd.h>
static pthread_barrier_t both;
static void *worker(void *argument)
{
    pthread_barrier_wait(&both);
    usleep(200000);
    return argument; // @worker
}
int main(void)
{
    pthread_t thread;
    pthread_barrier_init(&both, 0, 2);
    pthread_create(&thread, 0, worker, 0);
    pthread_barrier_wait(&both);
    pthread_join(thread, 0);
    return 0;
}
)";
    const QString program = build(QStringLiteral("threads.c"), threads, {QStringLiteral("-O0")});
    ASSERT_FALSE(program.isEmpty());
    stopAt(program, QStringLiteral("threads.c"), "@worker");
    ASSERT_EQ(debugger.threadCount(), 2);
    EXPECT_EQ(static_cast<GDBFrame *>(debugger.frame(0))->functionName(), QStringLiteral("worker"));
    // The breakpoint leaves the worker selected in the peer as well, so thread 1 must be chosen
    // before its frames are listed.
    const QStringList peer = peerRecords(program, {breakAt(QStringLiteral("threads.c"), "@worker"), QStringLiteral("-exec-run"),
                                                   QStringLiteral("-thread-select 1"), QStringLiteral("-stack-list-frames")});
    const auto stack = record(peer, QStringLiteral("^done"), 0, QStringLiteral("stack"));
    ASSERT_TRUE(stack);
    GDBThread *first = debugger.threadAt(0);
    // Ties our index 0 to GDB's thread 1; otherwise the two lists could belong to different
    // threads.
    ASSERT_EQ(first->id(), QStringLiteral("1"));
    // From here on frameCount and frame answer for the main thread, not for the worker that hit
    // the breakpoint.
    debugger.setCurrentThread(first);
    const QList<GDBMIResult *> peerFrames = stack->findAll(QStringLiteral("stack.frame"));
    ASSERT_EQ(debugger.frameCount(), peerFrames.size());
    for (int i = 0; i < peerFrames.size(); ++i)
        EXPECT_EQ(static_cast<GDBFrame *>(debugger.frame(i))->functionName(), peerFrames[i]->string(QStringLiteral("func")))
            << i;
    // GDB ends a backtrace at main by default, so main is the outermost frame, below those of
    // pthread_join.
    EXPECT_EQ(static_cast<GDBFrame *>(debugger.frame(peerFrames.size() - 1))->functionName(), QStringLiteral("main"));
}

TEST_F(GDBValuesTest, WatchesEvaluateAndAssignThroughGdb)
{
    const QString program = build(QStringLiteral("shapes.c"), shapes, {QStringLiteral("-O0")});
    ASSERT_FALSE(program.isEmpty());
    stopAt(program, QStringLiteral("shapes.c"), "@stop");
    const EvaluationContext here = innermost();

    RowPrinter watch;
    // The session reports failure and does not even call begin on the builder.
    EXPECT_FALSE(debugger.listExpression(here, QString(), QString(), &watch));
    EXPECT_EQ(watch.begins, 0) << "an empty expression lists nothing";
    // origin.y is -4, so the row shows -8 as a signed value. With no name given, the expression
    // itself fills the name column.
    EXPECT_TRUE(debugger.listExpression(here, QString(), QStringLiteral("origin.y * 2"), &watch));
    EXPECT_EQ(watch.rows, QStringList({"origin.y * 2|origin.y * 2|1|-8|"}));
    // The user's text is one argument: quotes and a line break cannot end the command.
    watch.rows.clear();
    // Sent unescaped, the quote would close the argument and the line break would start a second
    // command that quits GDB.
    EXPECT_FALSE(debugger.listExpression(here, QString(), QStringLiteral("count\"\n-gdb-exit"), &watch));
    EXPECT_EQ(watch.rows, QStringList({"count\"\n-gdb-exit|count\"\n-gdb-exit|3|symbol not found|"}));
    EXPECT_TRUE(debugger.sessionRunning());
    // An answer to a further command shows that GDB itself is still there, beyond what the
    // session's own state says.
    EXPECT_EQ(debugger.sendCommand(QStringLiteral("-data-evaluate-expression count"), nullptr), QStringLiteral("done"));

    ExpressionValue value;
    ASSERT_TRUE(debugger.evaluateExpressionValue(here, QStringLiteral("values[2] + 1"), value));
    EXPECT_EQ(value.toUnsigned(), 10u);
    // 9 + 1 is an int in C, yet the value comes back 8 bytes wide; callers cannot read the size of
    // the C type from it.
    EXPECT_EQ(value.byteSize(), 8);
    EXPECT_FALSE(debugger.evaluateExpressionValue(here, QStringLiteral("no_such_name"), value));
    GDBMIResult reply;
    // GDB prints the type before this address, as in (int (*)[3]) 0x..., and the type contains
    // blanks, so the last word is taken.
    ASSERT_EQ(debugger.sendCommand(QStringLiteral("-data-evaluate-expression &values"), &reply), QStringLiteral("done"));
    EXPECT_EQ(debugger.addressOfExpression(QStringLiteral("values")),
              GDBHostDebugger::formatAddress(reply.string(QStringLiteral("value")).section(' ', -1).toULongLong(nullptr, 16)));

    // An assignment reads back in GDB.
    debugger.assignExpressionValue(here, QStringLiteral("origin.x"), ExpressionValue::makeSigned(-17, 4));
    // Read back with a raw command and not through the session's evaluation, so the new value must
    // really be in the program.
    ASSERT_EQ(debugger.sendCommand(QStringLiteral("-data-evaluate-expression origin.x"), &reply), QStringLiteral("done"));
    EXPECT_EQ(reply.string(QStringLiteral("value")), QStringLiteral("-17"));
    // The size comes first here, while makeSigned takes it last. 0.25 is exact in binary, so GDB
    // prints it back without rounding digits.
    debugger.assignExpressionValue(here, QStringLiteral("ratio"), ExpressionValue::makeFloating(8, 0.25));
    ASSERT_EQ(debugger.sendCommand(QStringLiteral("-data-evaluate-expression ratio"), &reply), QStringLiteral("done"));
    EXPECT_EQ(reply.string(QStringLiteral("value")), QStringLiteral("0.25"));
}

TEST_F(GDBValuesTest, ClassMembersAndPrettyPrintedMapsMatchGdb)
{
    const QString program = build(QStringLiteral("classes.cpp"), classes, {QStringLiteral("-O0")});
    ASSERT_FALSE(program.isEmpty());
    stopAt(program, QStringLiteral("classes.cpp"), "@stop", true);
    const EvaluationContext here = innermost();

    // Members come straight under their class, without the access sections GDB groups them in.
    RowPrinter object;
    ASSERT_TRUE(debugger.listExpression(here, QString(), QStringLiteral("d"), &object));
    // The base class is a nested group, and its members are reached through its name, as in
    // d.Base.id. Private and protected members are listed like public ones.
    EXPECT_EQ(object.rows, QStringList({"{d", "{Base", "id|d.Base.id|1|1|", "guard|d.Base.guard|1|2|", "}",
                                        "weight|d.weight|5|1.5|", "secret|d.secret|1|9|", "}"}));

    // A map printed by libstdc++'s printer lists one row per key, its value under it.
    const QStringList peer = peerRecords(
        program, {QStringLiteral("-enable-pretty-printing"), breakAt(QStringLiteral("classes.cpp"), "@stop"),
                  QStringLiteral("-exec-run"), QStringLiteral("-var-create - * table"),
                  QStringLiteral("-var-list-children --all-values var1")});
    // var1 is the name GDB gives the first variable object created with "-", so the peer's
    // commands must not create another one before it.
    const auto children = record(peer, QStringLiteral("^done"), 0, QStringLiteral("children"));
    ASSERT_TRUE(children);
    QStringList expected{QStringLiteral("{table")};
    const QList<GDBMIResult *> pairs = children->findAll(QStringLiteral("children.child"));
    // Children alternate between key and value, so three entries make six; the loop below relies
    // on that pairing.
    ASSERT_EQ(pairs.size(), 6);
    for (int i = 0; i + 1 < pairs.size(); i += 2) {
        const QString key = pairs[i]->string(QStringLiteral("value"));
        // The key fills both the name and the index: key 1 with value 10 becomes
        // "1|table[1]|1|10|".
        expected << QStringLiteral("%1|table[%1]|1|%2|").arg(key, pairs[i + 1]->string(QStringLiteral("value")));
    }
    expected << QStringLiteral("}");
    RowPrinter map;
    ASSERT_TRUE(debugger.listExpression(here, QString(), QStringLiteral("table"), &map));
    // Compares the whole list, so the order of the keys and the closing row count as well.
    EXPECT_EQ(map.rows, expected);
}

} // namespace
