// dorrin's debug runs beside gdb-multiarch on qemu's GDB stub, on qemu and on the simulator, for
// the shapes of real optimised programs: declaration types of tables, records and a C++ method's
// "this"; comparisons in C and C++; locals of inlined scopes kept nowhere; the values of every
// frame of a recursion; a step into a one-statement function and into a board's set-up from
// start-up code; instruction steps onto inlined calls; a printed reference; a step out of a
// helper inlined twice into a recursive matcher; and the frames of tail calls.
#include "DorrinGdbPeer.h"

#include "elf/ElfDwarfFile.h"
#include "elf/dwarf/DwarfCompilationUnit.h"
#include "elf/dwarf/DwarfFile.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

const char *const kTargets[] = {"GDB Server", "sim"};

class DorrinGdbOptimisedPeerTest : public DorrinGdbPeerTest
{
protected:
    // gdb's commands and our script lines that answer the same questions after a marker each.
    struct Plan
    {
        QStringList gdb;
        QByteArray ours;
        QStringList markers;
    };

    static void ask(Plan &plan, const QString &marker, const QString &gdbCommand, const QByteArray &ourLine)
    {
        plan.gdb << "echo @" + marker + "\\n" << gdbCommand;
        plan.ours += "Debug.echo(\"@" + marker.toUtf8() + "\");\n" + ourLine + "\n";
        plan.markers << marker;
    }

    // The text after a marker up to the next, without gdb's "type = " and either's stop display.
    static QString answer(const QString &output, const QString &marker)
    {
        QStringList lines = output.section(QLatin1Char('@') + marker + QLatin1Char('\n'), 1)
                                .section(QLatin1String("\n@"), 0, 0)
                                .split(QLatin1Char('\n'));
        lines = lines.filter(QRegularExpression(QStringLiteral("^(?!\\d+:?\\t)(?![\\w:* ]+ at \\S+:\\d+$)(?!$)")));
        return lines.join(QLatin1Char('\n')).remove(QRegularExpression(QStringLiteral("^type = ")));
    }

    // Each marker's answer of ours is gdb's, on both targets; gdb answers every one.
    void expectAnswersAsGdbs(const Plan &plan, const QString &peer, bool values = false)
    {
        for (const char *target : kTargets) {
            SCOPED_TRACE(target);
            const QString ours = dorrin(plan.ours + "Debug.echo(\"@end\");\n", 0, target);
            for (const QString &marker : plan.markers) {
                const QString expected = answer(peer, marker);
                ASSERT_FALSE(expected.isEmpty()) << marker.toStdString() << "\n" << peer.toStdString();
                EXPECT_EQ((values ? normalised(answer(ours, marker)) : answer(ours, marker)).toStdString(),
                          (values ? normalised(expected) : expected).toStdString())
                    << marker.toStdString() << "\n" << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
            }
        }
    }

    // The program built, both stopped where gdb's breakpoint on the function goes.
    Plan stopIn(const char *name, const char *function, const char *optimisation)
    {
        build(name, dataProgram(name).constData(), optimisation);
        const QString placed = gdb({QStringLiteral("break ") + function});
        const QString address = QRegularExpression("Breakpoint 1 at (0x[0-9a-f]+)").match(placed).captured(1);
        EXPECT_FALSE(address.isEmpty()) << placed.toStdString();
        Plan plan;
        plan.gdb << "break *" + address << "continue";
        plan.ours = "Debug.breakexpr(\"" + address.toUtf8() + "\");\nDebug.go();\nDebug.where();\n";
        return plan;
    }

    // Ours after a stop and a step out beside gdb's after the stop and its finish: the first frames
    // at the stop, the two innermost where the step ends, and its pc.
    static void expectStepOutAsGdbsFinish(const QString &ours, const QString &peer, int framesAtStop)
    {
        EXPECT_EQ(frames(ours, "at").mid(0, framesAtStop).join(", ").toStdString(),
                  frames(peer, "at").mid(0, framesAtStop).join(", ").toStdString())
            << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
        EXPECT_EQ(frames(ours, "out").mid(0, 2).join(", ").toStdString(),
                  frames(peer, "out").mid(0, 2).join(", ").toStdString())
            << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
        EXPECT_EQ(normalised(valuesAfter(ours, "pc", 1).value(0)).toStdString(),
                  normalised(valuesAfter(peer, "pc", 1).value(0)).toStdString())
            << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
    }

    // The names of gdb's "info args" and "info locals" after the marker, each once.
    static QStringList listedNames(const QString &output, const QString &marker)
    {
        QStringList names;
        for (const QString &line : output.section('@' + marker + '\n', 1).section("\n@", 0, 0).split('\n'))
            if (line.contains(" = ") && !line.startsWith(' '))
                names << line.section(" = ", 0, 0);
        names.removeDuplicates();
        return names;
    }

