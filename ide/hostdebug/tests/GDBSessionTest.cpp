// The GDB session against the real GDB: start, breakpoints, stops, steps, the program's terminal,
// signals, threads and exit codes, each compared with what GDB itself says for the same commands;
// and the failures that must reach the user: no GDB, GDB dying, no reply, an error reply.
#include "HostProgramFixture.h"

#include <base/core/HException.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>

#include <FreePort.h>

#include <QFileInfo>

#include <csignal>

namespace {

// The tests find their lines through the @ markers with lineOf, so lines can be added here without
// changing any number in a test. The exit code follows from the argument count: without arguments
// twice(1) is 2, the program prints "Hello 2" and returns 3. With one argument it prints "Hello
// 4", waits for a line of input, prints that line in upper case and returns 5.
const QByteArray hello = R"(#include <ctype.h>
#include <stdio.h>

static int twice(int n)
{
    return 2 * n; // @twice
}

int main(int argc, char **argv)
{
    // a comment @comment
    int value = twice(argc); // @call
    printf("Hello %d\n", value); // @print
    fflush(stdout);
    char line[64] = "";
    if (argc > 1 && fgets(line, sizeof line, stdin)) { // @read
        for (char *p = line; *p; ++p)
            *p = (char)toupper((unsigned char)*p);
        printf("%s", line);
        fflush(stdout);
    }
    return value + 1; // @return
}
)";

// The first argument picks the ending. "signal" raises SIGUSR1 and "crash" writes through a null
// pointer, which is volatile so that the compiler keeps the write. Without an argument one worker
// thread adds step, 3, to the zero counter, and main returns 3 after joining it. The join also
// keeps main alive while the worker is stopped.
const QByteArray faults = R"(#include <pthread.h>
#include <signal.h>
#include <string.h>

static int counter;

static void *worker(void *argument)
{
    counter += *(int *)argument; // @worker
    return 0;
}

int main(int argc, char **argv)
{
    if (argc > 1 && strcmp(argv[1], "signal") == 0)
        raise(SIGUSR1); // @raise
    if (argc > 1 && strcmp(argv[1], "crash") == 0) {
        volatile int *nowhere = 0;
        *nowhere = 1; // @crash
    }
    int step = 3;
    pthread_t thread;
    pthread_create(&thread, 0, worker, &step);
    pthread_join(thread, 0);
    return counter; // @exit
}
)";

// A member function with a C++ name to break on, and a caller to step out to. area(7) is 7 * 7, so
// the program prints "square 49".
const QByteArray shapes = R"(#include <cstdio>
#include <string>

struct Shape {
    explicit Shape(std::string name) : name(std::move(name)) {}
    int area(int side) const { return side * side; } // @area
    std::string name;
};

int main()
{
    Shape square("square");
    std::printf("%s %d\n", square.name.c_str(), square.area(7));
    return 0;
}
)";

// Most tests run our session first and keep what it showed, then give a second GDB the same
// commands through peerRecords and compare the two. Peer records are picked by their kind and by
// an index that counts from 0, so the order of the commands in a peer list decides which record a
// check reads.
class GDBSessionTest : public HostProgramFixture
{
protected:
    // GoogleTest calls this also when a test stopped at a failed ASSERT or was skipped, so it has
    // to cope with a session that has already ended or was not started at all.
    void TearDown() override { debugger.endDebugSession(); }

    // GoogleTest builds a new fixture for each test, so breakpoints, output and settings do not
    // carry over between tests. Within one test the same object may serve several sessions in
    // turn, each closed with endDebugSession before the next startSession.
    RecordingDebugger debugger;
};

