/*
 * Checks how breakpoint requests made to the debugger arrive at a scripted target that records
 * what it is told to plant and clear. Requests enter at three levels: a raw access and address, a
 * source line, or an expression with an optional condition. The tests read the result back through
 * lastPlanted() as flags, address, extent, value and mask. A request that cannot be served has to
 * throw DebuggerBreakpointFailure with a known message. Tests that need symbols or line data first
 * build a small ARM program and load it into the session.
 */
#include "ARMDebuggerSession.h"

#include "debugger/programs/tests/DebuggerTestPrograms.h"
#include "elf/ElfSymbol.h"
#include "debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h"

#include <gtest/gtest.h>

#include <functional>

// Pins the translation of one raw request into the target's flag word. The words are sums of bits:
// execute gives 0x04, read 0x08, write 0x10, temporary adds 0x02, and an action may add a bit of
// its own. A temporary read is therefore 0x08 + 0x02 = 0x0A, and a read/write with "Set Chain" is
// 0x18 + 0x80 = 0x98.
TEST(ARMDebuggerBreakpointsTest, RequestsBecomeTheFlagWordsOfTheTarget)
{
    struct Case
    {
        // The number is not an index into dataAccessChoices(): 1 plants the write bit 0x10 and 2
        // the read bit 0x08, while the list puts "Read" before "Write".
        int access;
        uint32_t address, size;
        bool temporary, hardware;
        const char *action;
        uint32_t flags, plantedAddress, plantedSize;
        bool plantedHardware;
    };
    // The first two rows show normalising: the odd address 0x1001 loses its low bit and a size of
    // 0 becomes 1, whereas 8 bytes of code become a hardware range although the request did not
    // ask for hardware. The data rows are likewise all expected in hardware.
    const Case cases[] = {
        {0, 0x1001, 0, false, false, "Stop", 0x04, 0x1000, 1, false},
        {0, 0x1000, 8, false, false, "Stop", 0x04, 0x1000, 8, true},
        {2, 0x2000, 4, true, false, "Stop", 0x0A, 0x2000, 4, true},
        {3, 0x2000, 4, false, false, "Stop", 0x18, 0x2000, 4, true},
        {3, 0x2000, 4, true, false, "Stop", 0x1A, 0x2000, 4, true},
        {3, 0x2000, 4, false, false, "Set Chain", 0x98, 0x2000, 4, true},
        {1, 0x2000, 4, false, false, "Trace Data", 0x100010, 0x2000, 4, true},
        {0, 0x1000, 1, true, false, "Trace Start", 0x40006, 0x1000, 1, false},
        {0, 0x0800, 1, false, false, "Stop", 0x44, 0x0800, 1, true},
    };
    for (const Case &c : cases) {
        // A fresh session for each row keeps lastPlanted() from returning a breakpoint left by the
        // row before.
        ARMDebuggerSession s;
        s.debugger.setTargetBreakpoint(false, c.access, c.address, c.size, 0, 0xFFFFFFFF, c.temporary, 0,
                                       c.hardware, c.action);
        const ScriptedTargetBreakpoint *b = s.target.lastPlanted();
        ASSERT_TRUE(b) << c.action;
        EXPECT_EQ(b->flags, c.flags) << c.access << " " << c.action;
        EXPECT_EQ(b->where, c.plantedAddress) << c.access;
        EXPECT_EQ(b->extent, c.plantedSize) << c.access;
        EXPECT_EQ(b->hardware, c.plantedHardware) << c.access;
    }
    // With no program loaded there is no symbol to tell ARM from Thumb, so the debugger falls back
    // on its current instruction set, which is ARM for a core outside the M profile. That adds
    // 0x20 to the temporary execute word: 0x20 + 0x04 + 0x02 = 0x26.
    ARMDebuggerSession arm(v7A);
    arm.debugger.setTargetBreakpoint(false, 0, 0x1000, 1, 0, 0xFFFFFFFF, true, 0, false, "Stop");
    EXPECT_EQ(arm.target.lastPlanted()->flags, 0x26u) << "ARM code outside any program file";
    // Access 5 is none of the codes 0 to 3 used above and must be refused. FAIL() ends the test if
    // the call returns normally, and an exception of another type is not caught here, so gtest
    // reports it.
    try {
        arm.debugger.setTargetBreakpoint(false, 5, 0x1000, 4, 0, 0xFFFFFFFF, false, 0, false, "Stop");
        FAIL();
    } catch (const DebuggerBreakpointFailure &failure) {
        EXPECT_EQ(failure.message, "Unsupported breakpoint type");
    }
}

