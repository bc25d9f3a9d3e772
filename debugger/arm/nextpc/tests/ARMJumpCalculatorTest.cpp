/*
 * Checks the jump calculator on single encoded instructions, with no debugger or emulator behind
 * it. Each case sets up a register file and a small map of memory words, feeds the instruction in
 * through judge, and compares whether control transfers, whether the destination is known, and
 * where it lies. Instruction set 1 stands for ARM and 2 for Thumb throughout. Several tests also
 * check that the register file is unchanged afterwards, and the last one drives the step
 * calculator that wraps the same engine.
 */
#include "ARMArchitecture.h"
#include "ARMJumpCalculator.h"
#include "ARMRegisters.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// A calculator over a little word-addressed memory, as the stack-usage scans supply theirs.
class MappedJumpCalculator : public ARMJumpCalculator
{
public:
    using ARMJumpCalculator::ARMJumpCalculator;
    uint32_t engineReadByte(uint32_t address) override
    {
        // Bytes are cut little-endian from the aligned word: with 0x00300010 at 0x2000, address
        // 0x2002 shifts by 16 and gives 0x30.
        return (engineReadWord(address & ~3u) >> (8 * (address & 3))) & 0xFF;
    }
    uint32_t engineReadHalfWord(uint32_t address) override
    {
        // Bit 1 of the address picks the half: 0x2004 shifts by 0, 0x2006 by 16.
        return (engineReadWord(address & ~3u) >> (8 * (address & 2))) & 0xFFFF;
    }
    // An address that is not listed reads as 0. The count check comes first because indexing the
    // map would add an entry for every miss.
    uint32_t engineReadWord(uint32_t address) override { return words.count(address) ? words[address] : 0; }
    std::map<uint32_t, uint32_t> words;
};

struct Judgement {
    bool transfers;
    bool nextKnown;
    uint32_t nextPC;
    int instructionSet;
};

// Feeds an instruction through the two-call protocol: one word in ARM state, one or two
// halfwords in Thumb state.
Judgement judge(ARMJumpCalculator &calculator, ARMRegisters &registers, uint32_t address,
                const std::vector<uint32_t> &parts, bool evaluate, bool followCalls)
{
    // The two flags and the destination are passed on by reference, so the judgement holds what
    // the last call left. For a wide instruction that is the answer to its second half.
    Judgement j{false, false, 0, 0};
    bool secondHalf = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        j.transfers = calculator.computeNextPC(&registers, address, parts[i], evaluate, followCalls, j.nextKnown,
                                               j.nextPC, j.instructionSet, secondHalf);
        // The calculator must ask for a second half exactly when one follows: true after the first
        // of two parts, false after the last. A mismatch means that it took a narrow instruction
        // for a wide one, or the reverse.
        EXPECT_EQ(secondHalf, i + 1 < parts.size()) << "part " << i;
    }
    return j;
}

struct NextPCCase {
    const char *name;
    bool thumb;
    std::vector<uint32_t> parts;
    bool evaluate;
    bool followCalls;
    uint32_t status;  // flags, and IT bits on Thumb
    bool transfers;
    // When false, nextPC and instructionSet below are not compared, and the table leaves them 0.
    // It can be true without a transfer: a BEQ not taken still reports the target 0x1008 it would
    // have had.
    bool nextKnown;
    uint32_t nextPC;
    int instructionSet;
};

// The zero flag, bit 30 of the status register.
constexpr uint32_t Z = 0x40000000;
// Every instruction is judged as if it stood here, so a Thumb pc reads as 0x1004 and an ARM one as
// 0x1008. ARM B with offset field 2 thus goes to 0x1008 + 8 = 0x1010.
constexpr uint32_t address = 0x1000;

class ARMJumpCalculatorTable : public ::testing::TestWithParam<NextPCCase>
{
};