// Covers one run from breakpoint to exit. The peer GDB gets the insert, run, next, step and
// continue that our session performed, so its first *stopped record belongs to the breakpoint and
// its second to the step over.
TEST_F(GDBSessionTest, BreakpointStepAndExitMatchGdb)
{
    // Without optimisation the lines keep code of their own and run in source order, which the
    // checks on the next line after a step rely on.
    const QString program = build(QStringLiteral("hello.c"), hello, {QStringLiteral("-O0")});
    ASSERT_FALSE(program.isEmpty());
    const Path source(path(QStringLiteral("hello.c")));
    debugger.startSession(options(program), false);
    EXPECT_EQ(debugger.programFileNames(), QStringList({"hello.out"}));
    EXPECT_EQ(debugger.programFilesForSource(source), QStringList({"hello.out"}));

    // A comment has no code and so no breakpoint; the call line has.
    const int comment = lineOf(QStringLiteral("hello.c"), "@comment");
    const int call = lineOf(QStringLiteral("hello.c"), "@call");
    EXPECT_EQ(debugger.setSourceBreakpoint(QString(), source, comment, 0, false, false, QString()), nullptr);
    // An address with all bits set is the answer for "no code on this line". Zero is not used for
    // that, so callers have to compare with ~0.
    EXPECT_EQ(debugger.sourceLineToAddresses(QString(), source, comment), ~uint64_t(0));
    EXPECT_NE(debugger.sourceLineToAddresses(QString(), source, call), ~uint64_t(0));
    DebuggerBreakpoint *atCall = debugger.setSourceBreakpoint(QString(), source, call, 0, false, false, QString());
    ASSERT_NE(atCall, nullptr);
    std::vector<int32_t> lines;
    // The list of lines with code has to agree with the breakpoints above: the call line, which
    // took one, is in it, and the comment line, which was refused, is not.
    debugger.sourceLinesWithCode(QString(), source.toString(), lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), call), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), comment), lines.end());

    debugger.startDebugging(QString(), false);
    ASSERT_TRUE(debugger.waitStopped());
    EXPECT_EQ(debugger.stopReason(), QStringLiteral("breakpoint-hit"));
    EXPECT_EQ(debugger.hitBreakpoints(), std::set<DebuggerBreakpoint *>({atCall}));
    ASSERT_NE(debugger.topFrame(), nullptr);
    // The line is kept as a number, since the comparison with GDB comes only after the program has
    // been stepped on and has exited, when this frame is no longer the current one.
    const int stopLine = debugger.topFrame()->line();

    EXPECT_FALSE(debugger.isRunning());
    debugger.stepOver(false);
    ASSERT_TRUE(debugger.waitForRunning(10000));
    // The step may already be over when this is reached. Both outcomes are accepted: the debugger
    // still counts the program as running, or poll takes in the stop that has arrived. Asking for
    // isRunning alone would depend on timing.
    EXPECT_TRUE(debugger.isRunning() || debugger.poll()) << "running until the stop is read";
    ASSERT_TRUE(debugger.waitStopped());
    EXPECT_FALSE(debugger.isRunning());
    const int nextLine = debugger.topFrame()->line();
    EXPECT_EQ(nextLine, lineOf(QStringLiteral("hello.c"), "@print"));

    // Where this step ends is not checked. It is there so that our command sequence has the same
    // shape as the peer's, which sends -exec-step at this point.
    debugger.stepInto(false);
    ASSERT_TRUE(debugger.waitStopped());
    debugger.continueExecution();
    ASSERT_TRUE(debugger.waitOutput(QStringLiteral("Hello 2")));
    EXPECT_TRUE(debugger.waitExited());
    // An empty failure text tells a normal end of the program from a session that broke down; both
    // would leave nothing running.
    EXPECT_EQ(debugger.sessionFailure(), QString());

    // GDB itself, asked the same.
    const QStringList peer = peerRecords(
        program, {QStringLiteral("-break-insert --source \"%1\" --line %2").arg(source.toString()).arg(call),
                  QStringLiteral("-exec-run"), QStringLiteral("-exec-next"), QStringLiteral("-exec-step"),
                  QStringLiteral("-exec-continue")});
    // The last argument asks for a ^done record that holds this result. The plain first ^done
    // could be the reply to some other command.
    const auto peerBreakpoint = record(peer, QStringLiteral("^done"), 0, QStringLiteral("bkpt"));
    ASSERT_TRUE(peerBreakpoint);
    // Breakpoint numbers are GDB's own and are handed out in order. They agree here because the
    // refused breakpoint on the comment line used up no number and the call line's is the first in
    // both sessions.
    EXPECT_EQ(static_cast<GDBBreakpoint *>(atCall)->number(), peerBreakpoint->string(QStringLiteral("bkpt.number")));
    const auto firstStop = record(peer, QStringLiteral("*stopped"), 0);
    const auto secondStop = record(peer, QStringLiteral("*stopped"), 1);
    ASSERT_TRUE(firstStop && secondStop);
    EXPECT_EQ(firstStop->string(QStringLiteral("reason")), QStringLiteral("breakpoint-hit"));
    EXPECT_EQ(QString::number(stopLine), firstStop->string(QStringLiteral("frame.line")));
    EXPECT_EQ(QString::number(nextLine), secondStop->string(QStringLiteral("frame.line")));
    const auto exit = record(peer, QStringLiteral("=thread-group-exited"));
    ASSERT_TRUE(exit);
    // GDB gives exit codes as octal text with a leading zero, so the return value 3 arrives as
    // "03". They are compared as strings, not as numbers.
    EXPECT_EQ(debugger.exitCode(), exit->string(QStringLiteral("exit-code")));
    EXPECT_EQ(debugger.exitCode(), QStringLiteral("03"));
}

// Moves the program forward within main, from the call line to the return line, without running
// what lies between. A line without code is refused first, and the successful move afterwards
// shows that the refusal left the stopped program usable.
TEST_F(GDBSessionTest, SetNextStatementMovesTheProgramToTheLine)
{
    const QString program = build(QStringLiteral("hello.c"), hello, {QStringLiteral("-O0")});
    ASSERT_FALSE(program.isEmpty());
    const Path source(path(QStringLiteral("hello.c")));
    debugger.startSession(options(program), false);
    ASSERT_NE(debugger.setSourceBreakpoint(QString(), source, lineOf(QStringLiteral("hello.c"), "@call"), 0, false,
                                           false, QString()),
              nullptr);
    debugger.startDebugging(QString(), false);
    ASSERT_TRUE(debugger.waitStopped());
    const int target = lineOf(QStringLiteral("hello.c"), "@return");
    EXPECT_FALSE(debugger.setNextStatement(QString(), source, lineOf(QStringLiteral("hello.c"), "@comment")))
        << "a line without code";
    ASSERT_TRUE(debugger.setNextStatement(QString(), source, target));
    ASSERT_NE(debugger.topFrame(), nullptr);
    // The frame has to be the new one already when setNextStatement returns; there is no
    // waitStopped in between.
    EXPECT_EQ(debugger.topFrame()->line(), target);
    EXPECT_EQ(debugger.breakpoints.size(), 1u) << "the temporary breakpoint is not the user's";
}