TEST(ARMDebuggerBreakpointsTest, ActionsDeletionAndHitsReportedOncePerRequest)
{
    ARMDebuggerSession s;
    EXPECT_EQ(s.debugger.breakpointActions(), QStringList({"Stop"}));
    EXPECT_EQ(ARMDebugger::dataAccessChoices(), QStringList({"Execute", "Read", "Write", "Read/Write"}));
    // What the windows ask through the interface.
    const SymbolicDebuggerInterface &windows = s.debugger;
    EXPECT_EQ(windows.actionChoices(), s.debugger.breakpointActions());
    EXPECT_EQ(windows.accessChoices(), ARMDebugger::dataAccessChoices());
    for (const char *action : {"", "Stop", "Trace Start"})
        EXPECT_EQ(windows.hardwareBreakpointChoices(action), QStringList({"Any"})) << action;
    EXPECT_EQ(windows.defaultRegisterSize(), 4u);

    ScriptedTargetBreakpoint first(0x100, 1, 4, false), second(0x104, 1, 4, false), owner(0x100, 8, 4, true);
    // A linked pair belongs to one request, so deleting the first must clear the second too, in
    // that order. If only the head were cleared, the second would stay planted with nobody left to
    // delete it.
    first.linked = &second;
    s.debugger.deleteBreakpoint(&first);
    EXPECT_EQ(s.target.cleared, std::vector<ARMBreakpoint *>({&first, &second}));
    // A null breakpoint stands for all of them: the request reaches the target as one "clearAll"
    // call.
    s.debugger.deleteBreakpoint(nullptr);
    EXPECT_EQ(s.target.calls.back(), "clearAll");

    // Two planted breakpoints that share an owner are reported as that owner. The result is a set,
    // so both being hit in the same stop still yields a single entry.
    first.owner = &owner;
    second.owner = &owner;
    s.target.hits = {&first, &second};
    EXPECT_EQ(s.debugger.hitBreakpoints(), std::set<DebuggerBreakpoint *>({&owner}));
}

TEST(ARMDebuggerBreakpointsTest, AUserTemporaryBreakpointEndsOnlyWithItsOwnHit)
{
    ARMDebuggerSession s;
    // A temporary request, as run-to makes, is the target's to remove at the next stop.
    s.debugger.setExpressionBreakpoint(EvaluationContext(), "0x1000", "Execute", 0, false, true, QString());
    EXPECT_EQ(s.target.lastPlanted()->flags, 0x06u);
    // A script's one-shot is kept by its pointer: a target that dropped it at any stop would leave it dangling.
    DebuggerBreakpoint *once = s.debugger.setExpressionBreakpoint(EvaluationContext(), "0x1000", "Execute", 0, false,
                                                                  false, QString());
    // keepUntilHit() moves the one-shot bookkeeping from the target to the debugger. The planted
    // word stays 0x04, without the temporary bit 0x02, so the target has no reason to drop it
    // early.
    s.debugger.keepUntilHit(once);
    ASSERT_EQ(once, s.target.lastPlanted());
    EXPECT_EQ(s.target.lastPlanted()->flags, 0x04u) << "planted as an ordinary breakpoint";
    s.debugger.deleteHitTemporaryBreakpoints(0x2000);
    EXPECT_TRUE(s.target.cleared.empty()) << "a stop elsewhere keeps it";
    // The hit list is what decides now. The earlier call had an empty list and cleared nothing;
    // with the breakpoint in the list, the same call clears it exactly once.
    s.target.hits = {s.target.planted.back().get()};
    s.debugger.deleteHitTemporaryBreakpoints(0x1000);
    EXPECT_EQ(s.target.cleared, std::vector<ARMBreakpoint *>({s.target.planted.back().get()}));
}

