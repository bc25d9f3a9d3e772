// The floating-point unit on the M engine (an FPv5 unit with D0-D15): the arithmetic cases where
// rounding, flags, NaNs, flush-to-zero and the half format matter, the status transfers, the
// refusals, the doubleword order of loads, and the lazy preservation of the state.
#include "SimulatorTestBench.h"

#include "ARMArchitecture.h"
#include "CM3Simulator.h"
#include "VFPSimulator.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t IOC = 1, DZC = 2, OFC = 4, UFC = 8, IXC = 16, IDC = 128;
constexpr uint32_t FZ = 1u << 24, DN = 1u << 25, AHP = 1u << 26;

struct UnitBench : SimulatorTestBench {
    explicit UnitBench(uint32_t coreType = Cortex_M7) : SimulatorTestBench(withFloatingPoint(v7EM, coreType))
    {
        m().setSystemWord(CM3Simulator::CPACR, 0x00F00000u);
        m().setSpecialByte(CM3Simulator::controlByteShift, CM3Simulator::controlFPCA);
    }
    CM3Simulator &m() { return dynamic_cast<CM3Simulator &>(*engine); }
    VFPSimulator &unit() { return dynamic_cast<VFPSimulator &>(*engine); }
    void runCode(const std::string &source)
    {
        place(0x100, ".fpu fpv5-d16\n" + source + "\nbkpt 0", true);
        run(100);
    }
};

struct ArithmeticCase {
    const char *instruction;  // s0 = result, s1 and s2 operands (d0, d1, d2 for .f64)
    uint32_t fpscr, s1, s2, result, flags;
};

class FloatingPointArithmetic : public ::testing::TestWithParam<ArithmeticCase>
{
};