// The argument "read" makes argc 2, which turns the greeting into "Hello 4" and takes the program
// into its fgets branch.
TEST_F(GDBSessionTest, ProgramTerminalCarriesInputAndOutput)
{
    const QString program = build(QStringLiteral("hello.c"), hello, {QStringLiteral("-O0")});
    ASSERT_FALSE(program.isEmpty());
    debugger.startSession(options(program, {QStringLiteral("read")}), false);
    debugger.startDebugging(QString(), false);
    // Waiting for the greeting before typing makes sure that the program has started and that its
    // output arrives.
    ASSERT_TRUE(debugger.waitOutput(QStringLiteral("Hello 4")));
    // The newline is needed: fgets returns a short line only at its end. The answer is awaited in
    // upper case, so a terminal that merely echoes the typed words cannot satisfy the check.
    debugger.terminalInput(QStringLiteral("quiet words\n"));
    EXPECT_TRUE(debugger.waitOutput(QStringLiteral("QUIET WORDS")));
    EXPECT_TRUE(debugger.waitExited());
    // twice(2) is 4 and main adds 1, hence "05".
    EXPECT_EQ(debugger.exitCode(), QStringLiteral("05"));
}

// Runs the same program three times: stopped by a signal it raises, stopped by a crash, and
// stopped at a breakpoint in its second thread. The first two share a loop with one session for
// each case.
TEST_F(GDBSessionTest, SignalsCrashesAndThreadsMatchGdb)
{
    const QString program = build(QStringLiteral("faults.c"), faults, {QStringLiteral("-O0")});
    ASSERT_FALSE(program.isEmpty());
    // The argument is handed to the program and also labels the failure messages; signal is the
    // name GDB is expected to report for it.
    struct Case
    {
        const char *argument;
        const char *signal;
    };
    for (const Case &c : {Case{"signal", "SIGUSR1"}, Case{"crash", "SIGSEGV"}}) {
        debugger.startSession(options(program, {QLatin1String(c.argument)}), false);
        debugger.startDebugging(QString(), false);
        ASSERT_TRUE(debugger.waitStopped()) << c.argument;
        // A crash and a raised signal stop with the same reason. Only the signal name tells them
        // apart, so both are checked.
        EXPECT_EQ(debugger.stopReason(), QStringLiteral("signal-received")) << c.argument;
        EXPECT_EQ(debugger.stopSignal(), QLatin1String(c.signal)) << c.argument;
        ASSERT_NE(debugger.topFrame(), nullptr);
        const QStringList peer = peerRecords(program, {QStringLiteral("-exec-run")}, {QLatin1String(c.argument)});
        const auto stop = record(peer, QStringLiteral("*stopped"));
        ASSERT_TRUE(stop) << c.argument;
        EXPECT_EQ(stop->string(QStringLiteral("signal-name")), QLatin1String(c.signal));
        // The function is compared with GDB's and not with a fixed name: for the raised signal the
        // top frame can be inside the C library, where the name depends on the system.
        EXPECT_EQ(stop->string(QStringLiteral("frame.func")), debugger.topFrame()->functionName()) << c.argument;
        // The next round calls startSession on the same debugger, so this session has to be closed
        // first.
        debugger.endDebugSession();
    }

    // A stop in the worker thread: both threads are known, the worker is the current one.
    debugger.startSession(options(program), false);
    // The breakpoint is given by function name, not by line, so GDB chooses the place within
    // worker. The line of the stop is therefore compared with GDB's further down.
    ASSERT_NE(debugger.setExpressionBreakpoint(EvaluationContext(), QStringLiteral("worker"), QString(), 0, false, false,
                                               QString()),
              nullptr);
    debugger.startDebugging(QString(), false);
    ASSERT_TRUE(debugger.waitStopped());
    // Both threads exist at this stop: main cannot get past pthread_join before the worker
    // returns, and the worker is held at its first statement.
    EXPECT_EQ(debugger.threadCount(), 2);
    ASSERT_NE(debugger.topFrame(), nullptr);
    EXPECT_EQ(debugger.topFrame()->functionName(), QStringLiteral("worker"));
    const QStringList peer =
        peerRecords(program, {QStringLiteral("-break-insert worker"), QStringLiteral("-exec-run"), QStringLiteral("-thread-info")});
    const auto stop = record(peer, QStringLiteral("*stopped"));
    ASSERT_TRUE(stop);
    EXPECT_EQ(QString::number(debugger.topFrame()->line()), stop->string(QStringLiteral("frame.line")));
    const auto info = record(peer, QStringLiteral("^done"), 0, QStringLiteral("threads"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->findAll(QStringLiteral("threads.*")).size(), debugger.threadCount());
    // Column 3 of a thread's row shows its state. Thread 0 is checked although another one hit the
    // breakpoint, because a stop halts all the threads here.
    EXPECT_EQ(debugger.threadAt(0)->columnText(3), QStringLiteral("stopped"));
    debugger.continueExecution();
    EXPECT_TRUE(debugger.waitExited());
    // The counter starts at 0 and the worker adds 3, so the program ends with 3 once it is let go.
    EXPECT_EQ(debugger.exitCode(), QStringLiteral("03"));
}

// Optimised C++ code has less exact line information, so the stops are compared with GDB's answers
// instead of with marker lines.
TEST_F(GDBSessionTest, OptimisedCppFunctionBreakpointAndStepOut)
{
    // With -O2 alone the compiler could put area into main and compute 49 there. The option
    // against inlining keeps a real function to stop in and a call to step out of.
    const QString program = build(QStringLiteral("shapes.cpp"), shapes, {QStringLiteral("-O2"), QStringLiteral("-fno-inline")});
    ASSERT_FALSE(program.isEmpty());
    debugger.startSession(options(program), false);
    // A place no loaded code holds is refused, as GDB refuses it.
    EXPECT_EQ(debugger.setExpressionBreakpoint(EvaluationContext(), QStringLiteral("no_such_function"), QString(), 0, false,
                                               false, QString()),
              nullptr);
    DebuggerBreakpoint *area = debugger.setExpressionBreakpoint(EvaluationContext(), QStringLiteral("Shape::area"),
                                                                QString(), 0, false, false, QString());
    ASSERT_NE(area, nullptr);
    debugger.startDebugging(QString(), false);
    ASSERT_TRUE(debugger.waitStopped());
    // The refused name above must leave nothing behind that could be reported here: the set holds
    // exactly the one breakpoint that was accepted.
    EXPECT_EQ(debugger.hitBreakpoints(), std::set<DebuggerBreakpoint *>({area}));
    const QStringList peer = peerRecords(program, {QStringLiteral("-break-insert Shape::area"), QStringLiteral("-exec-run"),
                                                   QStringLiteral("-exec-finish")});
    const auto stop = record(peer, QStringLiteral("*stopped"));
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->string(QStringLiteral("frame.func")), debugger.topFrame()->functionName());
    EXPECT_EQ(QString::number(debugger.topFrame()->line()), stop->string(QStringLiteral("frame.line")));
    debugger.stepOut(nullptr);
    ASSERT_TRUE(debugger.waitStopped());
    // Index 1 is the peer's stop after -exec-finish; index 0 was the breakpoint hit.
    const auto finished = record(peer, QStringLiteral("*stopped"), 1);
    ASSERT_TRUE(finished);
    EXPECT_EQ(debugger.stopReason(), finished->string(QStringLiteral("reason")));
    EXPECT_EQ(debugger.topFrame()->functionName(), finished->string(QStringLiteral("frame.func")));
    // The pointer is not used after this. The list is checked before continuing, so the run to the
    // end takes place without any breakpoint.
    debugger.deleteBreakpoint(area);
    EXPECT_TRUE(debugger.breakpoints.empty());
    debugger.continueExecution();
    EXPECT_TRUE(debugger.waitOutput(QStringLiteral("square 49")));
}