TEST(ARMDebuggerBreakpointsTest, SourceLinesFunctionsAndVariablesOfAProgram)
{
    const QString path = buildArmProgram("armdbg-breakpoints",
                                         "int counter;\n"
                                         "int bump(int x)\n"
                                         "{\n"
                                         "    return x + 1;\n"
                                         "}\n"
                                         "int main(void)\n"
                                         "{\n"
                                         "    counter = bump(counter);\n"
                                         "    return 0;\n"
                                         "}\n",
                                         {"-g", "-O0"});
    ASSERT_FALSE(path.isEmpty());
    ARMDebuggerSession s;
    s.debugger.loadProgramFile(Path(path), 0);
    ASSERT_FALSE(s.debugger.sourceFileNames().isEmpty());
    // The path is taken from the debug information instead of being composed here, so that it has
    // the form the line lookup compares against.
    const Path source(s.debugger.sourceFileNames()[0]);
    uint64_t line8 = 0;
    ASSERT_TRUE(s.debugger.lowestSourceLineAddress(QString(), source, 8, line8));
    s.debugger.setSourceBreakpoint(QString(), source, 8, 0, false, false, "Stop");
    EXPECT_EQ(s.target.lastPlanted()->where, line8);
    EXPECT_EQ(s.target.lastPlanted()->flags, 0x04u);
    // Turns the outcome of a request into text so that it can be compared in one line: the
    // failure's message, or "set" when nothing was thrown. Other exception types pass through and
    // fail the test.
    const auto failureOf = [&](const std::function<void()> &set) {
        try {
            set();
        } catch (const DebuggerBreakpointFailure &failure) {
            return failure.message;
        }
        return std::string("set");
    };
    // A line without code and a file the program does not know give the same message, so a caller
    // cannot tell the two apart by it.
    EXPECT_EQ(failureOf([&] { s.debugger.setSourceBreakpoint(QString(), source, 1, 0, false, false, "Stop"); }),
              "No code for breakpoint");
    EXPECT_EQ(failureOf([&] { s.debugger.setSourceBreakpoint(QString(), Path("missing.c"), 8, 0, false, false, "Stop"); }),
              "No code for breakpoint");
    EXPECT_EQ(failureOf([&] { s.debugger.setExpressionBreakpoint(EvaluationContext(), "counter +", "Execute", 0, false, false, QString()); }),
              "Invalid expression");
    // A name that is no symbol parses; the expression layer's own failure names it.
    const std::string unknown =
        failureOf([&] { s.debugger.setExpressionBreakpoint(EvaluationContext(), "nosuch", "Execute", 0, false, false, QString()); });
    EXPECT_NE(unknown, "set");
    EXPECT_NE(unknown.find("nosuch"), std::string::npos) << unknown;

    ElfDwarfFile *file = nullptr;
    // Clearing bit 0 in the comparison below makes it hold whether or not the symbol's address
    // carries the Thumb bit; the planted address must not carry it.
    const uint64_t bump = s.debugger.findSymbol(QString(), "bump", file)->address();
    s.debugger.setExpressionBreakpoint(EvaluationContext(), "bump", "Execute", 0, false, false, QString());
    EXPECT_EQ(s.target.lastPlanted()->where, bump & ~1u);
    EXPECT_EQ(s.target.lastPlanted()->extent, 1u);
    // The same name now gives a range: "Execute" above plants one byte at the entry, while a trace
    // action without a stated access takes in the body of the function and needs hardware.
    s.debugger.setExpressionBreakpoint(EvaluationContext(), "bump", QString(), 0, false, false, "Trace Include");
    EXPECT_GT(s.target.lastPlanted()->extent, 4u) << "the range covers the function";
    EXPECT_TRUE(s.target.lastPlanted()->hardware);

    s.debugger.setExpressionBreakpoint(EvaluationContext(), "counter", QString(), 0, false, false, QString());
    EXPECT_EQ(s.target.lastPlanted()->flags, 0x10u) << "a variable becomes a write watch";
    EXPECT_TRUE(s.target.lastPlanted()->hardware);
    s.debugger.setExpressionBreakpoint(EvaluationContext(), "0x1000", "Execute", 0, false, false, QString());
    EXPECT_EQ(s.target.lastPlanted()->where, 0x1000u);
    EXPECT_THROW(s.debugger.setExpressionBreakpoint(EvaluationContext(), "counter +", QString(), 0, false, false, QString()),
                 DebuggerBreakpointFailure);
}

