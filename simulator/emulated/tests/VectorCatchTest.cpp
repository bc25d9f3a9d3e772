// The emulated ARM11 and Cortex-A/R cores stop at a caught vector whatever raised the exception:
// an undefined instruction, an SVC or a data abort, each ending the run that took it.
#include "EmulatedArm11.h"
#include "EmulatedCortexAR.h"
#include "SimulatorTestBench.h"

#include <gtest/gtest.h>

namespace {

struct Raised {
    const char *code;
    uint32_t catchBit, vector;
};
const Raised raised[] = {
    {"nop\n .word 0xE7F000F0\n", 1u << 1, 0x04},                  // undefined instruction
    {"nop\n svc #0\n", 1u << 2, 0x08},                             // SVC
    // A data abort: an unaligned load with alignment checking on.
    {"mrc p15, 0, r0, c1, c0, 0\n orr r0, r0, #2\n mcr p15, 0, r0, c1, c0, 0\n mov r1, #0x2000\n add r1, r1, #1\n ldr r0, [r1]\n",
     1u << 4, 0x10},
};
constexpr uint32_t start = 0x1000;

// Loads the code at start in SVC mode and runs the core; true when it stopped at the vector.
template <class Core>
void expectCaught(Core &core, const Raised &r, const char *march)
{
    const std::vector<uint8_t> code = SimulatorTestBench::assemble(r.code, march, false);
    EmulatedCortexAREngine &e = core.engine();
    e.writeBytes(start, uint32_t(code.size()), code.data());
    e.registerFile.setRegisterValue(16, 0xD3);
    e.registerFile.setRegisterValue(15, start);
    core.advance(50);
    ASSERT_TRUE(core.halted()) << r.code;
    EXPECT_EQ(e.registerFile.registerValue(15), r.vector) << r.code;
}

TEST(VectorCatch, TheARM11StopsAtEachCaughtVector)
{
    for (const Raised &r : raised) {
        EmulatedArm11 core(EmulatedArm11::model("arm1136"));
        core.writeDscr(EmulatedArm11::HaltingDebug);
        core.writeRegister(EmulatedArm11::VCR, r.catchBit);
        expectCaught(core, r, "armv6");
        EXPECT_EQ(core.dscr() >> 2 & 0xF, EmulatedArm11::VectorCatch) << r.code;
    }
}

TEST(VectorCatch, TheCortexAStopsAtEachCaughtVector)
{
    using Core = EmulatedCortexAR;
    for (const Raised &r : raised) {
        Core core(Core::model("cortex-a9"));
        auto debug = [&](uint32_t number, uint32_t value) { core.busWrite(Core::debugBase + 4 * number, 4, value); };
        debug(Core::DBGLAR, 0xC5ACCE55);
        debug(Core::DBGDSCR, Core::HDBGen);
        debug(Core::DBGVCR, r.catchBit);
        expectCaught(core, r, "armv7-a");
        uint32_t dscr = 0;
        ASSERT_TRUE(core.busRead(Core::debugBase + 4 * Core::DBGDSCR, 4, dscr));
        EXPECT_EQ(dscr >> 2 & 0xF, Core::VectorCatch) << r.code;
    }
}

// Without the catch bit the same exception is taken and the core runs on.
TEST(VectorCatch, AnUncaughtExceptionRunsOn)
{
    EmulatedArm11 core(EmulatedArm11::model("arm1136"));
    core.writeDscr(EmulatedArm11::HaltingDebug);
    core.writeRegister(EmulatedArm11::VCR, 1u << 2);
    const std::vector<uint8_t> code = SimulatorTestBench::assemble("nop\n .word 0xE7F000F0\n", "armv6", false);
    core.engine().writeBytes(start, uint32_t(code.size()), code.data());
    core.engine().registerFile.setRegisterValue(16, 0xD3);
    core.engine().registerFile.setRegisterValue(15, start);
    core.advance(2);
    EXPECT_FALSE(core.halted());
    EXPECT_EQ(core.engine().registerFile.registerValue(16) & 0x1F, 0x1Bu) << "in Undefined mode";
}

} // namespace
