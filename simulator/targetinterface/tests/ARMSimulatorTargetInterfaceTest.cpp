// The simulator target as the debugger drives it: a project bound to a simulated Cortex-M3 whose
// memory comes from the installed plug-in, runs in batches, breakpoints, limits and sharing.
#include "SimulatorTargetFixture.h"
#include "SimulatorTestBench.h"
#include "TargetProgram.h"

#include "ARMInstructionSetSimulatorWithRegisters.h"
#include "base/core/HException.h"

#include <QRegularExpression>

namespace {

// Adds 0 to 99 into counter, which gives 99 * 100 / 2 = 4950, and then branches to itself. The
// noinline attribute keeps tick a real function, so that a breakpoint on its address is hit once
// per pass with i in r0; volatile makes each sum reach memory, where the tests read it.
const char *counterProgram = R"(
volatile unsigned counter;
__attribute__((noinline)) void tick(unsigned i) { counter += i; }
int main(void)
{
    for (unsigned i = 0; i < 100; ++i)
        tick(i);
    for (;;)
        ;
}
)";

// Recursion deep enough to cross a stack bound, calls through a breakpointed function and a
// SysTick handler that interrupts both.
const char *stoppingProgram = R"(
volatile unsigned counter, ticks;
void systick_handler(void) { ++ticks; }
__attribute__((noinline)) void tick(unsigned i) { counter += i; }
__attribute__((noinline)) unsigned depth(unsigned n)
{
    volatile unsigned pad[3];
    pad[0] = n;
    return n ? depth(n - 1) + pad[0] : 0;
}
int main(void)
{
    *(volatile unsigned *)0xE000E014 = 96;
    *(volatile unsigned *)0xE000E010 = 7;
    for (unsigned i = 0;; ++i) {
        tick(i);
        counter += depth(i % 64);
    }
}
)";

// Asks nm for the symbol and reads the hexadecimal number at the start of the line; stoul stops at
// the blank after it. The leading blank and the end-of-line mark in the pattern demand the whole
// name, so "tick" does not pick up "ticks". Output without a number makes stoul throw.
uint32_t symbolAddress(const TargetProgram::Built &built, const std::string &name)
{
    const std::string line = TargetProgram::run("arm-none-eabi-nm " + built.elf + " | grep ' " + name + "$'");
    return uint32_t(std::stoul(line, nullptr, 16));
}

class SimulatorTargetTest : public SimulatorTargetFixture
{
protected:
    // Compiling is done once per suite rather than per test. The derived block suite inherits this
    // function, so the programs are built again for it and both pointers are set anew after the
    // earlier suite's tear-down has deleted them.
    static void SetUpTestSuite()
    {
        program = new TargetProgram::Built(TargetProgram::build(counterProgram));
        stopping = new TargetProgram::Built(TargetProgram::build(stoppingProgram));
    }
    static void TearDownTestSuite()
    {
        for (TargetProgram::Built *built : {program, stopping}) {
            TargetProgram::remove(*built);
            delete built;
        }
    }
    void SetUp() override
    {
        // The base set-up comes first, then the default for this suite: a run ends when the
        // program reaches a branch to itself. Tests that need the program to go on in its closing
        // loop set the property to "No" before loading.
        SimulatorTargetFixture::SetUp();
        set("arm_simulator_stop_on_branch_dot", "Yes");
    }
    // The program loaded and reset, run in decoded blocks or one instruction at a time.
    void load(const TargetProgram::Built &built = *program, bool blocks = true)
    {
        SimulatorTargetFixture::load(built.image);
        // The switch belongs to the engine of the current instance, so it can be set only once
        // loading has made that instance. It has to be set again after each disconnect, which
        // drops the instances.
        target.currentInstance()->engine->useDecodedCache = blocks;
    }
    // Polls batches until the target stops; the number of batches.
    int runToStop()
    {
        target.go();
        bool stopped = false;
        int batches = 0;
        // The cap keeps a program that never stops from hanging the test: at 5000 instructions a
        // batch, 10000 batches are 50 million instructions. Reaching the cap is not reported as a
        // failure here, so the checks that follow a call must notice it.
        while (!stopped && batches < 10000)
            target.poll(stopped), ++batches;
        return batches;
    }
    uint32_t pc() { return target.armRegisters()->registerValue(15); }

