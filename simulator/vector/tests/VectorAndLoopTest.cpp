// The Armv8.1-M low-overhead loops, and the vector instructions the engines refuse: Advanced
// SIMD and the tail-predicated forms stop the run with their group's text, MVE pends NOCP.
#include "SimulatorTestBench.h"

#include "ARMArchitecture.h"
#include "CM3Simulator.h"

#include <gtest/gtest.h>

namespace {

struct LoopBench : SimulatorTestBench {
    LoopBench() : SimulatorTestBench(withFloatingPoint(v8_1M_Mainline, Cortex_M55)) {}
    CM3Simulator &m() { return dynamic_cast<CM3Simulator &>(*engine); }
    void runCode(const std::string &source)
    {
        place(0x100, source + "\nbkpt 0", true);
        run(1000);
    }
};

TEST(LowOverheadLoops, DlsAndLeRunTheBodyOncePerCount)
{
    LoopBench bench;
    bench.setR(0, 3);
    bench.setR(1, 0);
    bench.runCode("dls lr, r0\n1: adds r1, #1\nle lr, 1b");
    EXPECT_EQ(bench.r(1), 3u);
    EXPECT_EQ(bench.r(14), 1u);
}

TEST(LowOverheadLoops, WlsSkipsAnEmptyLoopAndEntersAFullOne)
{
    for (uint32_t count : {0u, 5u}) {
        LoopBench bench;
        bench.setR(0, count);
        bench.setR(1, 0);
        bench.setR(14, 0x1234);
        bench.runCode("wls lr, r0, 2f\n1: adds r1, #1\nle lr, 1b\n2: mov r2, lr");
        EXPECT_EQ(bench.r(1), count);
        EXPECT_EQ(bench.r(2), count ? 1u : 0x1234u);
    }
}

TEST(LowOverheadLoops, LoopEndsCountAsTheirFormSays)
{
    struct {
        const char *loopEnd;
        uint32_t lr, lrAfter;
        bool branches;
    } cases[] = {{"le lr, 1b", 1, 1, false},          {"le lr, 1b", 0, 0, false},
                 {"le lr, 1b", 7, 6, true},           {"letp lr, 1b", 2, 1, true},
                 {"le 1b", 1, 1, true},               {"le 1b", 0, 0, true}};
    for (const auto &c : cases) {
        LoopBench bench;
        bench.place(0x100, "1: nop\n" + std::string(c.loopEnd), true);
        bench.setR(15, 0x102);
        bench.setR(14, c.lr);
        bench.stepOnce();
        EXPECT_EQ(bench.r(14), c.lrAfter) << c.loopEnd << " " << c.lr;
        EXPECT_EQ(bench.r(15), c.branches ? 0x100u : 0x106u) << c.loopEnd << " " << c.lr;
    }
}

TEST(VectorRefusals, StopTheRunWithTheGroupAndChangeNothing)
{
    struct {
        int architecture;
        const char *code, *text;
    } cases[] = {{v7A, ".fpu neon\nvmov.u8 r0, d0[1]", "AdvancedSIMD Register Transfer"},
                 {v7A, ".fpu neon\nvmov.16 d0[1], r0", "AdvancedSIMD Register Transfer"},{v8_1M_Mainline, "wlstp.16 lr, r0, 1f\nnop\n1:", "wlstp.16"},
                 {v8_1M_Mainline, "dlstp.32 lr, r1", "dlstp.32"},
                 {v8_1M_Mainline, ".inst.w 0xf002e801", "vctp.8"},
                 {v8_1M_Mainline, "lctp", "lctp"},
                 {v7A, ".fpu neon\nvadd.i32 q0, q1, q2", "AdvancedSIMD Data Processing"},
                 {v7A, ".fpu neon\nvld1.8 {d0}, [r0]", "AdvancedSIMD Element or Structure Load/Store"},
                 {v8A, ".arch armv8.3-a\n.fpu neon-fp-armv8\n.arch_extension fp16\nvcadd.f32 q0, q1, q2, #90", "VectorComplexArithmetic"}};
    for (const auto &c : cases) {
        SimulatorTestBench bench(SimulatorTestBench::withFloatingPoint(c.architecture, c.architecture == v7A ? Cortex_A9 : Cortex_M55));
        const bool thumb = c.architecture == v8_1M_Mainline;
        bench.place(0x100, c.code, thumb);
        bench.setR(0, 0x20000000);
        bench.setR(14, 0x5555);
        bench.stepOnce();
        EXPECT_EQ(std::string(bench.engine->message), "Instruction not implemented " + std::string(c.text));
        EXPECT_FALSE(bench.engine->running);
        EXPECT_EQ(bench.r(14), 0x5555u) << c.text;
        EXPECT_EQ(bench.r(0), 0x20000000u) << c.text;
    }
}

// No encoding reaches the multiply-accumulate group's operation: an engine subclass may call it.
TEST(VectorRefusals, FloatingPointMultiplyAccumulateGroupStopsTheRun)
{
    SimulatorTestBench bench(SimulatorTestBench::withFloatingPoint(v7A, Cortex_A9));
    bench.setR(0, 0x20000000);
    bench.engine->running = true;
    bench.engine->simdFloatingPointMultiplyAccumulate(0xF2000D10u);  // vfma.f32 d0, d0, d0
    EXPECT_STREQ(bench.engine->message, "Instruction not implemented AdvancedSIMDFPMAC");
    EXPECT_FALSE(bench.engine->running);
    EXPECT_EQ(bench.r(0), 0x20000000u);
}

TEST(VectorRefusals, MveInstructionsPendNoCoprocessorUsageFault)
{
    struct {
        const char *code;
        uint32_t r4After, r5After;
    } cases[] = {{"vadd.i32 q0, q1, q2", 0x20000100, 5},
                 {"vldrw.u32 q0, [r4, #16]!", 0x20000100, 5},
                 {"vmov r4, r5, q0[2], q0[0]", 0x20000100, 5},
                 {"vmov q0[2], q0[0], r4, r5", 0x20000100, 5}};
    for (const auto &c : cases) {
        LoopBench bench;
        bench.m().setSystemWord(CM3Simulator::CPACR, 0x00F00000u);
        bench.place(0x100, c.code, true);
        bench.setR(4, 0x20000100);
        bench.setR(5, 5);
        bench.stepOnce();
        EXPECT_EQ(bench.m().systemWord(CM3Simulator::CFSR), 1u << (16 + CM3Simulator::NOCP)) << c.code;
        EXPECT_EQ(bench.r(4), c.r4After) << c.code;
        EXPECT_EQ(bench.r(5), c.r5After) << c.code;
    }
}

TEST(VectorRefusals, VlstmChangesNothing)
{
    LoopBench bench;
    bench.m().setSystemWord(CM3Simulator::CPACR, 0x00F00000u);
    bench.setR(0, 0x20000100);
    bench.runCode(".inst.w 0xec200a00\nmovs r1, #1");
    EXPECT_EQ(bench.r(0), 0x20000100u);
    EXPECT_EQ(bench.r(1), 1u);
    EXPECT_EQ(bench.m().systemWord(CM3Simulator::CFSR), 0u);
}

} // namespace