TEST_P(FloatingPointArithmetic, GivesTheResultAndFlags)
{
    const ArithmeticCase &c = GetParam();
    UnitBench bench;
    bench.unit().fpscr = c.fpscr;
    bench.unit().fpRegisters[0] = 0;
    bench.unit().fpRegisters[1] = c.s1;
    bench.unit().fpRegisters[2] = c.s2;
    bench.runCode(c.instruction);
    EXPECT_EQ(bench.unit().fpRegisters[0], c.result) << std::hex << bench.unit().fpRegisters[0];
    EXPECT_EQ(bench.unit().fpscr & 0x9Fu, c.flags) << std::hex << bench.unit().fpscr;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatingPointArithmetic,
    ::testing::Values(
        ArithmeticCase{"vadd.f32 s0, s1, s2", 0, 0x3F800000, 0x30800000, 0x3F800000, IXC},
        ArithmeticCase{"vdiv.f32 s0, s1, s2", 0, 0x3F800000, 0x00000000, 0x7F800000, DZC},
        ArithmeticCase{"vsqrt.f32 s0, s1", 0, 0xBF800000, 0, 0x7FC00000, IOC},
        // Round toward zero from FPSCR for VCVTR; VCVT always truncates.
        ArithmeticCase{"vcvtr.s32.f32 s0, s1", 3u << 22, 0x402CCCCD, 0, 2, IXC},
        ArithmeticCase{"vcvtr.s32.f32 s0, s1", 0, 0x402CCCCD, 0, 3, IXC},
        ArithmeticCase{"vcvt.s32.f32 s0, s1", 1u << 22, 0xC02CCCCD, 0, 0xFFFFFFFE, IXC},
        // Out of range and NaN saturate with IOC.
        ArithmeticCase{"vcvt.s32.f32 s0, s1", 0, 0x4F000000, 0, 0x7FFFFFFF, IOC},
        ArithmeticCase{"vcvt.u32.f32 s0, s1", 0, 0xBF800000, 0, 0, IOC},
        ArithmeticCase{"vcvt.s32.f32 s0, s1", 0, 0x7FC00000, 0, 0, IOC},
        // Flush-to-zero: denormal operands read as zero (IDC), tiny results become zero (UFC only).
        ArithmeticCase{"vadd.f32 s0, s1, s2", FZ, 0x00000001, 0x00000001, 0x00000000, IDC},
        ArithmeticCase{"vmul.f32 s0, s1, s2", FZ, 0x0D800000, 0x30800000, 0x00000000, UFC},
        ArithmeticCase{"vmul.f32 s0, s1, s2", 0, 0x0D800000, 0x30800000, 0x00080000, 0},
        // NaNs: a signalling operand wins and is quietened; default NaN mode replaces payloads.
        ArithmeticCase{"vadd.f32 s0, s1, s2", 0, 0x7FC00001, 0x7F800002, 0x7FC00002, IOC},
        ArithmeticCase{"vadd.f32 s0, s1, s2", 0, 0xFFC00001, 0x3F800000, 0xFFC00001, 0},
        ArithmeticCase{"vadd.f32 s0, s1, s2", DN, 0xFFC00001, 0x3F800000, 0x7FC00000, 0},
        ArithmeticCase{"vmul.f32 s0, s1, s2", 0, 0x7F800000, 0x00000000, 0x7FC00000, IOC},
        // Fused: one rounding of x * x - 1 keeps the 2^-24 that the separate product loses.
        ArithmeticCase{"vneg.f32 s0, s2\nvfma.f32 s0, s1, s1", 0, 0x3F800800, 0x3F800000, 0x3A000400, 0},
        ArithmeticCase{"vneg.f32 s0, s2\nvmla.f32 s0, s1, s1", 0, 0x3F800800, 0x3F800000, 0x3A000000, IXC},
        // VMAXNM and VMINNM take the number over a quiet NaN.
        ArithmeticCase{"vmaxnm.f32 s0, s1, s2", 0, 0x7FC00000, 0x3F800000, 0x3F800000, 0},
        ArithmeticCase{"vminnm.f32 s0, s1, s2", 0, 0x80000000, 0x00000000, 0x80000000, 0},
        ArithmeticCase{"vrinta.f32 s0, s1", 0, 0x40200000, 0, 0x40400000, 0},
        ArithmeticCase{"vrintn.f32 s0, s1", 0, 0x40200000, 0, 0x40000000, 0},
        ArithmeticCase{"vrintx.f32 s0, s1", 0, 0x40200000, 0, 0x40000000, IXC},
        ArithmeticCase{"vcvtm.s32.f32 s0, s1", 0, 0xC0200000, 0, 0xFFFFFFFD, IXC},
        // Half precision: IEEE rounding from FPSCR, or the alternative format with AHP.
        ArithmeticCase{"vcvtb.f16.f32 s0, s1", 0, 0x3F801000, 0, 0x00003C00, IXC},
        ArithmeticCase{"vcvtb.f16.f32 s0, s1", 1u << 22, 0x3F801000, 0, 0x00003C01, IXC},
        ArithmeticCase{"vcvtb.f16.f32 s0, s1", 0, 0x477FE000, 0, 0x00007BFF, 0},
        ArithmeticCase{"vcvtb.f16.f32 s0, s1", 0, 0x4788B800, 0, 0x00007C00, OFC | IXC},
        ArithmeticCase{"vcvtb.f16.f32 s0, s1", AHP, 0x4788B800, 0, 0x00007C46, IXC},
        ArithmeticCase{"vcvtb.f16.f32 s0, s1", AHP, 0x48435000, 0, 0x00007FFF, IOC},
        ArithmeticCase{"vcvtb.f16.f32 s0, s1", 0, 0x33000000, 0, 0x00000000, UFC | IXC},
        ArithmeticCase{"vcvtb.f16.f32 s0, s1", 0, 0x33400000, 0, 0x00000001, UFC | IXC},
        ArithmeticCase{"vmov s0, s2\nvcvtt.f16.f32 s0, s1", 0, 0x7F800000, 0x12345678, 0x7C005678, 0},
        ArithmeticCase{"vcvtb.f32.f16 s0, s1", 0, 0x00007E01, 0, 0x7FC02000, 0},
        ArithmeticCase{"vcvtb.f32.f16 s0, s1", 0, 0x00007C01, 0, 0x7FC02000, IOC},
        ArithmeticCase{"vcvtt.f32.f16 s0, s1", DN, 0x7E010000, 0, 0x7FC00000, 0},
        ArithmeticCase{"vcvtb.f32.f16 s0, s1", 0, 0x00000001, 0, 0x33800000, 0}));