    static TargetProgram::Built *program, *stopping;
};

TargetProgram::Built *SimulatorTargetTest::program = nullptr, *SimulatorTargetTest::stopping = nullptr;

} // namespace

TEST_F(SimulatorTargetTest, RunsToBreakpointsStepsAndEndsAtTheBranchToSelf)
{
    load();
    EXPECT_EQ(target.deviceType(), "Cortex-M3");
    const uint32_t tick = symbolAddress(*program, "tick");
    // The target hands back the breakpoint object, and the same pointer serves below to check the
    // lookup and to delete it.
    ARMBreakpoint *breakpoint = target.setBreakpoint(tick, 1, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    // The list itself is the one the run looks in.
    EXPECT_EQ(&target.breakpoints(), &target.currentInstance()->engine->breakpoints);
    EXPECT_EQ(target.breakpoints().all().size(), 1u);
    runToStop();
    EXPECT_EQ(pc(), tick);
    EXPECT_EQ(target.findBreakpoint(tick, false), breakpoint);
    EXPECT_EQ(target.armRegisters()->registerValue(0), 0u);
    // Starting again from the breakpointed address must run the instruction there instead of
    // stopping at once. That r0 has gone from 0 to 1 proves a whole pass of the loop lies between
    // the two stops, since pc alone is the same both times.
    runToStop();
    EXPECT_EQ(pc(), tick);
    EXPECT_EQ(target.armRegisters()->registerValue(0), 1u);

    target.singleStep();
    EXPECT_NE(pc(), tick);
    // A deleted breakpoint no longer stops the run.
    target.deleteBreakpoint(breakpoint);
    runToStop();
    // The full sum shows that all 100 passes ran after the deletion and that the stop came from
    // the closing branch to itself. A leftover breakpoint would have stopped the run at the next
    // call of tick with a smaller sum.
    EXPECT_EQ(target.readWord(symbolAddress(*program, "counter")), 4950u);
    for (const QString &line : helper.log)
        EXPECT_FALSE(line.startsWith("error")) << line.toStdString();
}

TEST_F(SimulatorTargetTest, LimitsTimeOutsAndRunToAddress)
{
    set("arm_simulator_max_instructions", "123");
    set("arm_simulator_stop_on_branch_dot", "No");
    load();
    runToStop();
    // The limit is exact and not rounded up to a batch: the run ends inside the first batch of
    // 5000. The branch stop is off, so the limit is what ends this run.
    EXPECT_EQ(target.instructionCount(), 123u);

    target.resetTarget(true, false);
    const uint32_t before = pc();
    // A budget of zero runs nothing and reports that no stop was reached, so pc must still be
    // where the reset left it.
    EXPECT_FALSE(target.runUntilStopped(0));
    EXPECT_EQ(pc(), before);
    const uint32_t main = symbolAddress(*program, "main");
    // The Thumb bit of the address is dropped for the breakpoint, which is gone afterwards.
    EXPECT_TRUE(target.runToAddress(main | 1, 10));
    EXPECT_EQ(pc(), main);
    EXPECT_TRUE(target.breakpointsEmpty());
    // The program does not get to this address, so the budget runs out and the answer is false.
    // The temporary breakpoint has to go on this path as well, or later runs would carry it along.
    EXPECT_FALSE(target.runToAddress(0x3FFFF0, 1));
    EXPECT_TRUE(target.breakpointsEmpty());

    // Resuming takes back a suspend and nothing else. After a run that ended by itself the target
    // stays stopped, whereas after go and suspend the same call sets it running again.
    target.resume();
    EXPECT_TRUE(target.isStopped());
    target.go();
    target.suspend();
    EXPECT_TRUE(target.isStopped());
    target.resume();
    EXPECT_FALSE(target.isStopped());
}

// The operations no window calls yet answer as the target table gives them.
TEST_F(SimulatorTargetTest, IdentityCountsAndForgottenBreakpoints)
{
    set("arm_simulator_stop_on_branch_dot", "No");
    load();
    EXPECT_EQ(target.targetTypeIdentifier(), "quenmark_simulator");
    EXPECT_EQ(target.connectionIdentifier(), "simulator");
    EXPECT_TRUE(target.isReady());
    int kind = 0;
    // The call answers twice, with the returned name and through its reference argument, which
    // starts at 0 so that the 1 must come from the call.
    EXPECT_EQ(target.traceSourceName(kind), "Simulator");
    EXPECT_EQ(kind, 1);

    target.keepExecutionCounts(true);
    target.setExecutionCounting(true, true);
    EXPECT_TRUE(target.executionCountingEnabled());
    target.go();
    bool stopped = false;
    target.poll(stopped);
    EXPECT_GT(target.executionCountEntries(), 10u);
    target.setExecutionCounting(false, true);
    EXPECT_FALSE(target.executionCountingEnabled());
    // Switching the counting off with true as the second argument also leaves the instruction
    // count at zero, although a batch has just run.
    EXPECT_EQ(target.instructionCount(), 0u);

    // Forgotten breakpoints stay the caller's: the list is empty and the objects live on.
    const uint32_t tick = symbolAddress(*program, "tick");
    ARMBreakpoint *breakpoint = target.setBreakpoint(tick, 1, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    target.forgetBreakpoints();
    EXPECT_TRUE(target.breakpointsEmpty());
    EXPECT_EQ(target.findBreakpoint(tick, false), nullptr);
    EXPECT_TRUE(breakpoint->contains(tick));
    // After forgetBreakpoints the target no longer holds the object, so the test frees it. Reading
    // it just before shows that it was still alive.
    delete breakpoint;
}

// Each poll runs a bounded batch, so that the caller's event loop goes on while the program runs.
TEST_F(SimulatorTargetTest, EachPollRunsOneBatch)
{
    set("arm_simulator_stop_on_branch_dot", "No");
    load();
    target.go();
    // Starts as true so that the first check passes only if poll itself writes false.
    bool stopped = true;
    for (uint64_t batch = 1; batch <= 3; ++batch) {
        target.poll(stopped);
        EXPECT_FALSE(stopped);
        // The count goes 5000, 10000, 15000: every batch is full and the count carries on between
        // polls. With the branch stop off, the closing loop supplies instructions for as long as
        // they are asked for.
        EXPECT_EQ(target.instructionCount(), 5000 * batch);
    }
}

TEST_F(SimulatorTargetTest, StackBoundsStopOutsideTheRange)
{
    set("arm_simulator_SP_lower", "0x20008000");
    set("arm_simulator_SP_upper", "0x2000F000");
    load();
    // The upper bound lies 0x1000 below 0x20010000, where the memory ends in these tests. The
    // stack pointer is outside the range within the first batch, so a single poll is enough to see
    // the stop.
    target.startProgram(false, 0, false);
    bool stopped = false;
    target.poll(stopped);
    EXPECT_TRUE(stopped);
    // An assertion that ends the test, because calling back() on an empty log would be undefined.
    ASSERT_FALSE(helper.log.empty());
    EXPECT_EQ(helper.log.back(), QStringLiteral("error: stack pointer outside of stack range"));
}

TEST_F(SimulatorTargetTest, HostSideMemoryAccesses)
{
    load();
    unsigned char bytes[4];
    // A failed peek still fills the buffer. The array is left uninitialised here, so the 0xCD
    // checked next has to come from the call.
    EXPECT_FALSE(target.peekBytes(0x10000000, 4, bytes));
    EXPECT_EQ(bytes[0], 0xCD);
    const uint32_t words[] = {0x11111111, 0x22222222};
    // The two words fill the last eight bytes below 0x20010000, which places the reads that follow
    // right at the end of memory.
    target.writeWords(0x2000FFF8, 2, words);
    uint32_t read[2] = {};
    EXPECT_TRUE(target.readWords(0x2000FFF8, 2, read));
    EXPECT_EQ(read[1], 0x22222222u);
    uint16_t halves[2] = {};
    // The first half-word is the upper half of 0x22222222, the second would start at 0x20010000.
    // The call reports failure for the pair but still delivers the part it could read, so false
    // does not mean that the buffer is untouched.
    EXPECT_FALSE(target.readHalfWords(0x2000FFFE, 2, halves));
    EXPECT_EQ(halves[0], 0x2222);
    // Unlike the reads above, which return false, a write to an address without memory throws.
    EXPECT_THROW(target.writeWord(0x10000000, 1), HException);
}

TEST_F(SimulatorTargetTest, EqualSpecificationsShareOneModel)
{
    load();
    target.setProject(project, "Release");
    ASSERT_EQ(target.instanceCount(), 2);
    EXPECT_EQ(target.deviceType(), "Cortex-M3(1)");
    // A null library marks the instance that did not load the plug-in itself and borrows the first
    // instance's model. The name gets "(1)" to tell the two apart.
    EXPECT_EQ(target.currentInstance()->memory.library, nullptr);
    // Written through one configuration and read through the other, the word proves that both work
    // on the same memory. Going back to the first configuration finds its instance again, so the
    // count stays at two.
    target.writeWord(0x20000100, 0xFEEDFACE);
    target.setProject(project, debug);
    EXPECT_EQ(target.instanceCount(), 2);
    EXPECT_EQ(target.readWord(0x20000100), 0xFEEDFACEu);
    // The sharing instance only forgets the model; the owner releases it once.
    target.disconnect();
    EXPECT_EQ(target.instanceCount(), 0);
    EXPECT_EQ(target.currentInstance(), nullptr);
}

// Instances go by the project system's name for the debug session, not the raw property.
TEST_F(SimulatorTargetTest, ConfigurationsTheProjectSystemNamesAlikeShareAnInstance)
{
    system->debugSessionName = "Board";
    load();
    target.setProject(project, "Release");
    // The second configuration yields the same key and so finds the existing instance instead of
    // adding one.
    EXPECT_EQ(target.instanceCount(), 1);
    EXPECT_EQ(target.currentInstance()->key, "Board");
}

TEST_F(SimulatorTargetTest, CreationFailuresKeepNothing)
{
    set("arm_core_type", "None");
    set("arm_architecture", "None");
    try {
        target.setProject(project, debug);
        // Reached only if no exception came; the macro records the failure without throwing, so
        // the handler below does not swallow it.
        ADD_FAILURE() << "no failure";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "Unsupported ARM architecture");
    }
    EXPECT_EQ(target.instanceCount(), 0);

    set("arm_core_type", "Cortex-M3");
    set("arm_simulator_memory_simulation_parameter", "XYZ");
    // The core type is valid again at this point, and creation is now made to fail with a
    // different property. In both cases the count must stay at zero, so that a later setProject
    // does not pick up a half-made instance.
    EXPECT_THROW(target.setProject(project, debug), HException);
    EXPECT_EQ(target.instanceCount(), 0);
}

TEST_F(SimulatorTargetTest, DebugChannelServesAnARProgram)
{
    set("arm_core_type", "Cortex-A9");
    target.setProject(project, debug);
    target.connect(QString(), false);
    // The program echoes each word plus one. It waits for bit 30 of the status register, which
    // says that a word has come in, reads it, adds one, then waits for bit 29 to clear, which says
    // that the previous answer has been taken, and writes the result.
    const std::vector<uint8_t> code = SimulatorTestBench::assemble(R"(
1:  mrc p14, 0, r0, c0, c1, 0
    tst r0, #(1 << 30)
    beq 1b
    mrc p14, 0, r1, c0, c5, 0
    add r1, r1, #1
2:  mrc p14, 0, r0, c0, c1, 0
    tst r0, #(1 << 29)
    bne 2b
    mcr p14, 0, r1, c0, c5, 0
    b 1b
)", "armv7-a", false);
    target.pokeBytes(0x1000, uint32_t(code.size()), code.data());
    target.startProgram(true, 0x1000, false);
    const uint32_t words[] = {41, 99};
    uint32_t answers[2] = {};
    // The writes and reads alternate, so each word is answered before the next is sent: 41 comes
    // back as 42, then 99 as 100.
    target.writeCommsChannel(1, words, 1000);
    target.readCommsChannel(1, answers, 1000);
    target.writeCommsChannel(1, words + 1, 1000);
    target.readCommsChannel(1, answers + 1, 1000);
    EXPECT_EQ(answers[0], 42u);
    EXPECT_EQ(answers[1], 100u);
    EXPECT_FALSE(target.commsChannelReadPending());
    try {
        // Both answers have been read and the program is waiting for input, so nothing more can
        // arrive and the short time-out must end the wait with an exception.
        target.readCommsChannel(1, answers, 50);
        ADD_FAILURE() << "no time-out";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "Read from simulator debug comm port timed out");
    }
    // With the core stopped no program takes words out of the channel, and a write reports failure
    // with a message of its own rather than a time-out.
    target.stop();
    try {
        target.writeCommsChannel(2, words, 50);
        ADD_FAILURE() << "no failure";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "Write to simulator debug comm port failed");
    }
}

