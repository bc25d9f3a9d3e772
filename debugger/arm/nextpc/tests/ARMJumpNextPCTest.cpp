/*
 * Checks the stepper's view of the next instruction against a debugger session's registers and
 * memory. Unlike the bare calculator, this layer answers with the following address when control
 * does not transfer, so a failed condition or a call stepped over still has a known next pc. Wide
 * Thumb instructions take two calls that share one result, whose secondHalf flag links them.
 */
#include "ARMJumpNextPC.h"

#include "debugger/arm/core/tests/ARMDebuggerSession.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct NextCase
{
    // Labels failures and also steers the setup: a name containing "LDR" changes the word on top
    // of the stack.
    const char *what;
    int instructionSet;
    uint32_t instruction;
    uint32_t status;
    bool evaluate, followCalls;
    bool transfers, known;
    uint32_t next;
    // Instruction set after the step, 1 for ARM and 2 for Thumb. BLX is the case that goes from 2
    // to 1.
    int nextSet;
};

} // namespace

TEST(ARMJumpNextPCTest, BranchesCallsAndReturnsOfBothInstructionSets)
{
    constexpr uint32_t z = 0x40000000, thumbBit = 0x01000000;
    const NextCase cases[] = {
        {"BEQ taken", 2, 0xD001, z | thumbBit, true, false, true, true, 0x1006, 2},
        {"BEQ not taken gives the next instruction", 2, 0xD001, thumbBit, true, false, false, true, 0x1002, 2},
        {"BEQ ahead of the stop", 2, 0xD001, thumbBit, false, false, true, false, 0, 2},
        {"B backwards", 2, 0xE7FE, thumbBit, true, false, true, true, 0x1000, 2},
        {"BX LR", 2, 0x4770, thumbBit, true, false, true, true, 0x3000, 2},
        {"BLX R3 stepped over", 2, 0x4798, thumbBit, true, false, false, true, 0x1002, 2},
        {"BLX R3 stepped into", 2, 0x4798, thumbBit, true, true, true, true, 0x4000, 2},
        {"POP {R4, PC}", 2, 0xBD10, thumbBit, true, false, true, true, 0x5000, 2},
        {"CBZ R0 with R0 = 0", 2, 0xB108, thumbBit, true, false, true, true, 0x1006, 2},
        {"BL over", 2, 0xF000F802, thumbBit, true, false, false, true, 0x1004, 2},
        {"BL into", 2, 0xF000F802, thumbBit, true, true, true, true, 0x1008, 2},
        {"BLX to ARM", 2, 0xF000E802, thumbBit, true, true, true, true, 0x1008, 1},
        {"B.W backwards", 2, 0xF7FFBFFE, thumbBit, true, false, true, true, 0x1000, 2},
        {"BNE.W not taken", 2, 0xF47FAFFE, z | thumbBit, true, false, false, true, 0x1004, 2},
        {"LDR.W PC, [SP], #4", 2, 0xF85DFB04, thumbBit, true, false, true, true, 0x5000, 2},
        {"A32 B", 1, 0xEA000000, 0, true, false, true, true, 0x1008, 1},
        {"A32 BLNE not taken", 1, 0x1B000000, z, true, true, false, true, 0x1004, 1},
        {"A32 push including r15 runs on", 1, 0xE92D8010, 0, true, false, false, true, 0x1004, 1},
        {"A32 pop into pc", 1, 0xE8BD8010, 0, true, false, true, true, 0x5000, 2},
        // In SVC mode: the banked link register is the one returned through.
        {"A32 BX LR", 1, 0xE12FFF1E, 0, true, false, true, true, 0x3000, 2},
        {"A32 LDR PC, [SP], #4", 1, 0xE49DF004, 0, true, false, true, true, 0x5000, 2},
    };
    for (const NextCase &c : cases) {
        ARMDebuggerSession s(c.instructionSet == 1 ? v7A : v7M);
        ARMRegisters &r = s.registers();
        // The status goes in before sp and lr: mode 0x13 is SVC, which has banked copies of both,
        // and the values below must land in those.
        r.writeRegister(16, c.status | (c.instructionSet == 1 ? 0x13 : 0));
        r.writeRegister(0, 0);
        r.writeRegister(3, 0x4001);
        r.writeRegister(13, 0x2000);
        r.writeRegister(14, 0x3001);
        s.word(0x2000, 0x1234);
        // POP {r4, pc} takes pc from the second word, 0x2004; the odd value means Thumb code at
        // 0x5000.
        s.word(0x2004, 0x5001);
        // LDR pc, [sp], #4 loads the first word instead, so that one must hold the destination.
        if (strstr(c.what, "LDR"))
            s.word(0x2000, 0x5001);
        ARMJumpNextPC calculator(c.instructionSet == 1 ? v7A : v7M, &s.target);
        ARMNextPC result;
        const uint32_t instruction = c.instruction;
        if (c.instruction > 0xFFFF && c.instructionSet == 2) {
            // The result must be the same object in both calls: its secondHalf tells the next one
            // to complete this instruction rather than start another.
            calculator.computeNextPC(r, 0x1000, c.instruction >> 16, 2, c.evaluate, c.followCalls, result);
            EXPECT_TRUE(result.secondHalf) << c.what;
            EXPECT_FALSE(result.transfers) << c.what << ": the first half is no call site of its own";
        }
        // A wide Thumb instruction can be passed whole here, since computeNextPC uses just the low
        // 16 bits in Thumb state. An ARM instruction goes in as one word.
        calculator.computeNextPC(r, 0x1000, instruction, c.instructionSet, c.evaluate, c.followCalls, result);
        EXPECT_EQ(result.transfers, c.transfers) << c.what;
        EXPECT_EQ(result.nextKnown, c.known) << c.what;
        if (c.known) {
            EXPECT_EQ(result.nextPC, c.next) << c.what;
            EXPECT_EQ(result.instructionSet, c.nextSet) << c.what;
        }
    }
}