// Covers expressions that carry more than an address. A comparison with a constant becomes a value
// and mask for the target to match, a member becomes an address inside its variable, and forms the
// hardware compare cannot express are refused before anything is planted.
TEST(ARMDebuggerBreakpointsTest, ConditionsOverEntitiesBecomeWatchedRangesValuesAndMasks)
{
    // The member flags follows a four-byte int, which puts it at offset 4 of s and explains the
    // structure + 4 below. The label marker is written in assembler without a .size, so its symbol
    // has size 0.
    const QString path = buildArmProgram("armdbg-conditions",
                                         "struct S { int a; unsigned flags; } s;\n"
                                         "int counter;\n"
                                         "int other;\n"
                                         "__asm__(\".data\\n.global marker\\nmarker: .word 0\\n.text\");\n"
                                         "int main(void)\n"
                                         "{\n"
                                         "    s.flags |= 4;\n"
                                         "    return counter + other + s.a;\n"
                                         "}\n",
                                         {"-g", "-O0"});
    ASSERT_FALSE(path.isEmpty());
    ARMDebuggerSession s;
    s.debugger.loadProgramFile(Path(path), 0);
    ElfDwarfFile *file = nullptr;
    const uint64_t counter = s.debugger.findSymbol(QString(), "counter", file)->address();
    const uint64_t structure = s.debugger.findSymbol(QString(), "s", file)->address();

    struct Planted
    {
        const char *expression, *access;
        uint64_t where;
        uint32_t extent, value, mask, flags;
    };
    // For "(s.flags & 0xF0) == 0x40" the compared bits are 0xF0, so the mask is the complement
    // 0xFFFFFF0F and the value 0x40. A plain comparison ignores nothing and has mask 0; no
    // comparison at all ignores every bit and has 0xFFFFFFFF. For the "||" row the last breakpoint
    // planted is the one for counter, the left operand. The cast to int gives four bytes, a bare
    // number one.
    const Planted planted[] = {
        // The target's mask names the bits its value compare ignores.
        {"counter == 5", "", counter, 4, 5, 0, 0x10},
        {"(s.flags & 0xF0) == 0x40", "Read", structure + 4, 4, 0x40, 0xFFFFFF0F, 0x08},
        {"s.flags", "Read/Write", structure + 4, 4, 0, 0xFFFFFFFF, 0x18},
        {"counter == 1 || other == 2", "Write", counter, 4, 1, 0, 0x10},
        {"*(int *)0x20000100", "Write", 0x20000100, 4, 0, 0xFFFFFFFF, 0x10},
        {"0x20000200", "Read", 0x20000200, 1, 0, 0xFFFFFFFF, 0x08},
    };
    for (const Planted &p : planted) {
        // A throw has to end the test here, because lastPlanted() would still return the
        // breakpoint of the previous row and the checks would compare the wrong one.
        ASSERT_NO_THROW(s.debugger.setExpressionBreakpoint(EvaluationContext(), p.expression, p.access, 0, false, false,
                                                           QString()))
            << p.expression;
        const ScriptedTargetBreakpoint *b = s.target.lastPlanted();
        EXPECT_EQ(b->where, p.where) << p.expression;
        EXPECT_EQ(b->extent, p.extent) << p.expression;
        EXPECT_EQ(b->value, p.value) << p.expression;
        EXPECT_EQ(b->mask, p.mask) << p.expression;
        EXPECT_EQ(b->flags, p.flags) << p.expression;
        EXPECT_TRUE(b->hardware) << p.expression;
    }

    // A label of no size is watched as one word, not as a range of no bytes.
    const uint64_t marker = s.debugger.findSymbol(QString(), "marker", file)->address();
    s.debugger.setExpressionBreakpoint(EvaluationContext(), "marker", "Write", 0, false, false, QString());
    EXPECT_EQ(s.target.lastPlanted()->where, marker);
    EXPECT_EQ(s.target.lastPlanted()->extent, 4u);

    // The order of the checks shows in the messages: "5 == counter" breaks the rule for both sides
    // but is refused for its right side, and "5 == 5", whose right side is a constant, gets as far
    // as the left side.
    const std::pair<const char *, const char *> refused[] = {
        {"counter != 5", "Unsupported breakpoint operation"},
        {"5 == counter", "Constant required for rhs"},
        {"5 == 5", "Symbol required for lhs"},
        {"counter > 5", "Unsupported breakpoint operation"},
        {"!counter", "Unsupported breakpoint operation"},
        {"counter == other", "Constant required for rhs"},
        {"(counter & other) == 1", "Constant required for rhs of mask"},
        {"!(counter == 5)", "! only applicable to range expressions"},
        {"1.5", "Expression has no address"},
        {"counter +", "Invalid expression"},
    };
    for (const auto &[expression, failure] : refused) {
        // A refusal must come before any planting. Comparing the count before and after catches a
        // condition that plants one part and then fails on the next.
        const size_t before = s.target.planted.size();
        try {
            s.debugger.setExpressionBreakpoint(EvaluationContext(), expression, "Write", 0, false, false, QString());
            ADD_FAILURE() << expression;
        } catch (const DebuggerBreakpointFailure &error) {
            // Only the start of the message is compared, since rfind with position 0 matches at
            // the beginning alone; a failure may add detail after the fixed text.
            EXPECT_EQ(error.message.rfind(failure, 0), 0u) << expression << ": " << error.message;
        }
        EXPECT_EQ(s.target.planted.size(), before) << "nothing reaches the target for " << expression;
    }
}

