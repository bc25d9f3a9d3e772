/*
 * Drives updateAfterStop() on an ARMDebuggerSession whose target, registers and helpers can be set
 * and read back directly. A test places an instruction or channel word, sets the registers and any
 * step state, then polls. False from the poll means the program was resumed or was still running,
 * true that a stop is shown. What was served is then read from the recorded requests, the target's
 * call log and the registers, which carry over between the polls of one session.
 */
#include "debugger/arm/core/tests/ARMDebuggerSession.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Matches a whole log line, so the "message: " prefix and the exception's description have to be
// spelled out.
bool logged(const ARMDebuggerSession &s, const QString &line)
{
    return std::find(s.helper.log.begin(), s.helper.log.end(), line) != s.helper.log.end();
}

} // namespace

TEST(ARMDebuggerStopsTest, DebugIOTrapsAreServedAndResumedUnlessTheProgramAsksToStop)
{
    ARMDebuggerSession s;
    s.half(0x1000, 0xBE09);
    s.registers().setProgramCounter(0x1000);
    // Bit 0x80 is the aligned flag and the rest the operation: 0x85 gives operation 5 with aligned
    // true.
    s.registers().writeRegister(0, 0x85);
    s.registers().writeRegister(1, 0x2000);
    EXPECT_FALSE(s.debugger.updateAfterStop());
    ASSERT_EQ(s.debugIO_.requests.size(), 1u);
    EXPECT_EQ(s.debugIO_.requests[0].operation, 5u);
    EXPECT_EQ(s.debugIO_.requests[0].parameter, 0x2000u);
    EXPECT_TRUE(s.debugIO_.requests[0].aligned);
    EXPECT_EQ(s.registers().programCounter(), 0x1002u);
    EXPECT_EQ(s.target.calls.back(), "go");

    s.registers().setProgramCounter(0x1000);
    s.registers().writeRegister(0, 42);
    s.debugger.stepMode = 1;
    // The pc moves past the trap to 0x1002, still inside this range, so only the cleared stepMode
    // keeps the step from being resumed.
    s.debugger.stepRangeStart = 0x1000, s.debugger.stepRangeEnd = 0x1010;
    EXPECT_TRUE(s.debugger.updateAfterStop());
    EXPECT_EQ(s.debugger.stepMode, 0) << "the step is abandoned";
    EXPECT_NE(s.target.calls.back(), "go");
}

TEST(ARMDebuggerStopsTest, SemihostingTrapsAndExceptionsWithoutDebugIO)
{
    ARMDebuggerSession s(v7A, "None");
    // SVC mode with the Thumb bit 0x20 clear, so the trap is read as a 32-bit word and the pc
    // advances by 4.
    s.registers().writeRegister(16, 0x13);
    s.word(0x8000, 0xE1200A7B);
    s.registers().setProgramCounter(0x8000);
    s.registers().writeRegister(0, 4);
    s.registers().writeRegister(1, 0x9000);
    s.debugIO_.semihostResult = 77;
    EXPECT_FALSE(s.debugger.updateAfterStop());
    ASSERT_EQ(s.debugIO_.requests.size(), 1u);
    EXPECT_EQ(s.debugIO_.requests[0].operation, 4u);
    EXPECT_EQ(s.debugIO_.requests[0].parameter, 0x9000u);
    EXPECT_TRUE(s.debugIO_.requests[0].aligned) << "doubles aligned, 32-bit block and argument list";
    EXPECT_EQ(s.registers().readRegister(0), 77u);
    EXPECT_EQ(s.registers().programCounter(), 0x8004u);

    // A SWI caught at its vector: SVC mode, r14_svc after the semihosting SWI; pc stays.
    s.word(0x8100, 0xEF123456);
    s.registers().write(26, 0x8104);
    // The saved status lacks bit 0x20, so the caller was in ARM state and the word at 0x8104 - 4
    // is compared with the SWI.
    s.registers().write(27, 0x10);
    s.registers().setProgramCounter(0x8);
    s.target.reason = 4;
    EXPECT_FALSE(s.debugger.updateAfterStop());
    EXPECT_EQ(s.debugIO_.requests.size(), 2u);
    EXPECT_EQ(s.registers().programCounter(), 0x8u);

    // Another library's halt routine is a request also while a vector catch is reported in a
    // mode that is no semihosting call.
    s.registers().writeRegister(16, 0x1F);
    s.registers().setProgramCounter(0x8200);
    // With neither SVC nor Undef mode there is no return slot to look at, so this address match
    // alone makes the request.
    s.debugger.otherSemihostHaltAddress = 0x8200;
    EXPECT_FALSE(s.debugger.updateAfterStop());
    EXPECT_EQ(s.debugIO_.requests.size(), 3u);
}