TEST(ARMJumpNextPCTest, InstructionsOfAnITBlockAreConditional)
{
    ARMDebuggerSession s;
    ARMRegisters &r = s.registers();
    ARMJumpNextPC calculator(v7M, &s.target);
    ARMNextPC result;
    // ITE EQ at the stop, then "BX LR" under EQ ahead of it: where it goes is not known.
    calculator.computeNextPC(r, 0x1000, 0xBF0C, 2, true, false, result);
    // IT itself does not branch; it makes the instructions after it conditional.
    EXPECT_FALSE(result.transfers);
    calculator.computeNextPC(r, 0x1002, 0x4770, 2, false, false, result);
    EXPECT_TRUE(result.transfers);
    // With evaluate false the flags at the stop say nothing about an instruction further on, so
    // the BX may transfer but its destination stays open.
    EXPECT_FALSE(result.nextKnown);
    // At the stop inside the block (ITSTATE EQ, one left) with Z clear the BX does not execute.
    r.writeRegister(16, 0x01000000 | (0x08u << 8));
    calculator.computeNextPC(r, 0x1002, 0x4770, 2, true, false, result);
    EXPECT_FALSE(result.transfers);
    // The skipped BX is two bytes long, so execution goes on at 0x1002 + 2.
    EXPECT_EQ(result.nextPC, 0x1004u);
}

// LETP with LR = 5 loops back while more elements remain than one vector holds.
TEST(ARMJumpNextPCTest, TailPredicatedLoopEndCountsByTheCoresElementSize)
{
    const struct {
        std::optional<uint32_t> fpscr;
        bool transfers, known;
    } cases[] = {
        {0x00020000, true, true},   // 32-bit elements: 4 a vector
        {0x00040000, true, true},   // no tail predication: 1 a pass
        {0x00000000, false, true},  // bytes: the 16 a vector cover all 5
        {0x00010000, false, true},  // halfwords: 8 a vector
        {std::nullopt, true, false} // FPSCR unreadable: the count is unknown
    };
    for (const auto &c : cases) {
        ARMDebuggerSession s(v8_1M_Mainline);
        // Set before the calculator runs, which gets the element size through this target. An
        // empty value stands for a register that cannot be read.
        s.target.fpscr = c.fpscr;
        ARMRegisters &r = s.registers();
        r.writeRegister(16, 0x01000000);
        r.writeRegister(14, 5);
        ARMJumpNextPC calculator(v8_1M_Mainline, &s.target);
        ARMNextPC result;
        calculator.computeNextPC(r, 0x1000, 0xF01F, 2, true, false, result);
        ASSERT_TRUE(result.secondHalf);
        calculator.computeNextPC(r, 0x1000, 0xC005, 2, true, false, result);
        // Used in failure messages alone; 99 marks the unreadable case.
        const uint32_t ltpsize = c.fpscr ? *c.fpscr >> 16 : 99;
        EXPECT_EQ(result.transfers, c.transfers) << ltpsize;
        ASSERT_EQ(result.nextKnown, c.known) << ltpsize;
        if (c.known) {
            // The loop goes back 8 from 0x1004, to 0xFFC. When it ends, the next instruction
            // follows the four bytes of LETP, at 0x1004.
            EXPECT_EQ(result.nextPC, c.transfers ? 0x1000u - 4 : 0x1004u) << ltpsize;
        }
    }
}