TEST_P(ARMJumpCalculatorTable, JudgesTheInstruction)
{
    const NextPCCase &c = GetParam();
    ARMRegisters registers(!c.thumb);
    // The profile follows the instruction set: ARM cases run as v7-A and Thumb cases as v7-M.
    MappedJumpCalculator calculator(c.thumb ? v7M : v7A);
    registers.setThumbState(c.thumb);
    // Keeps the low byte, which holds the mode on v7-A, and clears the condition flags and the IT
    // bits, so the case's status alone decides conditions. Bit 24 is the Thumb bit of an M-profile
    // status register. A status of 0x0800 is an IT block on EQ with one instruction left.
    registers.writeRegister(16, (registers.registerValue(16) & 0x0F0000FF) | c.status | (c.thumb ? 0x01000000 : 0));
    registers.writeRegister(0, 0);
    registers.writeRegister(1, 2);
    registers.writeRegister(3, 0x4001);
    registers.writeRegister(13, 0x8000);
    registers.writeRegister(14, 0x3001);
    // Odd values loaded into pc select Thumb: POP {r4, pc} takes 0x5003 from 0x8004 and goes to
    // 0x5002. For TBB, r0 + r1 = 0x2002 holds 0x30, so the branch goes to 0x1004 + 2 * 0x30 =
    // 0x1064. TBH reads the same 0x30 from 0x2000 + 2 * 2.
    calculator.words = {{0x8000, 0x11111111}, {0x8004, 0x5003}, {0x2000, 0x00300010}, {0x2004, 0x30}};
    registers.writeRegister(0, c.thumb ? 0x2000 : 0);
    const Judgement j = judge(calculator, registers, address, c.parts, c.evaluate, c.followCalls);
    EXPECT_EQ(j.transfers, c.transfers);
    EXPECT_EQ(j.nextKnown, c.nextKnown);
    if (c.nextKnown) {
        EXPECT_EQ(j.nextPC, c.nextPC);
        EXPECT_EQ(j.instructionSet, c.instructionSet);
    }
    // Nothing the judgement did reaches the register file.
    EXPECT_EQ(registers.registerValue(13), 0x8000u);
    // On a real core a followed BL would have overwritten lr, and a POP would have moved sp to
    // 0x8008.
    EXPECT_EQ(registers.registerValue(14), 0x3001u);
}

// r0 = 0x2000 (Thumb) or 0, r1 = 2, r3 = 0x4001, sp = 0x8000 holding 0x11111111 and 0x5003,
// lr = 0x3001; the bytes at 0x2000 are 10 00 30 00 30 00 (the TBB and TBH tables).
INSTANTIATE_TEST_SUITE_P(
    Branches, ARMJumpCalculatorTable,
    ::testing::Values(
        NextPCCase{"ArmBxLr", false, {0xE12FFF1E}, true, false, 0, true, true, 0x3000, 2},
        NextPCCase{"ArmBxR3NotFollowed", false, {0xE12FFF13}, true, false, 0, false, false, 0, 0},
        NextPCCase{"ArmBxR3Followed", false, {0xE12FFF13}, true, true, 0, true, true, 0x4000, 2},
        NextPCCase{"ArmLdrnePcSkipped", false, {0x149DF004}, true, false, Z, false, true, 0x11111110, 2},
        NextPCCase{"ArmLdrnePcUnevaluated", false, {0x149DF004}, false, false, Z, true, false, 0, 0},
        NextPCCase{"ArmLdrnePcTaken", false, {0x149DF004}, true, false, 0, true, true, 0x11111110, 2},
        NextPCCase{"ArmMovPcLr", false, {0xE1A0F00E}, true, false, 0, true, true, 0x3000, 2},
        NextPCCase{"ArmB", false, {0xEA000002}, false, false, 0, true, true, 0x1010, 1},
        NextPCCase{"ArmBlNotFollowed", false, {0xEB000002}, true, false, 0, false, false, 0, 0},
        NextPCCase{"ArmBlFollowed", false, {0xEB000002}, false, true, 0, true, true, 0x1010, 1},
        NextPCCase{"ArmSvc", false, {0xEF000000}, true, false, 0, true, true, 8, 1},
        NextPCCase{"ArmUdf", false, {0xE7F000F0}, true, false, 0, true, true, 4, 1},
        NextPCCase{"ArmAddNotPc", false, {0xE0811002}, true, true, 0, false, false, 0, 0},
        NextPCCase{"ThumbBxR3", true, {0x4718}, true, false, 0, true, true, 0x4000, 2},
        NextPCCase{"ThumbBlxR3NotFollowed", true, {0x4798}, true, false, 0, false, false, 0, 0},
        NextPCCase{"ThumbPopR4Pc", true, {0xBD10}, true, false, 0, true, true, 0x5002, 2},
        NextPCCase{"ThumbMovPcR3", true, {0x469F}, true, false, 0, true, true, 0x4000, 2},
        NextPCCase{"ThumbCmpHighNever", true, {0x459F}, true, true, 0, false, false, 0, 0},
        NextPCCase{"ThumbBeqTaken", true, {0xD002}, true, false, Z, true, true, 0x1008, 2},
        NextPCCase{"ThumbBeqNotTakenKnowsTarget", true, {0xD002}, true, false, 0, false, true, 0x1008, 2},
        NextPCCase{"ThumbBeqUnevaluated", true, {0xD002}, false, false, 0, true, false, 0, 0},
        NextPCCase{"ThumbB", true, {0xE7FE}, false, false, 0, true, true, 0x1000, 2},
        NextPCCase{"ThumbCbnzR1Taken", true, {0xB909}, true, false, 0, true, true, 0x1006, 2},
        NextPCCase{"ThumbCbzR1NotTaken", true, {0xB109}, true, false, 0, false, false, 0, 0},
        NextPCCase{"ThumbBl", true, {0xF000, 0xF804}, false, true, 0, true, true, 0x100C, 2},
        NextPCCase{"ThumbBlNotFollowed", true, {0xF000, 0xF804}, true, false, 0, false, false, 0, 0},
        NextPCCase{"ThumbBW", true, {0xF000, 0xB804}, false, false, 0, true, true, 0x100C, 2},
        NextPCCase{"ThumbCmpW", true, {0xEBB1, 0x0F00}, true, true, 0, false, false, 0, 0},
        NextPCCase{"ThumbLdrWPcPostIndexed", true, {0xF85D, 0xFB04}, true, false, 0, true, true, 0x11111110, 2},
        NextPCCase{"ThumbPopWPc", true, {0xE8BD, 0x8010}, true, false, 0, true, true, 0x5002, 2},
        NextPCCase{"ThumbTbb", true, {0xE8D0, 0xF001}, true, false, 0, true, true, 0x1064, 2},
        NextPCCase{"ThumbTbh", true, {0xE8D0, 0xF011}, true, false, 0, true, true, 0x1064, 2},
        NextPCCase{"ThumbBeqWTaken", true, {0xF000, 0x8004}, true, false, Z, true, true, 0x100C, 2},
        // IT EQ, then BX LR: the IT condition fails when Z is clear.
        NextPCCase{"ThumbItFailed", true, {0x4770}, true, false, 0x0800, false, true, 0x3000, 2},
        NextPCCase{"ThumbItPassed", true, {0x4770}, true, false, 0x0800 | Z, true, true, 0x3000, 2},
        NextPCCase{"ThumbItUnevaluated", true, {0x4770}, false, false, 0x0800, true, false, 0, 0},
        NextPCCase{"ThumbAddsNoTransfer", true, {0x1840}, true, true, 0, false, false, 0, 0}),
    [](const ::testing::TestParamInfo<NextPCCase> &info) { return std::string(info.param.name); });