// A call made while the core is in a banked mode runs on that mode's stack and returns through
// that mode's LR.
TEST_F(SimulatorTargetTest, ACallOnAnARCoreUsesTheCurrentModesBank)
{
    set("arm_core_type", "Cortex-A9");
    target.setProject(project, debug);
    target.connect(QString(), false);
    const std::vector<uint8_t> code = SimulatorTestBench::assemble(R"(
    add r0, r0, r1
    mov r1, sp
    bx lr
)", "armv7-a", false);
    target.pokeBytes(0x1000, uint32_t(code.size()), code.data());
    ARMRegisters &file = *target.armRegisters();
    // Register 16 is the status register: the core is put into SVC mode with both interrupt masks
    // (0xC0) set. Registers 25 and 26 are that mode's stack pointer and link register, so the
    // values set here are what the call has to replace.
    file.setRegisterValue(16, ARMRegisters::SVC | 0xC0);
    file.setRegisterValue(25, 0x2800);
    file.setRegisterValue(26, 0x1234);
    uint32_t sum = 0, sp = 0;
    // The function returns 2 + 3 in r0 and copies its stack pointer to r1, which shows the stack
    // it really ran on. callFunction leaves the given stack 0x3000 and return address 0x1100 in
    // the SVC bank, so a caller that needs the former values must save them.
    ASSERT_TRUE(target.callFunction(0x1000, 2, 3, 0, 0, 0x3000, 0x1100, 10, sum, &sp, nullptr));
    EXPECT_EQ(sum, 5u);
    EXPECT_EQ(sp, 0x3000u);
    EXPECT_EQ(file.registerValue(25), 0x3000u);
    EXPECT_EQ(file.registerValue(26), 0x1100u);

    // Called for the debugger, the function runs on the stopped program's stack, which gets its
    // own stack pointer and link register back.
    file.setRegisterValue(25, 0x2800);
    file.setRegisterValue(26, 0x1234);
    // With 0xFFFFFFFF in place of a stack address the function runs on the present stack, so it
    // sees 0x2800. The result is 4 + 5, and unlike after callFunction both banked registers hold
    // their former values again.
    EXPECT_EQ(target.executeFunction(0x1000, 4, 5, 0, 0, 0xFFFFFFFF, 0x1100, 10, &sp, nullptr, nullptr), 9u);
    EXPECT_EQ(sp, 0x2800u);
    EXPECT_EQ(file.registerValue(25), 0x2800u);
    EXPECT_EQ(file.registerValue(26), 0x1234u);
    EXPECT_EQ(file.processorMode(), ARMRegisters::SVC);
}