// Follows breakpoints in a library through its loading: refused before, accepted after, then hit
// in turn. The stop at @loaded is the point between the two, since dlopen has returned by then and
// scaled has not been called yet.
TEST_F(GDBSessionTest, UnresolvedBreakpointsAreRefusedHitCountsAndLibraryLinesMatchGdb)
{
    const QByteArray scale = R"(int scaled(int n)
{
    int result = n * 10; // @first
    return result; // @return
}
)";
    // The library comes with dlopen, so no line and no symbol of it is known before the call.
    const QByteArray uses = R"(#include <dlfcn.h>
int main(int argc, char **argv)
{
    void *library = argc > 1 ? dlopen(argv[1], RTLD_NOW) : 0;
    int (*scaled)(int) = library ? (int (*)(int))dlsym(library, "scaled") : 0;
    int total = 0; // @loaded
    for (int i = 0; scaled && i < 3; ++i)
        total += scaled(i);
    return total == 30 ? 0 : 1;
}
)";
    // Built as a shared object and not linked to the program. Its path travels to the program as
    // argv[1] and from there to dlopen, in our session as well as in the peer's.
    const QString library =
        build(QStringLiteral("scale.c"), scale, {QStringLiteral("-O0"), QStringLiteral("-shared"), QStringLiteral("-fPIC")});
    ASSERT_FALSE(library.isEmpty());
    const QString program =
        build(QStringLiteral("uses.c"), uses, {QStringLiteral("-O0")});
    ASSERT_FALSE(program.isEmpty());
    const Path source(path(QStringLiteral("scale.c")));
    const int returnLine = lineOf(QStringLiteral("scale.c"), "@return");

    // Before the run the library is not loaded: GDB knows none of its lines nor its function, so
    // both breakpoints are refused, as GDB refuses them, and the line's is not even asked for.
    debugger.startSession(options(program, {library}), false);
    // No program file is named for the source while the library is absent. The same question is
    // asked again at the end of the test and then has an answer.
    EXPECT_TRUE(debugger.programFilesForSource(source).isEmpty());
    EXPECT_EQ(debugger.setExpressionBreakpoint(EvaluationContext(), QStringLiteral("scaled"), QString(), 0, false, false,
                                               QString()),
              nullptr);
    EXPECT_EQ(debugger.setSourceBreakpoint(QString(), source, returnLine, 0, false, false, QString()), nullptr);
    // A refused breakpoint is not kept as a pending one, so both have to be set again once the
    // library is there.
    EXPECT_TRUE(debugger.breakpoints.empty());
    const Path user(path(QStringLiteral("uses.c")));
    const int loadedLine = lineOf(QStringLiteral("uses.c"), "@loaded");
    ASSERT_NE(debugger.setSourceBreakpoint(QString(), user, loadedLine, 0, false, false, QString()), nullptr);

    const QStringList peer = peerRecords(
        program, {QStringLiteral("-break-insert \"scaled\""),
                  QStringLiteral("-break-insert --source \"%1\" --line %2").arg(user.toString()).arg(loadedLine),
                  QStringLiteral("-exec-run"), QStringLiteral("-break-insert \"scaled\""),
                  QStringLiteral("-break-insert --source \"%1\" --line %2").arg(source.toString()).arg(returnLine),
                  QStringLiteral("-exec-continue"), QStringLiteral("-exec-continue"), QStringLiteral("-exec-continue"),
                  QStringLiteral("-exec-continue"), QStringLiteral("-break-list"),
                  QStringLiteral("-symbol-list-lines \"%1\"").arg(source.toString())},
        {library});
    EXPECT_TRUE(record(peer, QStringLiteral("^error"))) << "gdb refuses the function it does not know yet";
    // Once the library is loaded both are placed.
    debugger.startDebugging(QString(), false);
    // This is the stop at @loaded, with the library in memory.
    ASSERT_TRUE(debugger.waitStopped());
    // The cast gives access to fullAddress and isSet, which the checks below need. It also yields
    // null for a refused breakpoint, so one assertion covers both.
    auto *byName = dynamic_cast<GDBBreakpoint *>(
        debugger.setExpressionBreakpoint(EvaluationContext(), QStringLiteral("scaled"), QString(), 0, false, false, QString()));
    auto *byLine = dynamic_cast<GDBBreakpoint *>(
        debugger.setSourceBreakpoint(QString(), source, returnLine, 0, false, false, QString()));
    ASSERT_TRUE(byName && byLine);
    debugger.continueExecution();

    // Each stop names the breakpoint GDB names.
    for (int stop = 0; stop < 4; ++stop) {
        ASSERT_TRUE(debugger.waitStopped()) << stop;
        // The peer's stop 0 is the one at @loaded, so our stop n after the first continue matches
        // its stop n + 1.
        const auto peerStop = record(peer, QStringLiteral("*stopped"), stop + 1);
        ASSERT_TRUE(peerStop);
        // In the peer the refused insert left no breakpoint: @loaded is number 1, the function 2
        // and the line in the library 3. The stops alternate between 2 and 3, function entry and
        // then return line, for each call of scaled.
        GDBBreakpoint *expected = peerStop->string(QStringLiteral("bkptno")) == QLatin1String("2") ? byName : byLine;
        EXPECT_EQ(debugger.hitBreakpoints(), std::set<DebuggerBreakpoint *>({expected})) << stop;
        EXPECT_TRUE(expected->isSet) << stop;
        // After the fourth stop the program is left standing. Two stops for each call cover i = 0
        // and i = 1, and the checks that follow question a stopped program with the library still
        // loaded.
        if (stop < 3)
            debugger.continueExecution();
    }
    const auto table = record(peer, QStringLiteral("^done"), 0, QStringLiteral("BreakpointTable"));
    ASSERT_TRUE(table);
    // The rows are in the order of the breakpoint numbers: row 0 is @loaded, row 1 the function
    // and row 2 the library line.
    const QList<GDBMIResult *> rows = table->findAll(QStringLiteral("BreakpointTable.body.bkpt"));
    ASSERT_EQ(rows.size(), 3);
    // Comparing addresses between two processes works only if the library lands at the same place
    // in both. GDB by default switches address randomisation off for the programs it starts.
    EXPECT_EQ(byName->fullAddress(), rows[1]->string(QStringLiteral("addr")).toULongLong(nullptr, 16));
    EXPECT_EQ(byLine->fullAddress(), rows[2]->string(QStringLiteral("addr")).toULongLong(nullptr, 16));

    // The library's load made the line table stale: it is read again and now holds the library's lines.
    EXPECT_EQ(debugger.programFilesForSource(source), QStringList({"uses.out"}));
    const auto lines = record(peer, QStringLiteral("^done"), 0, QStringLiteral("lines"));
    ASSERT_TRUE(lines);
    // One source line can have several rows with different addresses, and sourceLineToAddresses is
    // expected to give the lowest. All bits set serves as the starting value, so the first
    // matching row replaces it.
    uint64_t lowest = ~uint64_t(0);
    for (GDBMIResult *row : lines->findAll(QStringLiteral("lines.*")))
        if (row->string(QStringLiteral("line")).toInt() == returnLine)
            lowest = std::min<uint64_t>(lowest, row->string(QStringLiteral("pc")).toULongLong(nullptr, 16));
    // Without this check the next one could pass for nothing: if neither side knew the line, both
    // values would be ~0.
    EXPECT_NE(lowest, ~uint64_t(0));
    EXPECT_EQ(debugger.sourceLineToAddresses(QString(), source, returnLine), lowest);
}

