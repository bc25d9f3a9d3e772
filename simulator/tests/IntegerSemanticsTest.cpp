// The integer executors on assembled instructions: results and flags of the cases the
// architecture is most often got wrong on.
#include "SimulatorTestBench.h"

#include "ARMArchitecture.h"
#include "CM3Simulator.h"

#include <gtest/gtest.h>

namespace {

// Executes assembled integer instructions on a simulator bench and compares registers and status
// bits with fixed values. One parameterized test carries the single-instruction cases: a table row
// gives the architecture, source and inputs, and the body loads them, steps once and checks r0,
// the flags and the engine's message. Behaviour that needs other registers or several steps, such
// as IT blocks, faults, status restore and writes of the PC, has tests of its own. Each test
// builds its own benches, so no state passes from one to another.
constexpr uint32_t N = 1u << 31, Z = 1u << 30, C = 1u << 29, V = 1u << 28, Q = 1u << 27;

// The expected flags cover only the top five status bits, while flagsIn may also carry lower ones,
// which is how the sel row supplies its GE bits.
struct IntegerCase {
    const char *what;
    int architecture;
    bool thumb;
    const char *source;
    uint32_t r0, r1, r2, flagsIn;
    uint32_t expectedR0, expectedFlags;  // flags NZCVQ
};

class IntegerSemantics : public ::testing::TestWithParam<IntegerCase>
{
};

TEST_P(IntegerSemantics, ResultAndFlags)
{
    const IntegerCase &c = GetParam();
    SimulatorTestBench bench(c.architecture);
    bench.place(0x1000, c.source, c.thumb);
    bench.setR(0, c.r0);
    bench.setR(1, c.r1);
    bench.setR(2, c.r2);
    const uint32_t status = bench.r(16);
    // Register 16 is the status register. Its low 27 bits are kept because they hold state such as
    // the Thumb bit, while N, Z, C, V and Q come from the row alone. The row's value is ORed in
    // whole, so 0x00050000 raises GE[2] and GE[0] and leaves the flags clear.
    bench.setR(16, (status & 0x07FFFFFFu) | c.flagsIn);
    bench.stepOnce();
    EXPECT_EQ(bench.r(0), c.expectedR0) << c.what;
    EXPECT_EQ(bench.r(16) & 0xF8000000u, c.expectedFlags) << c.what;
    EXPECT_STREQ(bench.engine->message, "") << c.what;
}

// Some rows worked out: smuad adds 1 * 5 and 2 * -5 to give -5, or 0xFFFFFFFB; two products of
// 0x40000000 add up to 0x80000000, which overflows and sets Q. In sel, GE = 0101 takes bytes 0 and
// 2 from r1 and bytes 1 and 3 from r2. In smmulr, 0xC0000000 plus the rounding 0x80000000 carries
// one into the high word. The asrl count of -4 shifts left, so 0x10 becomes 0x100.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerSemantics,
    ::testing::Values(
        IntegerCase{"adds overflow", v7A, false, "adds r0, r0, r1", 0x7FFFFFFF, 1, 0, 0, 0x80000000, N | V},
        IntegerCase{"subs borrow", v7A, false, "subs r0, r0, r1", 0, 1, 0, 0, 0xFFFFFFFF, N},
        IntegerCase{"adcs carry in", v7A, false, "adcs r0, r0, r1", 0xFFFFFFFF, 0, 0, C, 0, Z | C},
        IntegerCase{"lsls by zero register", v7A, false, "lsls r0, r1, r2", 0, 0x80000000, 0, C, 0x80000000, N | C},
        IntegerCase{"lsrs by 32", v7A, false, "lsrs r0, r1, r2", 0, 0x80000000, 32, 0, 0, Z | C},
        IntegerCase{"rors by 32", v7A, false, "rors r0, r1, r2", 0, 0x80000001, 32, 0, 0x80000001, N | C},
        IntegerCase{"sdiv minimum by -1", v7M, true, "sdiv r0, r1, r2", 0, 0x80000000, 0xFFFFFFFF, 0, 0x80000000, 0},
        IntegerCase{"udiv by zero", v7M, true, "udiv r0, r1, r2", 5, 7, 0, 0, 0, 0},
        IntegerCase{"smuad no saturation", v7EM, true, "smuad r0, r1, r2", 0, 0x00020001, 0xFFFB0005, 0, 0xFFFFFFFB, 0},
        IntegerCase{"smuad sets Q", v7EM, true, "smuad r0, r1, r2", 0, 0x80008000, 0x80008000, 0, 0x80000000, Q},
        IntegerCase{"ubfx whole register", v7M, true, "ubfx r0, r1, #0, #32", 0, 0x12345678, 0, 0, 0x12345678, 0},
        IntegerCase{"bfc whole register", v7M, true, "bfc r0, #0, #32", 0xFFFFFFFF, 0, 0, 0, 0, 0},
        IntegerCase{"16-bit adds outside IT", v7M, true, "adds r0, r0, r1", 0xFFFFFFFF, 1, 0, 0, 0, Z | C},
        IntegerCase{"qadd saturates", v7EM, true, "qadd r0, r1, r2", 0, 0x7FFFFFFF, 1, 0, 0x7FFFFFFF, Q},
        IntegerCase{"ssat to 8 bits", v7M, true, "ssat r0, #8, r1", 0, 0x1234, 0, 0, 0x7F, Q},
        IntegerCase{"usat16 lanes", v7EM, true, "usat16 r0, #4, r1", 0, 0xFFFF0020, 0, 0, 0x0000000F, Q},
        IntegerCase{"uadd8 GE", v7EM, true, "uadd8 r0, r1, r2", 0, 0xFF01FF01, 0x01010101, 0, 0x00020002, 0},
        IntegerCase{"sel by GE", v7EM, true, "sel r0, r1, r2", 0, 0x11223344, 0xAABBCCDD, 0x00050000, 0xAA22CC44, 0},
        IntegerCase{"mvn wide immediate", v7M, true, "mvn.w r0, #23", 0, 0, 0, 0, 0xFFFFFFE8, 0},
        IntegerCase{"orn register", v7M, true, "orn r0, r1, r2", 0, 0x0F, 0xFFFFFF00, 0, 0xFF, 0},
        IntegerCase{"rbit", v7M, true, "rbit r0, r1", 0, 1, 0, 0, 0x80000000, 0},
        IntegerCase{"clz of zero", v7M, true, "clz r0, r1", 7, 0, 0, 0, 32, 0},
        IntegerCase{"revsh", v7M, true, "revsh r0, r1", 0, 0x000080FF, 0, 0, 0xFFFFFF80, 0},
        IntegerCase{"smmulr rounds", v7EM, true, "smmulr r0, r1, r2", 0, 0x40000000, 0x00000003, 0, 1, 0},
        IntegerCase{"umaal", v7EM, true, "umaal r0, r1, r1, r2", 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0},
        IntegerCase{"pkhtb asr 32", v7EM, true, "pkhtb r0, r1, r2, asr #31", 0, 0x12345678, 0x80000000, 0, 0x1234FFFF, 0},
        IntegerCase{"csinc takes the incremented operand", v8_1M_Mainline, true, "csinc r0, r1, r2, eq", 0, 10, 20, 0, 21, 0},
        IntegerCase{"lsll by immediate", v8_1M_Mainline, true, "lsll r0, r1, #4", 0x80000001, 0x00000001, 0, 0, 0x00000010, 0},
        IntegerCase{"asrl by a negative register", v8_1M_Mainline, true, "asrl r0, r1, r2", 0x00000010, 0, 0xFFFFFFFC, 0, 0x100, 0}),
    [](const ::testing::TestParamInfo<IntegerCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name and needs
        // each name to be unique, so two descriptions must not differ in punctuation alone.
        std::string name = info.param.what;
        for (char &ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(IntegerSemanticsTest, SixteenBitFlagSettersLeaveFlagsAloneInsideAnITBlock)
{
    SimulatorTestBench bench(v7M);
    bench.place(0x1000, "itttt eq\n addeq r0, r0, r1\n addeq r0, r0, r1\n moveq r2, #0\n nop\n adds r3, r3, #0", true);
    // The first addition wraps to 0 and would raise C if it set flags; the second gives 1 and
    // would clear Z, so the following moveq would be skipped. Z alone at the end shows that
    // neither touched them.
    bench.setR(0, 0xFFFFFFFF);
    bench.setR(1, 1);
    bench.setR(3, 0);
    bench.setR(16, 0x01000000 | Z);
    bench.run(5);
    EXPECT_EQ(bench.r(0), 1u);  // both additions ran
    EXPECT_EQ(bench.r(2), 0u);
    EXPECT_EQ(bench.r(16) & 0x0600FC00u, 0u);  // the block is over
    EXPECT_EQ(bench.r(16) & 0xF0000000u, Z);   // only the adds after the block set flags
}

// Baseline cores have no IT instruction: its encoding is undefined there and leaves no IT state
// behind, which their instructions would never consult or advance.
TEST(IntegerSemanticsTest, BaselineCoresFaultOnIT)
{
    for (auto [architecture, core] : {std::pair{int(v6M), Cortex_M0}, std::pair{int(v8M_Baseline), Cortex_M23}}) {
        SimulatorTestBench bench(architecture, core);
        bench.place(0x1000, ".inst.n 0xbf08\n movs r0, #1", true);  // it eq
        // Exception entry pushes a 32-byte frame, so the stack pointer must lie in RAM. The return
        // address is at offset 24 of the frame, which is 8 below the starting value, and it names
        // the faulting instruction itself.
        bench.setR(13, 0x20000800);
        bench.stepOnce();
        EXPECT_EQ(bench.r(16) & 0x1FF, 3u) << architecture;  // HardFault
        EXPECT_EQ(bench.r(16) & 0x0600FC00u, 0u) << architecture;
        EXPECT_EQ(bench.word(0x20000800 - 8), 0x1000u) << architecture;  // the stacked return address
    }
}

TEST(IntegerSemanticsTest, CrcInstructionsGiveTheStandardChecksums)
{
    for (const char *instruction : {"crc32b r0, r0, r1", "crc32cb r0, r0, r1"}) {
        SimulatorTestBench bench(v8A);
        bench.place(0x1000, instruction, false);
        // The instruction performs only the per-byte step. The all-ones start value here and the
        // inversion in the final check are the parts of both checksums that software supplies.
        bench.setR(0, 0xFFFFFFFF);
        for (char c : std::string("123456789")) {
            bench.setR(1, uint8_t(c));
            // One placed instruction serves all nine characters, so the PC goes back to it before
            // each step.
            bench.setR(15, 0x1000);
            bench.stepOnce();
        }
        // The sixth character tells the two mnemonics apart: 'c' in crc32cb, 'b' in crc32b. Both
        // constants are the published check values for the string "123456789".
        EXPECT_EQ(~bench.r(0), instruction[5] == 'c' ? 0xE3069283u : 0xCBF43926u) << instruction;
    }
}

TEST(IntegerSemanticsTest, ConditionFifteenPassesOnV5TEOnly)
{
    SimulatorTestBench v5(v5TE), v7(v7A);
    EXPECT_TRUE(v5.engine->conditionPassed(15));
    EXPECT_FALSE(v7.engine->conditionPassed(15));
}

TEST(IntegerSemanticsTest, MovsPcLrRestoresTheStatusFromTheSPSR)
{
    SimulatorTestBench bench(v7A);
    bench.place(0x1000, "movs pc, lr", false);
    bench.simulator->registerFile.writeRegister(14, 0x2001);
    // 0x30 is User mode, 0x10, plus the Thumb bit, 0x20. The return must take both from here, and
    // the low bit of LR does not remain in the PC: 0x2001 ends as 0x2000.
    bench.simulator->registerFile.writeSpecialRegister(ARMRegisters::SVC, 0x30);  // User, Thumb
    bench.stepOnce();
    EXPECT_EQ(bench.r(16) & 0x3F, 0x30u);
    EXPECT_EQ(bench.r(15), 0x2000u);
}

// Bit 0 of the result selects the state and is dropped from the address: 0x2101 continues in Thumb
// state at 0x2100, and 0x2000 + 1 in Thumb state at 0x2000. An even result stays in ARM state.
TEST(IntegerSemanticsTest, ArmDataProcessingWritesOfThePcInterworkFromV7)
{
    struct Case {
        int architecture;
        const char *instruction;
        uint32_t pc;
        bool thumb;
    };
    // r1 = 0x2000, r2 = 0x2101.
    for (const Case &c : {Case{v7A, "mov pc, r2", 0x2100, true}, Case{v7A, "add pc, r1, #1", 0x2000, true},
                          Case{v7A, "mov pc, r1", 0x2000, false}, Case{v8A, "orr pc, r1, #1", 0x2000, true},
                          Case{v7R, "mov pc, r2", 0x2100, true}, Case{v6, "mov pc, r1", 0x2000, false}}) {
        SimulatorTestBench bench(c.architecture);
        bench.place(0x1000, c.instruction, false);
        bench.setR(1, 0x2000);
        bench.setR(2, 0x2101);
        bench.stepOnce();
        EXPECT_EQ(bench.r(15), c.pc) << c.instruction << " on " << c.architecture;
        EXPECT_EQ(bench.simulator->registerFile.isThumbState(), c.thumb) << c.instruction << " on " << c.architecture;
    }
}

TEST(IntegerSemanticsTest, DivideByZeroTrapsOnlyWithDivZeroTrapSet)
{
    SimulatorTestBench bench(v7M, Cortex_M3);
    bench.place(0x1000, "udiv r0, r1, r2", true);
    bench.setR(0, 9);
    bench.setR(2, 0);
    // Bit 4 of the value is the divide-by-zero trap enable. The "udiv by zero" row of the table
    // leaves it alone and gets a quotient of 0 with no error.
    bench.simulator->writeWord(CM3Simulator::CCR, 0x210);
    bench.stepOnce();
    auto &m = dynamic_cast<CM3Simulator &>(*bench.engine);
    // The upper half of CFSR is the UsageFault status, hence the shift by 16.
    EXPECT_EQ(m.systemWord(CM3Simulator::CFSR) >> 16, 1u << 9);  // DIVBYZERO
    EXPECT_EQ(bench.r(0), 0xFEFEFEFEu);  // the trapped divide wrote nothing; the fault entry marked r0
}

} // namespace