// The same stops through the target, run in decoded blocks and one step at a time.
class SimulatorTargetBlockTest : public SimulatorTargetTest
{
protected:
    // Where each of up to stops runs of the target ends: PC, SP, count, memory and what was
    // reported.
    std::vector<std::string> stopsOf(bool blocks, int stops, uint32_t breakpoint, uint32_t ignoreCount)
    {
        set("arm_simulator_stop_on_branch_dot", "No");
        load(*stopping, blocks);
        // An address of 0 stands for no breakpoint in the case table.
        if (breakpoint)
            target.setBreakpoint(breakpoint, 1, 0, 0xFFFFFFFF, ignoreCount, ARMBreakpoint::Execute, false);
        target.startProgram(false, 0, true);
        // Messages from loading and starting are dropped, so the comparison covers the run alone.
        // The log is not cleared between stops: each entry repeats the messages of the stops
        // before it.
        helper.log.clear();
        std::vector<std::string> seen;
        for (int i = 0; i < stops; ++i) {
            runToStop();
            ARMRegisters &file = *target.armRegisters();
            seen.push_back(std::to_string(file.registerValue(15)) + " sp " + std::to_string(file.registerValue(13))
                           + " n " + std::to_string(target.instructionCount()) + " counter "
                           + std::to_string(target.readWord(symbolAddress(*stopping, "counter"))) + " ticks "
                           + std::to_string(target.readWord(symbolAddress(*stopping, "ticks"))) + " log "
                           + QStringList(helper.log.begin(), helper.log.end()).join(QLatin1Char(0x7C)).toStdString());
        }
        // Drops the instance, so that the next call starts from a newly made engine and freshly
        // loaded memory instead of what this run left behind.
        target.disconnect();
        return seen;
    }
};