// Sets a breakpoint in a program that is not stopped. GDB has to interrupt the program for the
// insert, and the caller should not notice that interrupt as a stop.
TEST_F(GDBSessionTest, BreakpointSetWhileRunningKeepsTheProgramRunning)
{
    // The loop does not end by itself because nothing clears go; the session is closed while the
    // program is still alive. tick is called about once a millisecond, so a breakpoint in it is
    // hit almost at once.
    const QByteArray spin = R"(#include <unistd.h>
volatile int go = 1;
static void tick(void) { usleep(1000); } // @tick
int main(void)
{
    while (go)
        tick();
    return 0;
}
)";
    const QString program = build(QStringLiteral("spin.c"), spin, {QStringLiteral("-O0")});
    ASSERT_FALSE(program.isEmpty());
    debugger.startSession(options(program), false);
    debugger.startDebugging(QString(), false);
    ASSERT_TRUE(debugger.waitForRunning(10000));
    const Path source(path(QStringLiteral("spin.c")));
    DebuggerBreakpoint *tick = nullptr;
    try {
        tick = debugger.setSourceBreakpoint(QString(), source, lineOf(QStringLiteral("spin.c"), "@tick"), 0, false,
                                            false, QString());
    } catch (const HException &error) {
        // An exception would end the test in any case; catching it puts the debugger's own message
        // into the failure.
        FAIL() << error.message;
    }
    ASSERT_NE(tick, nullptr);
    // The program ran on after the insert: its next stop is the new breakpoint's hit, not the
    // interrupt that made room for the insert (it may come within a millisecond, so asking
    // whether it still runs would race it).
    ASSERT_TRUE(debugger.waitStopped());
    EXPECT_EQ(debugger.hitBreakpoints(), std::set<DebuggerBreakpoint *>({tick}));
    // Stopped, it stays stopped; the interrupt stops a running program.
    ASSERT_NE(debugger.setExpressionBreakpoint(EvaluationContext(), QStringLiteral("main"), QString(), 0, false, false,
                                               QString()),
              nullptr);
    // poll answers true for a stopped program, so the second insert has not set it running.
    EXPECT_TRUE(debugger.poll());
    // Without this the program would stop in tick again within about a millisecond, before stop()
    // could be seen to work. The breakpoint on main may stay, since main is not entered a second
    // time.
    debugger.deleteBreakpoint(tick);
    debugger.continueExecution();
    ASSERT_TRUE(debugger.waitForRunning(10000));
    debugger.stop();
    ASSERT_TRUE(debugger.waitStopped());
    // The signal name shows that this stop came from the interrupt and not from a breakpoint.
    EXPECT_EQ(debugger.stopSignal(), QStringLiteral("SIGINT"));
}