    // Each expression asked after its own markers, one for each query: gdb's command and ours.
    static void askAll(Plan &plan, const QStringList &expressions,
                       const std::vector<std::tuple<const char *, const char *, const char *>> &queries)
    {
        int k = 0;
        for (const QString &e : expressions) {
            for (const auto &[marker, gdbCommand, ours] : queries)
                ask(plan, QLatin1String(marker) + QString::number(k), QLatin1String(gdbCommand) + e,
                    QByteArray(ours).replace("%1", e.toUtf8()));
            ++k;
        }
    }
};

const std::vector<std::tuple<const char *, const char *, const char *>> kTypeQueries{
    {"w", "whatis ", "Debug.printtype(\"%1\");"}, {"p", "ptype ", "Debug.printtype(\"%1\", true);"}};
const std::vector<std::tuple<const char *, const char *, const char *>> kValueQueries{
    {"v", "print ", "Debug.print(\"%1\");"}, {"w", "whatis ", "Debug.printtype(\"%1\");"}};

} // namespace

// Types as gdb's whatis and ptype write them: array bounds, a constant table of a typedef's type
// with its const once, C's struct keyword, a written-out record, a pointer to a table, and in C++
// the anonymous namespace, a class in its namespace and the method's "this" as a constant pointer.
TEST_F(DorrinGdbOptimisedPeerTest, TypesAreWrittenAsGdbsWhatisAndPtype)
{
    const struct {
        const char *name, *function;
        QStringList expressions;
    } programs[] = {
        {"tables.c", "checksum", {"crc_tab", "buffer", "records", "head", "&crc_tab", "p", "crc", "records[0].name"}},
        {"account.cpp", "Account::apply", {"this", "*this", "entry", "entries", "account", "balance"}},
    };
    for (const auto &program : programs) {
        SCOPED_TRACE(program.name);
        Plan plan = stopIn(program.name, program.function, "-O2");
        askAll(plan, program.expressions, kTypeQueries);
        const QString peer = gdb(plan.gdb << "echo @end\\n");
        if (QLatin1String(program.name) == QLatin1String("tables.c"))
            ASSERT_EQ(answer(peer, "w0"), "const UNS_32_BITS [16]") << peer.toStdString();
        else
            ASSERT_EQ(answer(peer, "w0"), "Account * const") << peer.toStdString();
        expectAnswersAsGdbs(plan, peer);
    }
}

// A comparison in C is an int, 1 or 0, as gdb prints it; in C++ a bool.
TEST_F(DorrinGdbOptimisedPeerTest, ComparisonsAreIntsInCAndBoolsInCpp)
{
    const struct {
        const char *name, *function;
        QStringList expressions;
        const char *expectedType;
    } programs[] = {
        {"tables.c", "walk", {"head == 0", "records[1].key < 2", "!head", "list != 0"}, "int"},
        {"account.cpp", "Account::apply", {"balance >= 0", "entries[1].amount < 0"}, "bool"},
    };
    for (const auto &program : programs) {
        SCOPED_TRACE(program.name);
        Plan plan = stopIn(program.name, program.function, "-O0");
        askAll(plan, program.expressions, kValueQueries);
        const QString peer = gdb(plan.gdb << "echo @end\\n");
        ASSERT_EQ(answer(peer, "w0"), QLatin1String(program.expectedType)) << peer.toStdString();
        expectAnswersAsGdbs(plan, peer, true);
    }
}

// In calls inlined at -O2 the locals and parameters that the call's code keeps nowhere are still
// there, as gdb lists them: their values are "<optimized out>" and their types known.
TEST_F(DorrinGdbOptimisedPeerTest, LocalsOfInlinedScopesKeptNowhereAreOptimizedOutAsGdbs)
{
    build("cipher.c", dataProgram("cipher.c").constData(), "-O2");
    for (const char *function : {"substitute", "mix"}) {
        SCOPED_TRACE(function);
        const QString listed = gdb({QStringLiteral("break ") + function, "continue", "echo @names\\n", "info args",
                                    "info locals"});
        const QStringList names = listedNames(listed, "names");
        ASSERT_FALSE(names.isEmpty()) << listed.toStdString();
        Plan plan;
        plan.gdb << QStringLiteral("break ") + function << "continue";
        plan.ours = "Debug.breakexpr(\"" + QByteArray(function) + "\");\nDebug.go();\nDebug.where();\n";
        askAll(plan, names, kValueQueries);
        const QString peer = gdb(plan.gdb << "echo @end\\n");
        ASSERT_TRUE(QLatin1String(function) != QLatin1String("substitute") || peer.contains("<optimized out>"))
            << peer.toStdString();
        expectAnswersAsGdbs(plan, peer, true);
    }
}