TEST(ARMJumpCalculator, MProfileExceptionsTakeTheirVectorFromVTOR)
{
    ARMRegisters registers(false);
    registers.setThumbState(true);
    MappedJumpCalculator calculator(v7M);
    // VTOR, at 0xE000ED08, puts the table at 0x400. SVCall is exception 11, so its vector is at
    // offset 44; UsageFault is exception 6, at offset 24. Bit 0 of each vector is the Thumb bit,
    // so 0x601 leads to 0x600.
    calculator.words = {{0xE000ED08, 0x400}, {0x400 + 44, 0x601}, {0x400 + 24, 0x701}};
    Judgement svc = judge(calculator, registers, address, {0xDF00}, true, false);
    EXPECT_TRUE(svc.transfers);
    EXPECT_EQ(svc.nextPC, 0x600u);
    EXPECT_EQ(svc.instructionSet, 2);
    // An undefined instruction is taken as a UsageFault here, hence the vector 0x701.
    Judgement udf = judge(calculator, registers, address, {0xDE00}, true, false);
    EXPECT_TRUE(udf.transfers);
    EXPECT_EQ(udf.nextPC, 0x700u);
}

TEST(ARMJumpCalculator, ThumbInterworkingPopCanReturnToArm)
{
    ARMRegisters registers(true);
    registers.setThumbState(true);
    registers.writeRegister(13, 0x8000);
    MappedJumpCalculator calculator(v7A);
    // The popped value is even, which on v7-A means a return to ARM state. An odd one would have
    // stayed in Thumb.
    calculator.words = {{0x8000, 0x2000}};
    Judgement j = judge(calculator, registers, address, {0xBD00}, true, false);
    EXPECT_TRUE(j.transfers);
    EXPECT_EQ(j.nextPC, 0x2000u);
    EXPECT_EQ(j.instructionSet, 1);
}