// A window asking for a value just as the program ends: the stop made for the access is the end,
// which is reported, and nothing tries to run the ended program on.
TEST_F(GDBSessionTest, AnAccessWhileTheProgramEndsLeavesItEnded)
{
    const QString program = build(QStringLiteral("hello.c"), hello, {QStringLiteral("-O0")});
    ASSERT_FALSE(program.isEmpty());
    debugger.startSession(options(program), false);
    debugger.startDebugging(QString(), false);
    ASSERT_TRUE(debugger.waitForRunning(10000));
    // GDB has told of the end, but nothing has read it yet: the debugger still takes the program to run.
    QElapsedTimer timer;
    timer.start();
    // peek looks at GDB's output without taking it, so the exit record stays in the buffer for the
    // debugger to find later. Reading it here would remove the very situation under test. The time
    // limit keeps a missing record from hanging the test.
    while (!debugger.gdbProcess->peek(1 << 20).contains("*stopped,reason=\"exited") && timer.elapsed() < 20000)
        debugger.gdbProcess->waitForReadyRead(100);
    // Confirms the starting point: the program has ended, but the debugger has not processed that
    // yet.
    ASSERT_TRUE(debugger.isRunning());
    unsigned char byte = 0;
    try {
        // The access first has to stop the program it believes to be running, and in doing so
        // reads the exit record. The read then has to return false; an exception would count as a
        // failure.
        EXPECT_FALSE(debugger.readMemoryBytes(0x1000, 1, &byte)) << "the ended program has no memory";
    } catch (const HException &error) {
        FAIL() << error.message;
    }
    EXPECT_FALSE(debugger.isRunning());
    // The end met during the access is recorded like an ordinary one, with the exit code 3 of a
    // run without arguments and no session failure.
    EXPECT_TRUE(debugger.exited);
    EXPECT_EQ(debugger.exitCode(), QStringLiteral("03"));
    EXPECT_EQ(debugger.sessionFailure(), QString());
}