// Instruction steps from a function's entry through the calls inlined into it name each stop as
// gdb's stepi does: a stop at an inlined call's first instruction is in the call.
TEST_F(DorrinGdbOptimisedPeerTest, InstructionStepsOntoInlinedCallsNameTheCallsAsGdbs)
{
    build("cipher.c", dataProgram("cipher.c").constData(), "-O2");
    const QString entry = QStringLiteral("0x%1").arg(symbolAddress("encrypt"), 0, 16);
    const int count = 16;
    QStringList commands{"break *" + entry, "continue", "delete"};
    QByteArray script = "var b = Debug.breakexpr(\"" + entry.toUtf8() + "\");\nDebug.go();\nDebug.deletebreak(b);\n"
                        "Debug.disassembly(false, false);\n";
    for (int i = 0; i < count; ++i) {
        commands << "stepi" << QStringLiteral("echo @%1\\n").arg(i) << "bt 1";
        script += "Debug.stepinto();\nDebug.echo(\"@" + QByteArray::number(i) + "\");\nDebug.where();\n";
    }
    const QString peer = gdb(commands);
    QStringList expected;
    for (int i = 0; i < count; ++i)
        expected << frames(peer, QString::number(i)).value(0).section(' ', 0, 0);
    ASSERT_TRUE(expected.contains("substitute")) << peer.toStdString();
    for (const char *target : kTargets) {
        SCOPED_TRACE(target);
        const QString ours = dorrin(script, 0, target);
        QStringList got;
        for (int i = 0; i < count; ++i)
            got << QRegularExpression(QStringLiteral("^0\\) (?:[^(\n]* )?([\\w:]+)\\("), QRegularExpression::MultilineOption)
                       .match(ours.section(QStringLiteral("@%1\n").arg(i), 1))
                       .captured(1);
        EXPECT_EQ(got, expected) << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
    }
}

// A step into a function whose whole body is one line, at -O0, stops where gdb's does: after its
// prologue, before its statement has run.
TEST_F(DorrinGdbOptimisedPeerTest, AStepIntoAOneStatementFunctionStopsBeforeItsStatementAsGdbs)
{
    const QByteArray tables = dataProgram("tables.c");
    build("tables.c", tables.constData(), "-O0");
    const QString call = QString::number(lineOf(tables.constData(), "call update"));
    const QString peer = gdb({"break tables.c:" + call, "continue", "delete", "step", "echo @in\\n", "bt 1",
                              "echo @pc\\n", "print/x $pc"});
    ASSERT_TRUE(frames(peer, "in").value(0).startsWith("update ")) << peer.toStdString();
    for (const char *target : kTargets) {
        SCOPED_TRACE(target);
        const QString ours = dorrin("var b = Debug.breakline(\"tables.c\", " + call.toUtf8() +
                                        ");\nDebug.go();\nDebug.deletebreak(b);\nDebug.stepinto();\nDebug.echo(\"@in\");\n"
                                        "Debug.where();\nDebug.echo(\"@pc\");\n"
                                        "Debug.echo(\"0x\" + Debug.evaluate(\"@pc\").toString(16));\n",
                                    0, target);
        EXPECT_EQ(frames(ours, "in").value(0), frames(peer, "in").value(0)) << ours.toStdString();
        EXPECT_EQ(normalised(valuesAfter(ours, "pc", 1).value(0)), normalised(valuesAfter(peer, "pc", 1).value(0)))
            << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
    }
}

// A step into a board's set-up function at -O0 stops where gdb's does, on its first line after
// the prologue: called by start-up code without line information, by BL and by BLX through a
// register, and from main's lines; a first statement on the opening line and a one-line function
// stop at their entry, before that statement has run.
TEST_F(DorrinGdbOptimisedPeerTest, AStepIntoABoardSetUpFunctionStopsOnItsFirstLineAsGdbs)
{
    const QByteArray board = dataProgram("board.c");
    build("board.c", board.constData(), "-O0");
    // gdb's breakpoints and ours, as pairs: the start-up code's calls by address, main's by line.
    std::vector<std::pair<QString, QByteArray>> calls;
    const QString listing = gdb({"x/7i reset_handler"});
    for (auto m = QRegularExpression(R"(^\s*(0x[0-9a-f]+) <reset_handler\+\d+>:\s+blx?\s+(?!.*__startup_c).*$)",
                                     QRegularExpression::MultilineOption)
                      .globalMatch(listing);
         m.hasNext();) {
        const QString address = m.next().captured(1);
        calls.emplace_back("*" + address, "Debug.breakexpr(\"" + address.toUtf8() + "\")");
    }
    ASSERT_EQ(calls.size(), 3u) << listing.toStdString();
    for (const char *callee : {"call board_brace", "call board_line"}) {
        const QByteArray line = QByteArray::number(lineOf(board.constData(), callee));
        calls.emplace_back("board.c:" + line, "Debug.breakline(\"board.c\", " + line + ")");
    }
    for (const auto &[where, ours] : calls) {
        SCOPED_TRACE(where.toStdString());
        const QString peer = gdb({"break " + where, "continue", "delete", "step", "echo @in\\n", "bt 1",
                                  "echo @pc\\n", "print/x $pc"});
        ASSERT_TRUE(frames(peer, "in").value(0).startsWith("board_")) << peer.toStdString();
        for (const char *target : kTargets) {
            SCOPED_TRACE(target);
            // The run stops where the program starts, before start-up has made the calls.
            const QString run = dorrin("var b = " + ours + ";\nDebug.go();\nDebug.deletebreak(b);\nDebug.stepinto();\n"
                                       "Debug.echo(\"@in\");\nDebug.where();\nDebug.echo(\"@pc\");\n"
                                       "Debug.echo(\"0x\" + Debug.evaluate(\"@pc\").toString(16));\n",
                                       0, target, {"-break", "reset_handler"});
            EXPECT_EQ(frames(run, "in").value(0).toStdString(), frames(peer, "in").value(0).toStdString())
                << run.toStdString();
            EXPECT_EQ(normalised(valuesAfter(run, "pc", 1).value(0)).toStdString(),
                      normalised(valuesAfter(peer, "pc", 1).value(0)).toStdString())
                << run.toStdString() << "\ngdb:\n" << peer.toStdString();
        }
    }
}

