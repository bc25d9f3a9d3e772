// The trace window and execution counts of the ARM debugger over the simulator target, for a
// program built at test time, against the instructions qemu executes for the same program.
#include "ARMDebuggerSession.h"
#include "debugger/arm/core/ARMDebugger.h"
#include "debugger/programs/ElfDwarfFiles.h"
#include "simulator/targetinterface/tests/SimulatorTargetFixture.h"
#include "simulator/tests/TargetProgram.h"

#include "base/memmap/SymbolicDebuggerInterfaceHelpers.h"
#include "elf/ElfFile.h"
#include "elf/ElfSymbol.h"
#include "elf/ElfDwarfFile.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace {

// The two loops call one function directly and one through a pointer, so the trace holds
// calls, indirect calls and returns.
const char *tracedProgram = R"(
volatile unsigned total;
__attribute__((noinline)) void tick(unsigned i) { total += i; }
__attribute__((noinline)) void tock(unsigned i) { total ^= i; }
void (*volatile hook)(unsigned) = tock;
int main(void)
{
    for (unsigned i = 0; i < 3; ++i) {
        tick(i);
        hook(i);
    }
    return 0;
}
)";

// The addresses qemu executes from reset up to the first instruction of `end`, one per
// instruction.
std::vector<uint32_t> qemuExecutedAddresses(const TargetProgram::Built &program, uint32_t end)
{
    const std::string log = program.directory + "/exec.log";
    // With -singlestep each translation block holds one instruction, and nochain makes qemu return
    // to its main loop after each block, so every execution gets a log line of its own.
    TargetProgram::run("timeout 60 qemu-system-arm -M mps2-an385 -nographic -monitor none -serial none"
                       " -semihosting-config enable=on,target=native -singlestep -d exec,nochain -D "
                       + log + " -kernel " + program.elf);
    QFile file(QString::fromStdString(log));
    file.open(QIODevice::ReadOnly);
    // Captures the second field in the brackets, the pc: "[00000000/000000c4/" gives 0xc4.
    const QRegularExpression trace(QStringLiteral("^Trace \\d+: \\S+ \\[[0-9a-f]+/([0-9a-f]+)/"));
    std::vector<uint32_t> addresses;
    while (!file.atEnd()) {
        const QRegularExpressionMatch match = trace.match(QString::fromLatin1(file.readLine()));
        if (!match.hasMatch())
            continue;
        const uint32_t address = match.captured(1).toUInt(nullptr, 16);
        // The end address itself is left out, matching the simulator run, which stops at its
        // breakpoint before executing that instruction.
        if (address == end)
            break;
        addresses.push_back(address);
    }
    return addresses;
}

// One visible event as the debugger returned it, without its timestamp and number.
struct TraceLine
{
    uint64_t address;
    QString text;
    int kind;
};

// Runs one small program on the simulator with a new debugger for each test. Tests call runTraced
// first and then list, count or filter what was recorded.
class ARMDebuggerTraceTest : public SimulatorTargetFixture
{
protected:
    static void SetUpTestSuite()
    {
        // Built once for the whole suite: the program is the same in each test, and qemu needs the
        // same ELF file later.
        program = new TargetProgram::Built(TargetProgram::build(tracedProgram));
    }
    static void TearDownTestSuite()
    {
        TargetProgram::remove(*program);
        delete program;
    }
    void SetUp() override
    {
        debugger.bindTarget(&target);
        SimulatorTargetFixture::SetUp();
        set("arm_simulator_num_trace_entries", "65536");
        // The image goes into the simulator to be run; the ELF file goes into the debugger, which
        // takes symbols and code bytes from it.
        load(program->image);
        debugger.loadProgramFile(Path(QString::fromStdString(program->elf)), 0);
    }
    void TearDown() override
    {
        debugger.unloadProgramFile(Path());
        SimulatorTargetFixture::TearDown();
    }
    uint32_t function(const char *name)
    {
        const ElfSymbol *symbol = debugger.firstProgramFile()->elf->findSymbol(QLatin1String(name));
        // The Thumb bit is cleared so that the result compares equal to traced instruction
        // addresses. An unknown name gives 0.
        return symbol ? uint32_t(symbol->address()) & ~1u : 0;
    }
    // Runs with trace on from reset to the exit call.
    void runTraced()
    {
        // Tracing has to be on before the target starts, or the first instructions after reset
        // would be missing from the comparison with qemu.
        debugger.enableTrace(true);
        target.setBreakpoint(function("semihost_exit"), 1, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
        target.go();
        bool stopped = false;
        // The bound makes a program that never reaches the breakpoint fail the assertion below
        // instead of hanging the test.
        for (int batches = 0; !stopped && batches < 10000; ++batches)
            target.poll(stopped);
        ASSERT_TRUE(stopped);
    }
    std::vector<TraceLine> traceLines(int filter)
    {
        std::vector<TraceLine> lines;
        // Rewinds the trace. nextTraceEvent goes on from wherever the last pass ended, so a second
        // listing would otherwise start at the end.
        debugger.seekTraceEvent(filter, 0);
        uint64_t address, timestamp;
        QString text;
        int kind, number;
        while (debugger.nextTraceEvent(filter, address, timestamp, text, kind, number))
            lines.push_back({address, text, kind});
        return lines;
    }
    static std::vector<uint32_t> instructionAddresses(const std::vector<TraceLine> &lines)
    {
        std::vector<uint32_t> addresses;
        for (const TraceLine &line : lines)
            if (line.kind == 1)
                addresses.push_back(uint32_t(line.address));
        return addresses;
    }
    uint32_t extent(const char *name)
    {
        // The function's size in bytes from its symbol, which has to exist in the program.
        return uint32_t(debugger.firstProgramFile()->elf->findSymbol(QLatin1String(name))->st_size);
    }

    static TargetProgram::Built *program;
    // Declared ahead of the debugger, which is given pointers to both: members are destroyed in
    // reverse order, so these outlive it.
    SymbolicDebuggerInterfaceHelpers settings;
    ElfDwarfFiles files;
    ARMDebugger debugger{&settings, nullptr, &files, nullptr, v7M, Endian::LittleEndian, false, 0, false,
                         QStringLiteral("Breakpoint")};
};

TargetProgram::Built *ARMDebuggerTraceTest::program = nullptr;

} // namespace