TEST(FloatingPointStatus, CompareSetsFlagsAndVmrsCopiesThemToTheCore)
{
    struct {
        uint32_t a, b, nzcv, flags;
        const char *compare;
    } cases[] = {{0x7FC00000, 0x3F800000, 0x3, 0, "vcmp.f32"},   {0x7FC00000, 0x3F800000, 0x3, IOC, "vcmpe.f32"},
                 {0x7F800001, 0x3F800000, 0x3, IOC, "vcmp.f32"}, {0xBF800000, 0x3F800000, 0x8, 0, "vcmp.f32"},
                 {0x00000000, 0x80000000, 0x6, 0, "vcmp.f32"},   {0x40000000, 0x3F800000, 0x2, 0, "vcmp.f32"}};
    for (const auto &c : cases) {
        UnitBench bench;
        bench.unit().fpRegisters[1] = c.a;
        bench.unit().fpRegisters[2] = c.b;
        bench.runCode(std::string(c.compare) + " s1, s2\nvmrs APSR_nzcv, fpscr");
        EXPECT_EQ(bench.unit().fpscr >> 28, c.nzcv) << c.compare << std::hex << " " << c.a;
        EXPECT_EQ(bench.unit().fpscr & 0x9F, c.flags);
        EXPECT_EQ(bench.r(16) >> 28, c.nzcv);
    }
}

TEST(FloatingPointStatus, VmsrSetsTheRoundingModeOfLaterOperations)
{
    UnitBench bench;
    bench.setR(1, 2u << 22);
    bench.setR(2, 0x3F800000);
    bench.setR(3, 0x40400000);
    // 1 / 3 rounds down toward minus infinity, and up to nearest.
    bench.runCode("vmsr fpscr, r1\nvmov s1, r2\nvmov s2, r3\nvdiv.f32 s0, s1, s2\nvmrs r4, fpscr\n"
                  "vmov r5, s0\nmovs r1, #0\nvmsr fpscr, r1\nvdiv.f32 s0, s1, s2\nvmov r6, s0");
    EXPECT_EQ(bench.r(4), (2u << 22) | IXC);
    EXPECT_EQ(bench.r(5), 0x3EAAAAAAu);
    EXPECT_EQ(bench.r(6), 0x3EAAAAABu);
}

TEST(FloatingPointRefusals, RaiseTheUndefinedInstructionAndChangeNothing)
{
    struct {
        const char *what, *code;
        bool d16;
        uint32_t fault;
        uint32_t coreType = Cortex_M7;
    } cases[] = {{"double register above d15 on a D16 unit", ".inst.w 0xeef00b40", true, 1u << 16},
                 {"unit disabled in CPACR", "vadd.f32 s0, s1, s2", false, 1u << 19},
                 // A handler that enables the unit runs the transfer again from the same base.
                 {"unit disabled in CPACR, writing back", "vldmia r0!, {s0}", false, 1u << 19},
                 {"absent system register", "vmrs r0, mvfr0", false, 1u << 19},
                 {"Armv8 form on an FPv4 unit", ".inst.w 0xfeb80a40", true, 1u << 16, Cortex_M4}};
    for (const auto &c : cases) {
        UnitBench bench(c.coreType);
        if (!c.d16)
            bench.m().setSystemWord(CM3Simulator::CPACR, std::string(c.what).find("CPACR") != std::string::npos ? 0 : 0x00F00000u);
        bench.unit().fpRegisters[0] = 0x12345678;
        bench.setR(0, 0xAAAA5555);
        bench.place(0x100, ".fpu fpv5-d16\n" + std::string(c.code), true);
        bench.stepOnce();
        EXPECT_EQ(bench.m().systemWord(CM3Simulator::CFSR), c.fault) << c.what;
        EXPECT_EQ(bench.unit().fpRegisters[0], 0x12345678u) << c.what;
        EXPECT_EQ(bench.word(bench.r(13)), 0xAAAA5555u) << c.what;  // r0 as the fault stacked it
    }
}

TEST(FloatingPointTransfers, DoublesLoadLowHalfFirstOrHighHalfFirstByTheOrderFlag)
{
    for (bool bigEndian : {false, true}) {
        UnitBench bench;
        VFPSimulator &unit = bench.unit();
        unit.fpuBigEndian = bigEndian;
        ASSERT_TRUE(unit.startFloatingPointTransfer(false, true, false, false, true, 1, 11, 6));
        for (uint32_t word = 1; word <= 6; ++word) {
            uint32_t value = word;
            EXPECT_EQ(unit.transferFloatingPointWord(value), word < 6);
        }
        EXPECT_EQ(unit.readDoubleRegister(1), bigEndian ? 0x0000000100000002ull : 0x0000000200000001ull);
        EXPECT_EQ(unit.readDoubleRegister(3), bigEndian ? 0x0000000500000006ull : 0x0000000600000005ull);
    }
}