TEST_F(SimulatorTargetBlockTest, BlockRunsStopWhereSingleStepsStop)
{
    const uint32_t tick = symbolAddress(*stopping, "tick");
    const uint32_t depth = symbolAddress(*stopping, "depth");
    // Each case aims at a stop that block execution could place wrongly. In the stack cases
    // depth(63) nests 64 calls, so frames of 16 bytes would already fill the 0x400 bytes between
    // 0x2000FC00 and 0x20010000. The last case combines a limit, a stack range and an ignored
    // breakpoint hit.
    const struct {
        const char *limit, *lower, *upper;
        int stops;
        uint32_t breakpoint, ignoreCount;
    } cases[] = {
        {"12345", "", "", 1, 0, 0},                   // the limit falls inside a block
        {"", "0x2000FC00", "0x20010000", 2, 0, 0},   // deep recursion leaves the stack range
        {"", "", "", 6, tick, 0},                     // a breakpoint at the head of a block
        {"", "", "", 4, depth + 4, 3},                // inside a block, ignored three times
        {"200000", "0x2000FE00", "0x20010000", 3, tick, 1},
    };
    // All three properties are written for every case, so no limit carries over from the case
    // before.
    for (const auto &c : cases) {
        set("arm_simulator_max_instructions", c.limit);
        set("arm_simulator_SP_lower", c.lower);
        set("arm_simulator_SP_upper", c.upper);
        const std::vector<std::string> blocks = stopsOf(true, c.stops, c.breakpoint, c.ignoreCount);
        EXPECT_EQ(blocks, stopsOf(false, c.stops, c.breakpoint, c.ignoreCount))
            << c.limit << " " << c.lower << " " << c.breakpoint;
        // Two runs that executed nothing would also compare equal; this rules out a stop with an
        // instruction count of zero.
        for (const std::string &stop : blocks)
            EXPECT_EQ(stop.find(" n 0 "), std::string::npos) << stop;
    }
}