TEST_F(ARMDebuggerTraceTest, ListsTheInstructionsQemuExecutesWithCallsAndReturns)
{
    runTraced();
    const std::vector<uint32_t> expected = qemuExecutedAddresses(*program, function("semihost_exit"));
    // Guards against an empty or cut-off qemu log, with which the comparisons below would say
    // little.
    ASSERT_GT(expected.size(), 20u);

    // The mask covers every kind bit, the highest being 8192, so nothing is hidden and an event's
    // index in lines equals its number.
    const std::vector<TraceLine> lines = traceLines(0xFFFF);
    EXPECT_EQ(instructionAddresses(lines), expected);
    EXPECT_EQ(debugger.traceEventCount(1), int(expected.size()));
    // Counting decodes without building the instruction text, so this checks that both ways see
    // the same events.
    EXPECT_EQ(debugger.traceEventCount(0xFFFF), int(lines.size()));

    std::map<QString, int> synthesised;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == 1) {
            // Each line is the instruction as the disassembly window shows it.
            EXPECT_FALSE(lines[i].text.isEmpty()) << std::hex << lines[i].address;
            continue;
        }
        // The simulator traces data accesses too, each with its address.
        if (lines[i].kind == 2048 || lines[i].kind == 4096) {
            EXPECT_TRUE(lines[i].text.startsWith(lines[i].kind == 2048 ? "Read 0x" : "Write 0x"));
            EXPECT_NE(lines[i].address, ~uint64_t(0));
            continue;
        }
        // Only call and return lines get this far; the assertion below rejects any other kind.
        ++synthesised[lines[i].text];
        ASSERT_TRUE(lines[i].kind == 32 || lines[i].kind == 64) << lines[i].text.toStdString();
        EXPECT_EQ(lines[i].address, ~uint64_t(0));
        // A call's line stands before the callee's first instruction (and that instruction's data
        // accesses, which the simulator records while it runs).
        if (lines[i].kind == 32) {
            size_t next = i + 1;
            // Skips the data accesses recorded between the call line and the callee's first
            // instruction.
            while (next < lines.size() && lines[next].kind != 1)
                ++next;
            // The run stops on the exit call's first instruction, before it runs.
            if (next == lines.size()) {
                EXPECT_EQ(lines[i].text, "semihost_exit Called");
                continue;
            }
            // The callee's name is the text up to the first space: "tick Called" gives "tick".
            const QString callee = lines[i].text.section(' ', 0, 0);
            EXPECT_EQ(lines[next].address, function(callee.toLatin1().constData())) << lines[i].text.toStdString();
        }
    }
    EXPECT_EQ(synthesised["main Called"], 1);
    EXPECT_EQ(synthesised["tick Called"], 3);
    // tock is reached only through the pointer, so these three lines show that indirect calls are
    // named by the record after them.
    EXPECT_EQ(synthesised["tock Called"], 3);
    EXPECT_EQ(synthesised["tick Returned"], 3);
    EXPECT_EQ(synthesised["tock Returned"], 3);
    EXPECT_EQ(synthesised["main Returned"], 1);
    // The reset handler opens with the literal load of the data image's address.
    const auto first = std::find_if(lines.begin(), lines.end(), [](const TraceLine &line) { return line.kind == 1; });
    EXPECT_TRUE(first->text.contains(QLatin1String("ldr r0, ="))) << first->text.toStdString();

    // A seek leaves the next event at the position asked for.
    debugger.seekTraceEvent(0xFFFF, 7);
    uint64_t address, timestamp;
    QString text;
    int kind, number;
    ASSERT_TRUE(debugger.nextTraceEvent(0xFFFF, address, timestamp, text, kind, number));
    // Nothing is hidden under this mask, so event 7 has to be the eighth line of the full listing.
    EXPECT_EQ(number, 7);
    EXPECT_EQ(text, lines[7].text);
}