TEST(ARMDebuggerStopsTest, SourceStepsContinueInsideTheirLineAndStopReasonsAreTold)
{
    ARMDebuggerSession s;
    s.half(0x1002, 0x2001);
    s.registers().setProgramCounter(0x1002);
    s.debugger.stepMode = 2;
    // The end is inclusive: 0x1002 lies inside, and the breakpoint goes to 0x1005 + 1.
    s.debugger.stepRangeStart = 0x1000, s.debugger.stepRangeEnd = 0x1005;
    EXPECT_FALSE(s.debugger.updateAfterStop());
    EXPECT_EQ(s.target.lastPlanted()->where, 0x1006u) << "a new scan from the new pc to the end of the range";
    EXPECT_EQ(s.target.calls.back(), "go");

    // Outside the step range, so the step ends and the stop is shown.
    s.registers().setProgramCounter(0x2000);
    s.target.reason_ = 2;
    s.word(0xE000ED08, 0x400);
    EXPECT_TRUE(s.debugger.updateAfterStop());
    EXPECT_EQ(s.debugger.stepMode, 0);
    EXPECT_TRUE(logged(s, "message: Stopped by vector catch HardFault"));
    EXPECT_EQ(s.debugger.vectorBase, 0x400u);

    ARMDebuggerSession old(v4T);
    // A stale value, so that the reset to 0 for an architecture without a vector base register
    // shows.
    old.debugger.vectorBase = 5;
    EXPECT_TRUE(old.debugger.updateAfterStop());
    EXPECT_EQ(old.debugger.vectorBase, 0u);
}

TEST(ARMDebuggerStopsTest, APollArrivingWhileAStopIsServedIsQueuedNotNested)
{
    ARMDebuggerSession s;
    s.half(0x1000, 0xBE09);
    s.registers().setProgramCounter(0x1000);
    s.registers().writeRegister(0, 5);
    s.target.goRuns = true;
    int depth = 0, deepest = 0;
    s.debugIO_.onRequest = [&] {
        ++depth;
        // Returns at once, leaving only the queued flag for the outer call's loop.
        deepest = std::max(deepest, depth);
        // The event loop runs inside the request and polls again.
        EXPECT_FALSE(s.debugger.updateAfterStop());
        --depth;
    };
    EXPECT_FALSE(s.debugger.updateAfterStop());
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(s.debugIO_.requests.size(), 1u);
    EXPECT_EQ(s.registers().programCounter(), 0x1002u) << "served once";
    EXPECT_EQ(s.target.polls, 2) << "the queued poll ran after the request, seeing the program run";
}

TEST(ARMDebuggerStopsTest, ProgramCounterMovesAndMemoryPolling)
{
    ARMDebuggerSession s;
    EXPECT_TRUE(s.debugger.setProgramCounter(0x1234));
    EXPECT_EQ(s.registers().programCounter(), 0x1234u);

    s.debugger.debugIOKind = 2;
    s.debugger.debugIOControlWord = 0x3000;
    s.debugger.debugIOCommWord = 0x3004;
    s.target.halted = false;
    s.word(0x3000, 0x82);
    EXPECT_FALSE(s.debugger.updateAfterStop());
    ASSERT_EQ(s.debugIO_.requests.size(), 1u);
    EXPECT_EQ(s.debugIO_.requests[0].operation, 2u);
    // The parameter is the address of the communication word, not its contents.
    EXPECT_EQ(s.debugIO_.requests[0].parameter, 0x3004u);
    // Clearing the control word keeps the next poll from serving the same request again.
    EXPECT_EQ(s.target.peekUint32(0x3000), 0u);
}

TEST(ARMDebuggerStopsTest, CommsChannelRequestsAndTerminalWordsWhileRunning)
{
    ARMDebuggerSession s(v7A, "DCC");
    s.target.halted = false;
    // A request, its parameter, then the server's answer to the terminate word.
    s.target.commsIn = {0x85, 0x20000010, 1};
    EXPECT_FALSE(s.debugger.updateAfterStop());
    ASSERT_EQ(s.debugIO_.requests.size(), 1u);
    EXPECT_EQ(s.debugIO_.requests[0].operation, 5u);
    EXPECT_EQ(s.debugIO_.requests[0].parameter, 0x20000010u);
    EXPECT_TRUE(s.debugIO_.requests[0].aligned);
    EXPECT_EQ(s.target.commsOut, std::vector<uint32_t>({5}));

    s.target.commsOut.clear();
    s.debugger.stepMode = 1;
    // No third word is needed: a stop operation sends the release word and waits for no answer.
    s.target.commsIn = {42, 0};
    s.debugger.updateAfterStop();
    EXPECT_EQ(s.debugger.stepMode, 0);
    EXPECT_EQ(s.target.commsOut, std::vector<uint32_t>({10}));

    // An answer of 7 instead of 1 makes the termination throw, and updateAfterStop() passes the
    // exception on after resetting its flags.
    s.target.commsIn = {3, 0, 7};
    EXPECT_THROW(s.debugger.updateAfterStop(), HException);

    // Without debug I/O the terminal shows the channel's words, one word per poll.
    ARMDebuggerSession t(v7A, "None");
    t.debugger.dccTerminal = true;
    t.target.halted = false;
    // Low byte first, 0x48 0x65 0x6C 0x6C reads "Hell"; the second word gives "o!" and its zero
    // bytes end the text.
    t.target.commsIn = {0x6C6C6548, 0x0000216F};
    t.debugger.updateAfterStop();
    EXPECT_EQ(t.helper.terminal, "Hell");
    t.debugger.updateAfterStop();
    EXPECT_EQ(t.helper.terminal, "Hello!");
}