TEST(ARMJumpCalculator, LoopBranchesGoWhereTheCountSends)
{
    // LE lr back by 8 (f00f c005), WLS lr, r0 forward by 20 (f040 c00b), DLSTP.32 (f021 e001),
    // WLSTP.8 lr, r0 forward by 20 (f000 c00b), LETP lr back by 8 (f01f c005), LCTP (f00f e001),
    // VCTP.32 r0 (f020 e801).
    struct {
        std::vector<uint32_t> parts;
        uint32_t lr, r0;
        // Elements a vector holds, for LETP; 0 means that the size is not known. With 4, an lr of
        // 5 loops and an lr of 4 ends. With 0, an lr of 17 surely loops, since a vector holds at
        // most 16, an lr of 1 surely ends, and an lr of 5 depends on the size.
        unsigned elements;
        bool evaluate, transfers, nextKnown;
        // Offsets count from address + 4: LE back by 8 lands on address - 4, WLS forward by 20 on
        // address + 24.
        uint32_t nextPC;
    } cases[] = {{{0xF00F, 0xC005}, 3, 0, 0, true, true, true, address - 4},
                 {{0xF00F, 0xC005}, 1, 0, 0, true, false, false, 0},
                 {{0xF00F, 0xC005}, 0, 0, 0, true, false, false, 0},
                 {{0xF00F, 0xC005}, 3, 0, 0, false, true, false, 0},
                 {{0xF040, 0xC00B}, 0, 0, 0, true, true, true, address + 24},
                 {{0xF040, 0xC00B}, 0, 5, 0, true, false, false, 0},
                 {{0xF021, 0xE001}, 0, 5, 0, true, false, false, 0},
                 {{0xF021, 0xE001}, 0, 5, 0, false, true, false, 0},
                 {{0xF00F, 0xE001}, 5, 0, 0, true, false, false, 0},
                 {{0xF00F, 0xE001}, 5, 0, 0, false, false, false, 0},
                 {{0xF020, 0xE801}, 0, 5, 0, false, false, false, 0},
                 {{0xF000, 0xC00B}, 0, 0, 0, true, true, true, address + 24},
                 {{0xF000, 0xC00B}, 0, 3, 0, true, false, false, 0},
                 {{0xF01F, 0xC005}, 5, 0, 4, true, true, true, address - 4},
                 {{0xF01F, 0xC005}, 4, 0, 4, true, false, false, 0},
                 {{0xF01F, 0xC005}, 5, 0, 0, true, true, false, 0},
                 {{0xF01F, 0xC005}, 17, 0, 0, true, true, true, address - 4},
                 {{0xF01F, 0xC005}, 1, 0, 0, true, false, false, 0}};
    for (const auto &c : cases) {
        // Registers and calculator are new for each case, so no count or half-read instruction
        // carries over from the one before.
        ARMRegisters registers(false);
        registers.setThumbState(true);
        registers.writeRegister(14, c.lr);
        registers.writeRegister(0, c.r0);
        MappedJumpCalculator calculator(v8_1M_Mainline);
        calculator.tailPredicationElements = c.elements;
        const Judgement j = judge(calculator, registers, address, c.parts, c.evaluate, false);
        EXPECT_EQ(j.transfers, c.transfers) << std::hex << c.parts[1] << " lr " << c.lr;
        EXPECT_EQ(j.nextKnown, c.nextKnown) << std::hex << c.parts[1] << " lr " << c.lr;
        if (c.nextKnown) {
            EXPECT_EQ(j.nextPC, c.nextPC);
        }
        // LE and LETP count lr down when they execute, whereas judging them must leave it alone.
        EXPECT_EQ(registers.registerValue(14), c.lr);
    }
}

TEST(ARMJumpCalculator, ClearMultipleIsNoReturn)
{
    // CLRM {r0, APSR} on v8.1-M shares the LDM encoding with base r15.
    ARMRegisters registers(false);
    registers.setThumbState(true);
    MappedJumpCalculator calculator(v8_1M_Mainline);
    // Bit 15 of the register list means pc in an LDM but APSR in a CLRM. Read as a load, 0x8001
    // would look like a return.
    Judgement j = judge(calculator, registers, address, {0xE89F, 0x8001}, true, true);
    EXPECT_FALSE(j.transfers);
    EXPECT_FALSE(j.nextKnown);
}

} // namespace

#include "ARMJumpStepCalculator.h"

namespace {

TEST(ARMJumpStepCalculatorTest, TellsTheDebugLayersWhereAThumbBranchGoes)
{
    ARMRegisters registers(false);
    // No target is needed: none of the instructions below reads memory to find its destination.
    ARMJumpStepCalculator calculator(v7M, nullptr);
    uint32_t target = 0;
    bool thumb = false;
    EXPECT_TRUE(calculator.isWideThumb(0xF000));
    EXPECT_FALSE(calculator.isWideThumb(0xE7FE));
    // The offset is -4 from a pc that reads as 0x104, so the branch goes to itself.
    EXPECT_TRUE(calculator.branches(registers, 0x100, 0xE7FE, true, target, thumb));  // b .
    EXPECT_EQ(target, 0x100u);
    EXPECT_TRUE(thumb);
    EXPECT_FALSE(calculator.branches(registers, 0x100, 0x2001, true, target, thumb));  // movs r0, #1
    // A wide instruction is passed with its first half in the upper 16 bits. The offset is 0, so
    // the call goes to 0x100 + 4, and it counts as a branch because calls are followed.
    EXPECT_TRUE(calculator.branches(registers, 0x100, 0xF000F800, true, target, thumb));  // bl .+4
    EXPECT_EQ(target, 0x104u);
}

} // namespace