TEST_F(ARMDebuggerTraceTest, AFullRingListsTheLatestRecordsOldestFirst)
{
    set("arm_simulator_num_trace_entries", "40");
    runTraced();
    const std::vector<uint32_t> all = qemuExecutedAddresses(*program, function("semihost_exit"));
    // The 40 entries are shared with data accesses, so the number of instructions left isn't known
    // in advance. The test takes whatever count remains.
    const std::vector<uint32_t> kept = instructionAddresses(traceLines(1));
    ASSERT_FALSE(kept.empty());
    ASSERT_LT(kept.size(), all.size());
    // The kept instructions must be the tail of qemu's list in the same order: with 30 kept, they
    // equal its last 30.
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), all.end() - std::ptrdiff_t(kept.size())));
}

TEST_F(ARMDebuggerTraceTest, TheFunctionFilterHidesOrKeepsInstructionsOfTheNamedFunctions)
{
    runTraced();
    // The range is half-open: tickEnd is the first address after the function.
    const uint32_t tick = function("tick"), tickEnd = tick + extent("tick");
    const std::vector<uint32_t> all = qemuExecutedAddresses(*program, function("semihost_exit"));
    std::vector<uint32_t> inside, outside;
    // Splitting qemu's list keeps the execution order in both halves, which the vector comparisons
    // below depend on.
    for (uint32_t address : all)
        (address >= tick && address < tickEnd ? inside : outside).push_back(address);
    ASSERT_FALSE(inside.empty());

    // With true the named functions are hidden; with false, below, only they are kept.
    debugger.setTraceFilter(true, {QStringLiteral("tick")});
    EXPECT_EQ(instructionAddresses(traceLines(1)), outside);
    debugger.setTraceFilter(false, {QStringLiteral("tick")});
    EXPECT_EQ(instructionAddresses(traceLines(1)), inside);
    // Counting has to apply the function filter just as listing does.
    EXPECT_EQ(debugger.traceEventCount(1), int(inside.size()));

    // Keeping with an empty list of names filters nothing, so the full trace is back.
    debugger.setTraceFilter(false, {});
    EXPECT_EQ(instructionAddresses(traceLines(1)), all);
}

TEST_F(ARMDebuggerTraceTest, ExecutionCountsAreQemusWithTheirInstructionText)
{
    runTraced();
    std::map<uint32_t, uint64_t> expected;
    uint64_t expectedTotal = 0;
    for (uint32_t address : qemuExecutedAddresses(*program, function("semihost_exit")))
        ++expected[address], ++expectedTotal;
    // qemu lists an instruction whose condition failed too; it counts as not executed.
    for (const TraceLine &line : traceLines(1))
        if (line.text.endsWith(QLatin1String(" (Instruction Not Executed)"))) {
            --expectedTotal;
            // An address whose instruction never executed is removed rather than left at zero,
            // because the maps are compared whole and a zero entry would count as a difference.
            if (!--expected[uint32_t(line.address)])
                expected.erase(uint32_t(line.address));
        }

    std::map<uint32_t, uint64_t> counted;
    // Sets the iteration back to its start; the loop then runs until nextExecutionCount returns
    // false.
    debugger.firstExecutionCount();
    uint64_t address, count;
    QString text;
    while (debugger.nextExecutionCount(address, count, text)) {
        counted[uint32_t(address)] = count;
        EXPECT_FALSE(text.isEmpty());
    }
    // Comparing the maps checks both which addresses are listed and how often each one ran; the
    // total is checked separately.
    EXPECT_EQ(counted, expected);
    EXPECT_EQ(debugger.executionCountTotal(), expectedTotal);

    debugger.clearExecutionCounts();
    debugger.firstExecutionCount();
    // After clearing, no address may be listed at all, not even with a count of zero.
    EXPECT_FALSE(debugger.nextExecutionCount(address, count, text));
    EXPECT_EQ(debugger.executionCountTotal(), 0u);
}

TEST(ARMDebuggerTraceWithoutRecords, ATargetWithoutTraceListsNothing)
{
    ARMDebuggerSession s;
    uint64_t address, timestamp;
    QString text;
    int kind, number;
    // Asked without a seek beforehand: having no records has to end the listing at once.
    EXPECT_FALSE(s.debugger.nextTraceEvent(0xFFFF, address, timestamp, text, kind, number));
    EXPECT_EQ(s.debugger.traceEventCount(0xFFFF), 0);
}