// A step out of a helper inlined twice leaves the inlined code where gdb's finish does: from the
// third range of the second copy inlined into the recursive matcher, and from each place a
// breakpoint on the helper stops at in a matcher whose helper has a copy of itself inlined into
// it, where the step leaves both copies and the rows of no statement they start with.
TEST_F(DorrinGdbOptimisedPeerTest, AStepOutOfAHelperInlinedTwiceLeavesItAsGdbsFinish)
{
    const auto expectStepOutAsGdbs = [this](const QString &inside) {
        SCOPED_TRACE(inside.toStdString());
        const QString peer = gdb({"break *" + inside, "continue", "echo @at\\n", "bt 1", "delete", "finish",
                                  "echo @out\\n", "bt 2", "echo @pc\\n", "print/x $pc"});
        ASSERT_TRUE(frames(peer, "at").value(0).startsWith("match_op ")) << peer.toStdString();
        for (const char *target : kTargets) {
            SCOPED_TRACE(target);
            const QString ours = dorrin("var b = Debug.breakexpr(\"" + inside.toUtf8() +
                                            "\");\nDebug.go();\nDebug.echo(\"@at\");\nDebug.where();\nDebug.deletebreak(b);\n"
                                            "Debug.stepout();\nDebug.echo(\"@out\");\nDebug.where();\nDebug.echo(\"@pc\");\n"
                                            "Debug.echo(\"0x\" + Debug.evaluate(\"@pc\").toString(16));\n",
                                        0, target);
            expectStepOutAsGdbsFinish(ours, peer, 1);
        }
    };
    {
        SCOPED_TRACE("match.c -O2");
        const QByteArray match = dataProgram("match.c");
        build("match.c", match.constData(), "-O2");
        // The copy inlined at the repetition's line and its ranges, in address order.
        ElfDwarfFile file{Path(work.filePath("program.elf"))};
        file.open(true, 0, false, false, false, 0);
        ASSERT_TRUE(file.dwarf);
        const int repeat = lineOf(match.constData(), "repeat");
        std::vector<std::pair<uint64_t, uint64_t>> ranges;
        for (const auto &unit : file.dwarf->compileUnits) {
            std::vector<DwarfDebuggingInformationEntry *> calls;
            unit->entries()->collectByTag(0x1d, calls);
            for (DwarfDebuggingInformationEntry *call : calls) {
                DwarfAttributeValue line;
                if (ranges.empty() && call->name() == QLatin1String("match_op") && call->ownAttribute(0x59, &line) &&
                    int(line.value) == repeat)
                    call->scopeRanges(ranges);
            }
        }
        std::sort(ranges.begin(), ranges.end());
        ASSERT_GE(ranges.size(), 3u);
        expectStepOutAsGdbs(QStringLiteral("0x%1").arg(ranges[2].first + 4, 0, 16));
    }
    for (const char *optimisation : {"-O2", "-Os"}) {
        SCOPED_TRACE(std::string("matcher.c ") + optimisation);
        build("matcher.c", dataProgram("matcher.c").constData(), optimisation);
        // The places of gdb's breakpoint on the helper that the run reaches, each in a run of its own
        // that ends at the program's exit where it is not.
        const QString placed = gdb({"break match_op", "info breakpoints"});
        QStringList reached;
        bool nested = false;
        for (auto m = QRegularExpression(R"(^\d+\.\d+ +y +(0x[0-9a-f]+) )", QRegularExpression::MultilineOption)
                          .globalMatch(placed);
             m.hasNext();) {
            const QString location = m.next().captured(1);
            const QStringList shown = frames(gdb({"break *" + location, "break _exit", "continue", "echo @at\\n", "bt 2"}), "at");
            if (shown.value(0).startsWith("match_op ")) {
                reached << location;
                nested = nested || shown.value(1).startsWith("match_op ");
            }
        }
        ASSERT_TRUE(nested) << placed.toStdString();
        for (const QString &inside : reached)
            expectStepOutAsGdbs(inside);
    }
}