TEST(ARMDebuggerBreakpointsTest, ALocationNamingAProgramFindsTheNameInThatProgram)
{
    const QByteArray source = "int main(void)\n{\n    return 0;\n}\n";
    // The same source is linked at two addresses, so the two programs both define main and only
    // the planted address reveals which of them the lookup used: 0x4000 or 0x8000.
    const QString application = buildArmProgram("armdbg-application", source, {"-Wl,-Ttext=0x4000"});
    const QString loader = buildArmProgram("armdbg-loader", source, {"-Wl,-Ttext=0x8000"});
    ASSERT_FALSE(application.isEmpty() || loader.isEmpty());
    ARMDebuggerSession s;
    s.debugger.loadProgramFile(Path(application), 0);
    s.debugger.loadProgramFile(Path(loader), 0);
    EvaluationContext location;
    location.fileName = application;
    // Both programs are asked for in turn. If the location were ignored, the lookup would give the
    // same main both times and one of the two address checks would fail.
    s.debugger.setExpressionBreakpoint(location, "main", "Execute", 0, true, false, QString());
    ASSERT_TRUE(s.target.lastPlanted());
    EXPECT_EQ(s.target.lastPlanted()->where & ~1u, 0x4000u);
    location.fileName = loader;
    s.debugger.setExpressionBreakpoint(location, "main", "Execute", 0, true, false, QString());
    EXPECT_EQ(s.target.lastPlanted()->where & ~1u, 0x8000u);
    // An address is evaluated as it is without a location.
    s.debugger.setExpressionBreakpoint(location, "0x8010", "Execute", 0, true, false, QString());
    EXPECT_EQ(s.target.lastPlanted()->where, 0x8010u);
    // A location that names no loaded program leaves every program to the lookup.
    location.fileName = QStringLiteral("other.elf");
    EXPECT_NO_THROW(s.debugger.setExpressionBreakpoint(location, "main", "Execute", 0, true, false, QString()));
}
