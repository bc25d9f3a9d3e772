// The coprocessor interface as the instruction executors and other back ends call it.
#include "SimulatorTestBench.h"

#include "ARMArchitecture.h"
#include "ARMSimulator.h"

#include <gtest/gtest.h>

namespace {

TEST(CoprocessorInterfaceTest, RegisterMovesTakeOpc1CRnValueCoprocessorOpc2CRm)
{
    SimulatorTestBench bench(v7A, Cortex_A9);
    auto &a = dynamic_cast<ARMSimulator &>(*bench.engine);
    InstructionSetSimulatorCoprocessorInterface &coprocessor = a;
    coprocessor.writeRegister(1, 2, 0x12345678, 15, 4, 3);
    EXPECT_EQ(a.cp15[ARMSimulator::cp15Index(2, 1, 3, 4)], 0x12345678u);
    uint32_t value = 0;
    coprocessor.readRegister(1, 2, value, 15, 4, 3);
    EXPECT_EQ(value, 0x12345678u);
    // The executors hand the instruction's fields over in the same order.
    bench.place(0x8000, "mrc p15, 1, r0, c2, c3, 4\n mcr p15, 2, r1, c5, c6, 7", false);
    bench.setR(1, 0xCAFE);
    bench.stepOnce();
    bench.stepOnce();
    EXPECT_EQ(bench.r(0), 0x12345678u);
    EXPECT_EQ(a.cp15[ARMSimulator::cp15Index(5, 2, 6, 7)], 0xCAFEu);
}

TEST(CoprocessorInterfaceTest, PairMovesTakeTheFirstRegisterFirst)
{
    SimulatorTestBench bench(SimulatorTestBench::withFloatingPoint(v7A, Cortex_A9));
    auto &a = dynamic_cast<ARMSimulator &>(*bench.engine);
    a.cp15[ARMSimulator::cp15Index(1, 0, 0, 2)] = 0xF00000;  // CPACR: cp10 and cp11 enabled
    InstructionSetSimulatorCoprocessorInterface &coprocessor = a;
    coprocessor.writeRegisterPair(0x11111111, 0x22222222, 11, 1, 0);  // vmov d0, Rt, Rt2
    bench.place(0x8000, ".fpu vfpv3-d16\n vmov r2, r3, d0", false);
    bench.stepOnce();
    EXPECT_EQ(bench.r(2), 0x11111111u);
    EXPECT_EQ(bench.r(3), 0x22222222u);
    uint32_t first = 0, second = 0;
    coprocessor.readRegisterPair(first, second, 11, 1, 0);
    EXPECT_EQ(first, 0x11111111u);
    EXPECT_EQ(second, 0x22222222u);
}

} // namespace