TEST_F(SimulatorTargetBlockTest, RunToAddressInBlocksMatchesSingleSteps)
{
    set("arm_simulator_stop_on_branch_dot", "No");
    const uint32_t depth = symbolAddress(*stopping, "depth");
    std::vector<std::string> runs[2];
    for (bool blocks : {true, false}) {
        load(*stopping, blocks);
        for (int i = 0; i < 5; ++i) {
            // depth calls itself, so the next arrival at this address is often one level deeper.
            // Every call must leave the address it stands on before it can stop there again, which
            // the recorded instruction count makes visible.
            const bool reached = target.runToAddress(depth + 4, 10);
            runs[blocks].push_back(std::to_string(reached) + " " + std::to_string(pc()) + " "
                                   + std::to_string(target.instructionCount()));
        }
        // A time-out stops the run where the budget ends, with or without blocks.
        runs[blocks].push_back(std::to_string(target.runToAddress(0x3FFFF0, 1)) + " "
                               + std::to_string(target.instructionCount()));
        target.disconnect();
    }
    // Index 1 holds the block runs and index 0 the single steps, since the bool is the index. Any
    // difference in result, pc or count at any of the steps fails the test.
    EXPECT_EQ(runs[true], runs[false]);
}

TEST_F(SimulatorTargetBlockTest, TheStopAtABranchToItselfComesAtTheSameInstructionInBlocks)
{
    std::pair<uint32_t, uint64_t> ends[2];
    for (bool blocks : {true, false}) {
        // Loads the counting program with the suite's default, the stop at a branch to itself,
        // still in force.
        load(*program, blocks);
        runToStop();
        ends[blocks] = {pc(), target.instructionCount()};
        target.disconnect();
    }
    EXPECT_EQ(ends[true], ends[false]);
    // Guards against both runs ending equally early: the hundred calls of tick take more than 1000
    // instructions.
    EXPECT_GT(ends[true].second, 1000u);
}