TEST(FloatingPointTransfers, LoadsStoresAndMovesRoundTripThroughMemory)
{
    UnitBench bench;
    bench.setR(0, 0x20000100);
    bench.setR(1, 0x11111111);
    bench.setR(2, 0x22222222);
    bench.runCode("vmov d3, r1, r2\nvmov s0, r2\nvpush {d3}\nvstmia r0!, {s0-s1}\nvldr d5, [sp]\n"
                  "vpop {d4}\nvmov r3, r4, d5\nvldmdb r0!, {s6}\nvmov r5, s6");
    EXPECT_EQ(bench.unit().readDoubleRegister(4), 0x2222222211111111ull);
    EXPECT_EQ(bench.r(3), 0x11111111u);
    EXPECT_EQ(bench.r(4), 0x22222222u);
    EXPECT_EQ(bench.r(0), 0x20000104u);
    EXPECT_EQ(bench.r(5), bench.unit().fpRegisters[1]);
    EXPECT_EQ(bench.word(0x20000100), 0x22222222u);
}

TEST(FloatingPointTransfers, AFaultingMultipleTransferLeavesItsBaseAsItWas)
{
    UnitBench bench;
    // The second register's word lies past the end of the code memory: a BusFault, taken with r0 unchanged.
    bench.engine->stopOnErrorOptions |= 2;
    bench.setR(0, 0x000FFFFC);
    bench.place(0x100, ".fpu fpv5-d16\nvstmia r0!, {s0-s1}", true);
    bench.stepOnce();
    EXPECT_NE(bench.m().systemWord(CM3Simulator::CFSR) & 0xFF00u, 0u);
    EXPECT_EQ(bench.word(bench.r(13)), 0x000FFFFCu);  // r0 as the fault stacked it
}

// An unaligned base faults as the architecture has it: the access is not moved to the word below.
TEST(FloatingPointTransfers, AnUnalignedBaseFaultsRatherThanMovingTheAccess)
{
    UnitBench bench;
    bench.unit().fpRegisters[0] = 0x12345678;
    bench.setR(0, 0x20000102);
    bench.place(0x100, ".fpu fpv5-d16\nvldr s0, [r0]", true);
    bench.stepOnce();
    EXPECT_EQ(bench.m().systemWord(CM3Simulator::CFSR), 1u << 24);  // UNALIGNED
    EXPECT_EQ(bench.unit().fpRegisters[0], 0x12345678u);
}

// An interrupt taken while the main program's registers hold live values: with lazy preservation
// the handler's first floating-point instruction stores them into the frame, the handler starts
// from FPDSCR's FPSCR, and the return brings the main program's registers and FPSCR back.
TEST(FloatingPointFrames, LazyPreservationSavesOnFirstUseAndReturnRestores)
{
    UnitBench bench;
    CM3Simulator &m = bench.m();
    bench.simulator->writeWord(0x3C, 0x201);  // SysTick vector
    bench.load(0x200, SimulatorTestBench::assemble(".fpu fpv5-d16\nvmov.f32 s0, #1.0\nvmrs r8, fpscr\nbx lr",
                                                   bench.march, true));
    bench.unit().fpscr = 0x00C00000;
    m.setSystemWord(CM3Simulator::FPDSCR, 0x00400000);
    bench.runCode("vmov.f32 s0, #2.0\nvmov.f32 s15, #3.0\nldr r0, =0xE000ED04\nmov r2, #1 << 26\nstr r2, [r0]\n"
                  "nop\nvmov r3, s0\nvmrs r4, fpscr");
    EXPECT_EQ(bench.r(8), 0x00400000u);             // the handler's FPSCR came from FPDSCR
    EXPECT_EQ(bench.r(3), 0x40000000u);             // s0 is the main program's 2.0 again
    EXPECT_EQ(bench.r(4), 0x00C00000u);
    EXPECT_EQ(bench.unit().fpRegisters[15], 0x40400000u);
    const uint32_t frame = bench.r(13) - 104;
    EXPECT_EQ(bench.word(frame + 32), 0x40000000u);  // s0 preserved in the frame
    EXPECT_EQ(bench.word(frame + 96), 0x00C00000u);  // and FPSCR
    EXPECT_EQ(m.systemWord(CM3Simulator::FPCCR) & 1, 0u);
}

} // namespace