// Two sessions with almost the same options: the first has to start the configured terminal with
// the bridge as its command, the second names a device and has to start none.
TEST_F(GDBSessionTest, AnExternalTerminalRunsTheBridgeOnItsOwnPseudoTerminal)
{
    const QString program = build(QStringLiteral("hello.c"), hello, {QStringLiteral("-O0")});
    ASSERT_FALSE(program.isEmpty());
    // The "terminal" writes down how it was started.
    const QString terminal = path(QStringLiteral("terminal"));
    QFile script(terminal);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The shell script writes each of its arguments on a line of its own, so an argument with a
    // space in it stays recognisable. QString::arg replaces only numbered places such as %1 and
    // leaves the %s for printf.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(path(QStringLiteral("started"))).toUtf8());
    script.close();
    // A file made by QFile is not executable by default, and the session has to be able to start
    // this one as a program.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    GDBSessionOptions withTerminal = options(program);
    withTerminal.runInTerminal = true;
    // The quoted title has to reach the terminal as the single word "greet me", without its
    // quotes.
    withTerminal.terminalCommandLine = terminal + QStringLiteral(" --title \"greet me\" --");
    // Stands in for the macro expansion of the program around the debugger. The replacement
    // directory shows up in the expected path of the bridge, which proves that the function was
    // used.
    withTerminal.expandSystemMacros = [](QString text) { return text.replace(QStringLiteral("$(CorvelDir)"), QStringLiteral("/opt/q")); };
    debugger.startSession(withTerminal, false);
    QElapsedTimer timer;
    timer.start();
    QStringList words;
    // The script runs as a separate process, so its file may be missing or incomplete at first.
    // Five words make it complete: three from the command line, then the bridge and its device.
    while (words.size() < 5 && timer.elapsed() < 10000) {
        QFile started(path(QStringLiteral("started")));
        if (started.open(QIODevice::ReadOnly))
            words = QString::fromUtf8(started.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    ASSERT_EQ(words.size(), 5) << words.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(words.mid(0, 4), QStringList({"--title", "greet me", "--", "/opt/q/bin/ptybridge"}));
    // The number of the pseudo terminal is given by the system, so only the directory is fixed.
    EXPECT_TRUE(words[4].startsWith(QStringLiteral("/dev/pts/")));
    debugger.endDebugSession();

    // A terminal device of the settings is the program's, and no terminal is started.
    QFile::remove(path(QStringLiteral("started")));
    // runInTerminal is still set, so this also shows that a named device takes precedence. The
    // file from the first start was removed just before; if it exists again at the end, a terminal
    // was started after all.
    withTerminal.terminalDevice = QStringLiteral("/dev/null");
    debugger.startSession(withTerminal, false);
    debugger.startDebugging(QString(), false);
    EXPECT_TRUE(debugger.waitExited());
    // The greeting goes to the null device and not to the debugger, although the program runs to
    // its end.
    EXPECT_TRUE(debugger.output.isEmpty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("started"))));
}

// The program is started by gdbserver and our session only connects to it, so its output appears
// at the server and not in the debugger's terminal.
TEST_F(GDBSessionTest, RemoteModeRunsTheProgramBehindGdbserver)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gdbserver")).isEmpty())
        GTEST_SKIP() << "gdbserver is needed";
    const QString program = build(QStringLiteral("hello.c"), hello, {QStringLiteral("-O0")});
    ASSERT_FALSE(program.isEmpty());
    const QString address = QStringLiteral("localhost:%1").arg(freeLocalPort());
    QProcess server;
    // The server's own messages and the output of the program it starts are both wanted in one
    // text: the first to know when to connect, the second for the last check.
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(QStringLiteral("gdbserver"), {address, program});
    ASSERT_TRUE(server.waitForStarted(10000));
    QElapsedTimer timer;
    timer.start();
    QByteArray said;
    // Connecting before the server listens would be refused. The output is collected over the
    // rounds because the message may arrive in pieces.
    while (!said.contains("Listening on port") && timer.elapsed() < 10000) {
        server.waitForReadyRead(100);
        said += server.readAll();
    }
    ASSERT_TRUE(said.contains("Listening on port")) << said.toStdString();

    GDBSessionOptions remote = options(program);
    remote.remoteTarget = address;
    // The address is used as it stands, for a direct connection to the server on this machine.
    remote.sshProtocol = false;
    debugger.startSession(remote, false);
    const Path source(path(QStringLiteral("hello.c")));
    const int call = lineOf(QStringLiteral("hello.c"), "@call");
    DebuggerBreakpoint *atCall = debugger.setSourceBreakpoint(QString(), source, call, 0, false, false, QString());
    ASSERT_NE(atCall, nullptr);
    // The server holds the program at its entry: the start continues it.
    debugger.startDebugging(QString(), false);
    ASSERT_TRUE(debugger.waitStopped());
    EXPECT_EQ(debugger.hitBreakpoints(), std::set<DebuggerBreakpoint *>({atCall}));
    ASSERT_NE(debugger.topFrame(), nullptr);
    EXPECT_EQ(debugger.topFrame()->line(), call);
    debugger.continueExecution();
    EXPECT_TRUE(debugger.waitExited());
    EXPECT_EQ(debugger.exitCode(), QStringLiteral("03"));
    debugger.endDebugSession();
    // The server ends after its program has exited. Only then is the output complete, so the rest
    // is read after the wait.
    server.waitForFinished(10000);
    said += server.readAll();
    EXPECT_TRUE(said.contains("Hello 2")) << "the program wrote on the server's side: " << said.toStdString();
}