// A breakpoint by name on the helper inlined twice into the recursive matcher stops at its calls
// in gdb's order, each with the frames and arguments of its own activation of the matcher.
TEST_F(DorrinGdbOptimisedPeerTest, ABreakpointOnAHelperInlinedTwiceStopsAsGdbsInEachActivation)
{
    build("match.c", dataProgram("match.c").constData(), "-O2");
    const int stops = 5;
    QStringList commands{"break match_op"};
    QByteArray script = "Debug.breakexpr(\"match_op\");\n";
    for (int i = 0; i < stops; ++i) {
        commands << "continue" << QStringLiteral("echo @%1\\n").arg(i) << "bt" << "echo @end\\n";
        script += "Debug.go();\nDebug.echo(\"@" + QByteArray::number(i) + "\");\nDebug.where();\nDebug.echo(\"@end\");\n";
    }
    const QString peer = gdb(commands);
    ASSERT_TRUE(frames(peer, QString::number(stops - 1)).value(0).startsWith("match_op ")) << peer.toStdString();
    for (const char *target : kTargets) {
        SCOPED_TRACE(target);
        const QString ours = dorrin(script, 0, target);
        for (int i = 0; i < stops; ++i) {
            const QString marker = QString::number(i);
            const int shown = frames(peer, marker).indexOf(QRegularExpression("main \\d+"));
            ASSERT_GT(shown, 0) << peer.toStdString();
            EXPECT_EQ(frames(ours, marker).mid(0, shown + 1), frames(peer, marker).mid(0, shown + 1))
                << i << "\n" << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
            EXPECT_EQ(arguments(ours, marker).mid(0, shown + 1), arguments(peer, marker).mid(0, shown + 1)) << i;
        }
    }
}

// At -O2 a const method whose "this" the compiler no longer passes names it by its caller's call
// site: its value is the one the caller gave, as gdb reads it, never 0.
TEST_F(DorrinGdbOptimisedPeerTest, AParameterNoLongerPassedIsTheCallersAsGdbs)
{
    Plan plan = stopIn("account.cpp", "Account::positive", "-O2");
    askAll(plan, {"this", "balance"}, kValueQueries);
    const QString peer = gdb(plan.gdb << "echo @end\\n");
    ASSERT_NE(normalised(answer(peer, "v0")), "0") << peer.toStdString();
    expectAnswersAsGdbs(plan, peer, true);
}

// A reference prints as a pointer does: the address it refers to, which gdb prints after the
// reference's type; what it refers to prints through it as gdb's does, text pointers with their
// addresses before their texts, at -O0 and -O2.
TEST_F(DorrinGdbOptimisedPeerTest, AReferencePrintsTheAddressItRefersTo)
{
    for (const char *optimisation : {"-O0", "-O2"}) {
        SCOPED_TRACE(optimisation);
        Plan plan = stopIn("account.cpp", "Account::apply", optimisation);
        int k = 0;
        for (const char *e : {"entry", "entry.amount", "entries[1]"})
            ask(plan, QStringLiteral("v%1").arg(k++), QStringLiteral("print ") + e,
                "Debug.print(\"" + QByteArray(e) + "\");");
        const QString peer = gdb(plan.gdb << "echo @end\\n");
        const auto printed = [](const QString &text) { return QString(text).remove(QRegularExpression("^\\$\\d+ = ")); };
        const QRegularExpressionMatch referred =
            QRegularExpression("^\\(const \\(anonymous namespace\\)::Entry &\\) @(0x[0-9a-f]+): ")
                .match(printed(answer(peer, "v0")));
        ASSERT_TRUE(referred.hasMatch()) << peer.toStdString();
        for (const char *target : kTargets) {
            SCOPED_TRACE(target);
            const QString ours = dorrin(plan.ours + "Debug.echo(\"@end\");\n", 0, target);
            EXPECT_EQ(normalised(answer(ours, "v0")).toStdString(), normalised(referred.captured(1)).toStdString())
                << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
            for (const char *marker : {"v1", "v2"})
                EXPECT_EQ(answer(ours, marker).toStdString(), printed(answer(peer, marker)).toStdString())
                    << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
        }
    }
}