TEST_F(SimulatorTargetBlockTest, EachPollOfAnARProgramEndsAfterAChannelAccess)
{
    set("arm_core_type", "Cortex-A9");
    set("arm_simulator_stop_on_branch_dot", "No");
    const std::vector<uint8_t> code = SimulatorTestBench::assemble(R"(
1:  add r2, r2, #1
    add r2, r2, #1
    mrc p14, 0, r0, c0, c1, 0
    add r3, r3, #1
    b 1b
)", "armv7-a", false);
    std::vector<uint64_t> ends[2];
    for (bool blocks : {true, false}) {
        target.setProject(project, debug);
        target.connect(QString(), false);
        target.pokeBytes(0x1000, uint32_t(code.size()), code.data());
        // Set after setProject has made the instance and before the program starts, so that the
        // whole run uses one way of execution.
        target.currentInstance()->engine->useDecodedCache = blocks;
        target.startProgram(true, 0x1000, false);
        for (int i = 0; i < 4; ++i) {
            bool stopped = true;
            target.poll(stopped);
            EXPECT_FALSE(stopped);
            // Packs both results into one number, pc in the upper 32 bits and the instruction
            // count in the lower 32, so that a single comparison covers them.
            ends[blocks].push_back(uint64_t(pc()) << 32 | target.instructionCount());
        }
        target.disconnect();
    }
    EXPECT_EQ(ends[true], ends[false]);
    // The loop starts at 0x1000 with four bytes an instruction, so the channel access at 0x1008 is
    // the third one and the poll ends at 0x100C. The next poll runs the add, the branch, two adds
    // and the access again, five more, which makes 8.
    EXPECT_EQ(ends[true][0], uint64_t(0x100C) << 32 | 3u);
    EXPECT_EQ(ends[true][1], uint64_t(0x100C) << 32 | 8u);
}

// Under the leak checker: a target destroyed while still holding instances frees their engines,
// models and libraries, as a disconnect does.
TEST_F(SimulatorTargetTest, DestroyingTheTargetReleasesItsInstances)
{
    auto other = std::make_unique<ARMSimulatorTargetInterface>(&helper);
    other->setProjectSystem(system.get());
    other->setProject(project, debug);
    other->setProject(project, "Release");
    EXPECT_EQ(other->instanceCount(), 2);
    // Destroys the target without a disconnect. The second instance borrows the first one's model,
    // so the destructor has to free that model once and not once per instance.
    other.reset();
}