TEST_F(GDBSessionTest, GdbsCommandLineAndTheSearchPath)
{
    // A "gdb" on the search path that writes down its arguments and agrees to everything.
    QDir().mkpath(path(QStringLiteral("bin")));
    const QString fake = path(QStringLiteral("bin/gdb"));
    QFile script(fake);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nwhile read line; do echo '^done'; [ \"$line\" = -gdb-exit ] && exit 0; done\n")
                     .arg(path(QStringLiteral("arguments")))
                     .toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", path(QStringLiteral("bin")).toLocal8Bit() + ':' + savedPath);
    GDBSessionOptions fromPath = options(path(QStringLiteral("any.out")));
    fromPath.gdbExecutable = QStringLiteral("/gdb");
    // The second option contains a space and has to arrive as one argument, which the line-by-line
    // record of the script makes visible.
    fromPath.gdbAdditionalOptions = QStringList{QStringLiteral("-q"), QStringLiteral("--data-directory=/x y")};
    debugger.startSession(fromPath, false);
    // Put back before the first assertion that could leave the test, because the environment
    // belongs to the whole test process and later tests look for the real gdb in it.
    qputenv("PATH", savedPath);
    QFile arguments(path(QStringLiteral("arguments")));
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // The debugger's own options come first and the user's follow in their order. -n keeps GDB
    // from reading its initialisation files, which could otherwise change its behaviour.
    EXPECT_EQ(QString::fromUtf8(arguments.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList({"--interpreter=mi", "-n", "-q", "--data-directory=/x y"}));
}

// Goes through the failures one after the other with the same debugger, so it also shows that
// after each of them a new session can be started.
TEST_F(GDBSessionTest, FailuresReachTheCaller)
{
    const QString program = build(QStringLiteral("hello.c"), hello, {QStringLiteral("-O0")});
    ASSERT_FALSE(program.isEmpty());
    // Turns the outcome of a call into a text: the message of the HException, or an empty string
    // if nothing was thrown. A missing exception thus shows up as a comparison with an empty
    // string.
    const auto message = [](auto &&call) {
        try {
            call();
        } catch (const HException &error) {
            return QString::fromStdString(error.message);
        }
        return QString();
    };

    GDBSessionOptions missing = options(program);
    missing.gdbExecutable = path(QStringLiteral("no-gdb-here"));
    EXPECT_EQ(message([&] { debugger.startSession(missing, false); }), QStringLiteral("cannot start gdb"));
    debugger.endDebugSession();

    GDBSessionOptions absent = options(path(QStringLiteral("absent.out")));
    EXPECT_TRUE(message([&] { debugger.startSession(absent, false); })
                    .startsWith(QStringLiteral("cannot set executable ") + path(QStringLiteral("absent.out"))));
    debugger.endDebugSession();

    // An error reply: stepping a program that does not run.
    debugger.startSession(options(program), false);
    EXPECT_EQ(message([&] { debugger.stepOver(false); }), QStringLiteral("cannot step over"));
    // An error reply fails only the command. The session has no failure and goes on, unlike in the
    // next case.
    EXPECT_EQ(debugger.sessionFailure(), QString());

    // GDB dying in the middle of the session.
    debugger.gdbProcess->kill();
    // kill does not wait for the process to go. Without this wait the next command could still be
    // written to a living GDB.
    debugger.gdbProcess->waitForFinished(5000);
    EXPECT_EQ(message([&] { debugger.continueExecution(); }), QStringLiteral("cannot continue"));
    // The exception names the command that failed, while sessionFailure gives the reason why the
    // whole session is over.
    EXPECT_EQ(debugger.sessionFailure(), QStringLiteral("GDB ended unexpectedly: debugging ended"));
    debugger.endDebugSession();
    EXPECT_FALSE(debugger.sessionRunning());

    // A GDB server that is not there: GDB's reason, in quotes, and where to look.
    GDBSessionOptions remote = options(program);
    // GDB takes a target without a port for a serial device, so a path that does not exist fails
    // at once and needs no network.
    remote.remoteTarget = path(QStringLiteral("no-such-serial-line"));
    remote.sshProtocol = false;
    const QString refused = message([&] { debugger.startSession(remote, false); });
    SCOPED_TRACE(refused.toStdString());
    // Only the beginning and the end are compared. The reason in between is GDB's text and can
    // differ between versions and languages.
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Connection to gdbserver failed: \"") + remote.remoteTarget));
    EXPECT_TRUE(refused.endsWith(QStringLiteral("\"\n\nSee GDB console output window for more information.")));
    debugger.endDebugSession();

    // A GDB that stops answering: the command times out and the session says why.
    const QString silent = path(QStringLiteral("silent-gdb"));
    QFile script(silent);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Everything but -exec-run is answered, so the session starts normally and the silence begins
    // with the start of the program. The script does not leave at -gdb-exit, which makes the
    // closing of the session a test of its own.
    script.write("#!/bin/sh\nwhile read line; do case \"$line\" in -exec-run) ;; *) echo '^done';; esac; done\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    GDBSessionOptions hanging = options(program);
    hanging.gdbExecutable = silent;
    // In milliseconds, and short so that the test does not take long: 300 becomes the "0.3
    // seconds" of the message.
    debugger.replyTimeout = 300;
    debugger.startSession(hanging, false);
    EXPECT_EQ(message([&] { debugger.startDebugging(QString(), false); }), QStringLiteral("-exec-run failed"));
    EXPECT_EQ(debugger.sessionFailure(), QStringLiteral("GDB did not answer within 0.3 seconds: debugging ended"));
    QElapsedTimer timer;
    // Started after the timed-out command, so that only the closing of the session is measured.
    timer.start();
    debugger.endDebugSession();
    EXPECT_LT(timer.elapsed(), 5000) << "a silent GDB is not waited for";
}

} // namespace