// Steps and steps over in optimised code stop where gdb's do, stop by stop: a loop's line split
// by discriminators is one line, a breakpoint that a step reaches ends it, a row that starts an
// inlined call is where a step over meets the call, and a step into code whose call frames the
// program leaves undescribed is stopped in. gdb's "next" also stops in such a callee (the start-up
// library's _exit), seeing no call; ours passes over it as over any call, so the comparison ends there.
TEST_F(DorrinGdbOptimisedPeerTest, StepsInOptimisedCodeStopWhereGdbsDo)
{
    const struct {
        const char *name, *function, *optimisation;
    } runs[] = {
        {"account.cpp", "Account::apply", "-Os"},
        {"match.c", "match_op", "-Os"},
        {"tree.c", "add_recursive", "-O2"},
        {"account.cpp", "Account::positive", "-O0"},
    };
    // The innermost frame of each stop: its function and line, "-" for code without lines.
    const auto innermost = [](const QString &output, int stops) {
        const QRegularExpression frame(R"(^(?:#0 +(?:0x[0-9a-f]+ in )?|0\) (?:[^(\n]* (?=[\w:]+\())?)([\w:]+)[ (].*?(?:(?: at |\t)\S+:(\d+))?$)",
                                       QRegularExpression::MultilineOption);
        QStringList result;
        for (int i = 0; i < stops; ++i) {
            const QString part = output.section(QStringLiteral("@s%1\n").arg(i), 1).section(QLatin1String("\n@"), 0, 0);
            const QRegularExpressionMatch m = frame.match(part);
            result << (m.hasMatch() ? m.captured(1) + QLatin1Char(' ') + (m.captured(2).isEmpty() ? "-" : m.captured(2))
                                    : QString());
        }
        return result;
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(std::string(run.name) + " " + run.function + " " + run.optimisation);
        build(run.name, dataProgram(run.name).constData(), run.optimisation);
        const QString placed = gdb({QStringLiteral("break ") + run.function});
        // A function inlined at several places has a breakpoint at each: ours is then set by name.
        const QRegularExpressionMatch single =
            QRegularExpression(R"(Breakpoint 1 at (0x[0-9a-f]+)(?![0-9a-f]|: \S+\. \(\d+ locations\)))").match(placed);
        QStringList commands{QStringLiteral("break ") + run.function, "continue"};
        const int steps = 4, nexts = 3;
        for (int i = 0; i < steps + nexts; ++i)
            commands << (i < steps ? "step" : "next") << QStringLiteral("echo @s%1\\n").arg(i) << "bt 1";
        QStringList expected = innermost(gdb(commands), steps + nexts);
        ASSERT_FALSE(expected.contains(QString())) << expected.join(", ").toStdString();
        int compared = steps;
        while (compared < steps + nexts && !expected[compared].endsWith(QLatin1String(" -")))
            ++compared;
        expected = expected.mid(0, compared);
        QByteArray script = "Debug.breakexpr(\"" + (single.hasMatch() ? single.captured(1).toUtf8() : QByteArray(run.function)) +
                            "\");\nDebug.go();\n";
        for (int i = 0; i < compared; ++i)
            script += QByteArray(i < steps ? "Debug.stepinto();\n" : "Debug.stepover();\n") + "Debug.echo(\"@s" +
                      QByteArray::number(i) + "\");\nDebug.where();\n";
        for (const char *target : kTargets) {
            SCOPED_TRACE(target);
            const QString ours = dorrin(script, 0, target);
            EXPECT_EQ(innermost(ours, compared).join(", ").toStdString(), expected.join(", ").toStdString())
                << ours.toStdString();
        }
    }
}

// A library function that branches on to another leaves no return address, yet gdb shows it from
// the compiler's call records: a stop in the function branched to lists the one that branched
// between it and its caller, with that branch's line, and a step out from there goes on in the
// caller, past the function that branched, as gdb's finish does.
TEST_F(DorrinGdbOptimisedPeerTest, AFunctionPassedThroughByATailCallIsAFrameAsGdbs)
{
    for (const char *optimisation : {"-O2", "-Os"}) {
        SCOPED_TRACE(optimisation);
        build("greet.c", dataProgram("greet.c").constData(), optimisation);
        const QString peer = gdb({"break _puts_r", "continue", "echo @at\\n", "bt 3", "finish", "echo @out\\n",
                                  "bt 2", "echo @pc\\n", "print/x $pc"});
        ASSERT_EQ(frames(peer, "at").mid(0, 3).replaceInStrings(QRegularExpression(" \\d+$"), QString()),
                  QStringList({"_puts_r", "puts", "greet"}))
            << peer.toStdString();
        for (const char *target : kTargets) {
            SCOPED_TRACE(target);
            const QString ours = dorrin("Debug.breakexpr(\"_puts_r\");\nDebug.go();\nDebug.echo(\"@at\");\n"
                                        "Debug.where();\nDebug.stepout();\nDebug.echo(\"@out\");\nDebug.where();\n"
                                        "Debug.echo(\"@pc\");\n"
                                        "Debug.echo(\"0x\" + Debug.evaluate(\"@pc\").toString(16));\n",
                                        0, target);
            expectStepOutAsGdbsFinish(ours, peer, 3);
        }
    }
}