TEST_F(SimulatorTargetTest, FloatingPointRegistersThroughTheTarget)
{
    set("arm_core_type", "Cortex-A9");
    set("arm_fpu_type", "VFPv3");
    target.setProject(project, debug);
    target.connect(QString(), false);
    uint64_t value = 0;
    ASSERT_TRUE(target.writeFloatingPointRegister(11, 0, 3, 0x400921FB54442D18ull));
    // Names the upper register bank through the second argument: 2 with register 1 is the same
    // register that is read back below as 0 with register 17.
    ASSERT_TRUE(target.writeFloatingPointRegister(11, 2, 1, 0x3FF0000000000000ull));
    ASSERT_TRUE(target.readFloatingPointRegister(11, 0, 3, value));
    EXPECT_EQ(value, 0x400921FB54442D18ull);
    ASSERT_TRUE(target.readFloatingPointRegister(11, 0, 17, value));
    EXPECT_EQ(value, 0x3FF0000000000000ull);
    // The same register number through coprocessor 10 is refused, because the 64-bit access goes
    // through coprocessor 11.
    EXPECT_FALSE(target.readFloatingPointRegister(10, 0, 3, value));
    // FPSCR is system register 1: CRn 0 with opc2 bit 2.
    ASSERT_TRUE(target.writeCoprocessorRegister(10, 7, 4, 0, 0, 0x03C00000));
    uint32_t word = 0;
    ASSERT_TRUE(target.readCoprocessorRegister(10, 7, 4, 0, 0, word));
    EXPECT_EQ(word, 0x03C00000u);
    EXPECT_FALSE(target.readCoprocessorRegister(10, 7, 0, 3, 0, word));
    // A program's VMOV sees what the target wrote.
    const std::vector<uint8_t> code = SimulatorTestBench::assemble(R"(
    .fpu vfpv3
    mov r0, #0xF00000
    mcr p15, 0, r0, c1, c0, 2
    vmov r1, r2, d3
    vmov d4, r2, r1
1:  b 1b
)", "armv7-a", false);
    target.pokeBytes(0x1000, uint32_t(code.size()), code.data());
    // The program first opens coprocessors 10 and 11 in the access control register, since its
    // VMOV instructions depend on that. It then moves d3 into r1 (low word) and r2 (high word) and
    // builds d4 from them in the opposite order.
    target.startProgram(true, 0x1000, false);
    bool stopped = false;
    // The branch to itself normally ends the run; ten batches are the bound if it does not.
    for (int i = 0; i < 10 && !stopped; ++i)
        target.poll(stopped);
    target.stop();
    ASSERT_TRUE(target.readFloatingPointRegister(11, 0, 4, value));
    // The two words of the value written to register 3 appear swapped: 0x400921FB is now the low
    // word and 0x54442D18 the high one. Unequal halves make a wrong word order visible.
    EXPECT_EQ(value, 0x54442D18400921FBull);
}

// A program's writes to an enabled ITM stimulus port reach the host's terminal, byte by byte of each
// write; a disabled port sends nothing.
TEST_F(SimulatorTargetTest, StimulusPortWritesReachTheTerminal)
{
    // Bit n of the enable register stands for port n. Ports 0 and 3 both get through before the
    // program writes it; the value 0x1 then leaves port 0 on and shuts port 3, so the 'x' is lost
    // while the '.' still arrives.
    const TargetProgram::Built built = TargetProgram::build(R"(
#define PORT(n) (*(volatile unsigned char *)(0xE0000000 + 4 * (n)))
#define PORT_WORD(n) (*(volatile unsigned *)(0xE0000000 + 4 * (n)))
#define TER (*(volatile unsigned *)0xE0000E00)
int main(void)
{
    PORT(0) = 'H';
    PORT(0) = 'i';
    PORT_WORD(3) = 0x0A212121;
    TER = 0x1;
    PORT(3) = 'x';
    PORT(0) = '.';
    for (;;)
        ;
}
)");
    load(built);
    runToStop();
    // This program belongs to the one test and not to the suite, so its files are removed here,
    // once the run no longer needs them.
    TargetProgram::remove(built);
    // The word 0x0A212121 goes out lowest byte first, as three times 0x21 and then 0x0A, which
    // gives "!!!" and a line feed between the single characters.
    EXPECT_EQ(helper.terminal, QStringLiteral("Hi!!!\n."));
}