// Up through every frame of a recursion at -O2 and -Os each frame shows its own activation's
// arguments, locals and expressions, as gdb does, in the call stack's rows too: the level that
// jumped to the helper is a frame of its own, and a value kept in a register that a callee's
// unwind data leaves undefined is "<optimized out>" above that callee.
TEST_F(DorrinGdbOptimisedPeerTest, CallerFramesShowTheirOwnActivationsValuesAsGdbs)
{
    const struct {
        const char *name, *optimisation, *stop;
        QStringList expressions;
        int continues;
    } programs[] = {
        {"nest.c", "-O2", "leaf", {"re + 1", "s", "bi * 2", "st->calls"}, 0},
        {"nest.c", "-Os", "leaf", {"re + 1", "s", "bi * 2", "st->calls"}, 0},
        {"lost.c", "-O2", "leaf", {}, 1},
    };
    for (const auto &program : programs) {
        SCOPED_TRACE(std::string(program.name) + program.optimisation);
        Plan plan = stopIn(program.name, program.stop, program.optimisation);
        for (int k = 0; k < program.continues; ++k)
            plan.gdb << "continue", plan.ours += "Debug.go();\n";
        QStringList listing = plan.gdb;
        listing << "set print entry-values no" << "echo @bt\\n" << "bt";
        const QString first = gdb(listing << "echo @end\\n");
        const QList<QStringList> rows = arguments(first, "bt");
        ASSERT_GE(rows.size(), 3) << first.toStdString();
        // Every frame below main's, each with its own names and the expressions gdb evaluates
        // there: those it refuses (a value it has not got) are no point of comparison.
        int k = 0;
        for (int index = 1; index + 1 < rows.size(); ++index) {
            QStringList frame = plan.gdb;
            frame << QStringLiteral("select-frame %1").arg(index) << "echo @names\\n" << "info args" << "info locals";
            for (int e = 0; e < program.expressions.size(); ++e)
                frame << QStringLiteral("echo @e%1\\n").arg(e) << "print " + program.expressions[e];
            const QString listed = gdb(frame << "echo @end\\n");
            QStringList asked = listedNames(listed, "names");
            for (int e = 0; e < program.expressions.size(); ++e) {
                const QString given = answer(listed, QStringLiteral("e%1").arg(e));
                if (!given.isEmpty() && !given.startsWith('@'))
                    asked << program.expressions[e];
            }
            plan.gdb << QStringLiteral("select-frame %1").arg(index);
            plan.ours += "Debug.locate(" + QByteArray::number(index) + ");\n";
            for (const QString &e : asked)
                ask(plan, QStringLiteral("v%1").arg(k++), "print " + e, "Debug.print(\"" + e.toUtf8() + "\");");
        }
        const QString peer = gdb(plan.gdb << "echo @end\\n");
        ASSERT_TRUE(QLatin1String(program.name) != QLatin1String("lost.c") || peer.contains("<optimized out>"))
            << peer.toStdString();
        expectAnswersAsGdbs(plan, peer, true);
        // The call stack's rows give each caller's arguments as gdb's backtrace does.
        for (const char *target : kTargets) {
            SCOPED_TRACE(target);
            const QString ours = dorrin(plan.ours.left(plan.ours.indexOf("Debug.locate")) +
                                            "Debug.echo(\"@bt\");\nDebug.where();\nDebug.echo(\"@end\");\n",
                                        0, target);
            EXPECT_EQ(arguments(ours, "bt").mid(0, rows.size()), rows) << ours.toStdString() << first.toStdString();
        }
    }
}

// Each function of a chain of tail calls is a frame of its own, as gdb shows them; where a function
// reaches the one stopped in by two of its tail calls, neither way is certain and, as in gdb, no
// frame stands for it; a step out from there goes on in the physical caller as gdb's finish does.
TEST_F(DorrinGdbOptimisedPeerTest, ChainsOfTailCallsAreFramesWhereTheWayIsCertainAsGdbs)
{
    for (const char *optimisation : {"-O2", "-Os"}) {
        SCOPED_TRACE(optimisation);
        build("tails.c", dataProgram("tails.c").constData(), optimisation);
        const QString peer = gdb({"break leaf", "continue", "echo @chain\\n", "bt 4", "continue", "echo @at\\n",
                                  "bt 2", "finish", "echo @out\\n", "bt 2", "echo @pc\\n", "print/x $pc"});
        ASSERT_EQ(frames(peer, "chain").replaceInStrings(QRegularExpression(" \\d+$"), QString()),
                  QStringList({"leaf", "middle", "outer", "main"}))
            << peer.toStdString();
        ASSERT_EQ(frames(peer, "at").value(1).section(' ', 0, 0), "main") << peer.toStdString();
        for (const char *target : kTargets) {
            SCOPED_TRACE(target);
            const QString ours = dorrin("Debug.breakexpr(\"leaf\");\nDebug.go();\nDebug.echo(\"@chain\");\n"
                                        "Debug.where();\nDebug.go();\nDebug.echo(\"@at\");\nDebug.where();\n"
                                        "Debug.stepout();\nDebug.echo(\"@out\");\nDebug.where();\n"
                                        "Debug.echo(\"@pc\");\n"
                                        "Debug.echo(\"0x\" + Debug.evaluate(\"@pc\").toString(16));\n",
                                        0, target);
            EXPECT_EQ(frames(ours, "chain").mid(0, 4).join(", ").toStdString(),
                      frames(peer, "chain").join(", ").toStdString())
                << ours.toStdString() << "\ngdb:\n" << peer.toStdString();
            expectStepOutAsGdbsFinish(ours, peer, 2);
        }
    }
}

// The locals of a key schedule at -O2 that the compiler folded away are listed and printed as gdb
// shows them, "<optimized out>" with their types: at the entry, in the loop and after it, and one
// frame up from the check it ends by jumping to, where its arguments are gone too.
TEST_F(DorrinGdbOptimisedPeerTest, LocalsOfAnOptimisedScopeAreListedAsGdbs)
{
    const QByteArray source = dataProgram("keys.c");
    build("keys.c", source.constData(), "-O2");
    for (const auto &[marker, frame] : {std::pair{"if (keysize", 0}, {"t1 = w1", 0}, {"sink = ctx->rounds", 0}, {"in check", 1}}) {
        SCOPED_TRACE(marker);
        const QString line = QString::number(lineOf(source.constData(), marker));
        Plan plan;
        plan.gdb << "break keys.c:" + line << "continue" << QStringLiteral("select-frame %1").arg(frame);
        plan.ours = "Debug.breakline(\"keys.c\", " + line.toUtf8() + ");\nDebug.go();\nDebug.where();\nDebug.locate(" +
                    QByteArray::number(frame) + ");\n";
        QStringList listing = plan.gdb;
        const QStringList names = listedNames(gdb(listing << "echo @names\\n" << "info args" << "info locals"
                                                          << "echo @end\\n"), "names");
        ASSERT_GE(names.size(), 10) << "the arguments and the schedule's words";
        askAll(plan, names, kValueQueries);
        const QString peer = gdb(plan.gdb << "echo @end\\n");
        ASSERT_TRUE(peer.contains("<optimized out>")) << peer.toStdString();
        expectAnswersAsGdbs(plan, peer, true);
    }
}

// A step out of a function reached by a tail call returns where gdb's finish does: to the caller of
// the function that jumped to it, whose frame nothing returns into.
TEST_F(DorrinGdbOptimisedPeerTest, AStepOutOfATailCalledFunctionLandsWhereGdbsFinishDoes)
{
    for (const char *optimisation : {"-O2", "-Os"}) {
        SCOPED_TRACE(optimisation);
        Plan plan = stopIn("nest.c", "leaf", optimisation);
        ask(plan, "out", "finish", "Debug.stepout();");
        ask(plan, "pc", "print/x $pc", "Debug.echo(\"0x\" + Debug.evaluate(\"@pc\").toString(16));");
        ask(plan, "bt", "bt", "Debug.where();");
        const QString peer = gdb(plan.gdb << "echo @end\\n");
        ASSERT_TRUE(peer.contains("Value returned")) << peer.toStdString();
        for (const char *target : kTargets) {
            SCOPED_TRACE(target);
            const QString ours = dorrin(plan.ours + "Debug.echo(\"@end\");\n", 0, target);
            EXPECT_EQ(normalised(answer(ours, "pc")), normalised(answer(peer, "pc"))) << ours.toStdString();
            EXPECT_EQ(frames(ours, "bt").mid(0, 5), frames(peer, "bt").mid(0, 5)) << ours.toStdString();
        }
    }
}

// Deep in a recursion at -O2, a caller's parameter that no register or call site gives back any
// more is "<optimized out>" and still of its declared type, as gdb's whatis writes it.
TEST_F(DorrinGdbOptimisedPeerTest, AValueGoneInACallerFrameKeepsItsTypeAsGdbs)
{
    // The ninth stop is two levels deep; above it the two add_recursive frames.
    Plan plan = stopIn("tree.c", "add_recursive", "-O2");
    for (int k = 0; k < 8; ++k)
        plan.gdb << "continue", plan.ours += "Debug.go();\n";
    for (int frame = 1; frame <= 2; ++frame) {
        plan.gdb << QStringLiteral("select-frame %1").arg(frame);
        plan.ours += "Debug.locate(" + QByteArray::number(frame) + ");\n";
        for (const char *name : {"tree", "elem", "depth"}) {
            const QString at = QString::number(frame) + name;
            ask(plan, "v" + at, QStringLiteral("print ") + name, "Debug.print(\"" + QByteArray(name) + "\");");
            ask(plan, "w" + at, QStringLiteral("whatis ") + name, "Debug.printtype(\"" + QByteArray(name) + "\");");
        }
    }
    const QString peer = gdb(plan.gdb << "echo @end\\n");
    ASSERT_TRUE(peer.contains("<optimized out>")) << peer.toStdString();
    expectAnswersAsGdbs(plan, peer, true);
}

// At -Os the blocks of a loop can keep no code of their own: their locals are then the enclosing
// scope's, as gdb reads them, listed and printed "<optimized out>" one frame up in the caller.
TEST_F(DorrinGdbOptimisedPeerTest, LocalsOfBlocksWithoutCodeAreTheEnclosingScopesAsGdbs)
{
    for (const char *name : {"regex.c", "matcher.c"}) {
        SCOPED_TRACE(name);
        Plan plan = stopIn(name, "bar", "-Os");
        plan.gdb << "select-frame 1";
        plan.ours += "Debug.locate(1);\n";
        QStringList listing = plan.gdb;
        const QStringList names =
            listedNames(gdb(listing << "echo @names\\n" << "info locals" << "echo @end\\n"), "names");
        ASSERT_TRUE(names.contains("k") && names.contains("result")) << names.join(", ").toStdString();
        askAll(plan, names, kValueQueries);
        const QString peer = gdb(plan.gdb << "echo @end\\n");
        expectAnswersAsGdbs(plan, peer, true);
    }
}
