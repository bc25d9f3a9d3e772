// M-profile branches to the top of the address space: in Handler mode an EXC_RETURN value there
// returns from the exception and, on a core with the Security Extension, FNC_RETURN returns to the
// Secure caller. Anywhere else the value is an address: the core goes there, as unicorn does, and
// its fetch faults (qemu takes the same HardFault with 0xFFFFFFFE as the stacked PC).
#include "UnicornPair.h"

#include "ARMArchitecture.h"
#include "CM3Simulator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Core {
    const char *name;
    int architecture;
    uint32_t coreType;
    bool securityExtension;
    // unicorn's model of the core, or -1 where it has none (its Cortex-M33 has the Security
    // Extension, and it has no Cortex-M55).
    int unicornModel;
    bool mainline() const { return architecture != v6M && architecture != v8M_Baseline; }
};

const Core cores[] = {
    {"M0", v6M, Cortex_M0, false, UC_CPU_ARM_CORTEX_M0},
    {"M3", v7M, Cortex_M3, false, UC_CPU_ARM_CORTEX_M3},
    {"M4", v7EM, Cortex_M4, false, UC_CPU_ARM_CORTEX_M4},
    {"M7", v7EM, Cortex_M7, false, UC_CPU_ARM_CORTEX_M7},
    {"M33", v8M_Mainline, Cortex_M33, false, -1},
    {"M33_Secure", v8M_Mainline, Cortex_M33, true, UC_CPU_ARM_CORTEX_M33},
    {"M55", v8_1M_Mainline, Cortex_M55, false, -1},
    {"M55_Secure", v8_1M_Mainline, Cortex_M55, true, -1},
};

// Branches in Thread mode from 0x1000 with r0 = 0xFFFFFFFF and r1 pointing at a word 0xFFFFFFFF;
// LR keeps its reset value 0xFFFFFFFF.
struct Form {
    const char *name;
    const char *source;
    uint32_t target;
    bool needsMainline = false;
};

const Form forms[] = {
    {"bx_reset_lr", "bx lr", 0xFFFFFFFE},
    {"blx_erased_pointer", "blx r0", 0xFFFFFFFE},
    {"pop_pc", "pop {pc}", 0xFFFFFFFE},
    {"ldr_pc", "ldr.w pc, [r1]", 0xFFFFFFFE, true},
    {"bx_exc_return_shape", "bx r2", 0xFFFFFFF8},
};

constexpr uint32_t stackTop = 0x20000800;

SimulatorConfiguration configurationOf(const Core &core)
{
    SimulatorConfiguration configuration;
    configuration.architecture = core.architecture;
    configuration.coreType = core.coreType;
    configuration.securityExtension = core.securityExtension;
    return configuration;
}

// A bench whose faults all go to a handler at 0x3000 that spins.
struct FaultBench : SimulatorTestBench {
    explicit FaultBench(const Core &core)
        : SimulatorTestBench(configurationOf(core)), m(dynamic_cast<CM3Simulator &>(*engine))
    {
        for (uint32_t k = 2; k < 16; ++k)
            simulator->writeWord(4 * k, 0x3001);
        load(0x3000, assemble("1: b 1b", march, true));
        simulator->reset();
    }
    void setThreadState()
    {
        setR(0, 0xFFFFFFFF);
        setR(1, stackTop);
        setR(2, 0xFFFFFFF9);
        for (int stack : {13, 17, 22})
            setR(stack, stackTop);
        simulator->writeWord(stackTop, 0xFFFFFFFF);
    }
    CM3Simulator &m;
};

// Where the branch goes, beside unicorn where it models the core; then the run takes the fault
// at the target and stops, in Thread mode as it was and in the Secure state it was in.
TEST(TopOfMapBranchTest, InThreadModeTheValueIsAnAddressWhoseFetchFaults)
{
    for (const Core &core : cores)
        for (const Form &form : forms) {
            if (form.needsMainline && !core.mainline())
                continue;
            const std::string what = std::string(core.name) + " " + form.name;
            FaultBench bench(core);
            bench.place(0x1000, form.source, true);
            bench.setThreadState();
            bench.stepOnce();
            EXPECT_EQ(bench.r(15), form.target) << what;
            EXPECT_EQ(bench.m.handlerMode, 0u) << what;
            EXPECT_EQ(bench.m.nonSecure, 0u) << what;
            EXPECT_EQ(bench.r(17), form.source == std::string("pop {pc}") ? stackTop + 4 : stackTop) << what;
            EXPECT_EQ(bench.m.pendingException, 0u) << what;

            if (core.unicornModel >= 0) {
                OracleCase oracle{core.name, core.architecture, core.coreType, core.unicornModel, true};
                oracle.securityExtension = core.securityExtension;
                UnicornPair pair(oracle);
                pair.loadCode(SimulatorTestBench::assemble(form.source, bench.march, true));
                std::vector<uint8_t> window(UnicornPair::windowSize, 0);
                for (int i = 0; i < 4; ++i)
                    window[0x100 + i] = 0xFF;
                pair.loadWindow(window);
                uint32_t registers[15] = {0xFFFFFFFF, UnicornPair::windowBase + 0x100, 0xFFFFFFF9};
                registers[13] = UnicornPair::windowBase + 0x100;
                registers[14] = 0xFFFFFFFF;
                pair.setState(registers, 0);
                // unicorn goes there too, and stops on the exception it does not take itself.
                EXPECT_FALSE(pair.step()) << what;
                EXPECT_EQ(pair.difference(UnicornPair::codeBase), "") << what;
            }

            // A run from the branch on (in translated code too) stops at the fault.
            FaultBench run(core);
            run.place(0x1000, form.source, true);
            run.setThreadState();
            run.run(10);
            EXPECT_FALSE(run.engine->running) << what;
            EXPECT_EQ(run.r(16) & 0x1FF, 3u) << what << ": HardFault";
            EXPECT_EQ(run.m.handlerMode, 1u) << what;
            EXPECT_EQ(run.m.systemWord(CM3Simulator::HFSR), 1u << 30) << what << ": FORCED";
            EXPECT_EQ(run.m.systemWord(CM3Simulator::CFSR), 0x100u) << what << ": IBUSERR";
            EXPECT_EQ(run.m.systemWord(CM3Simulator::BFAR), form.target) << what;
            EXPECT_EQ(run.word(run.r(13) + 24), form.target) << what << ": the stacked PC";
            EXPECT_EQ(run.r(14), 0xFFFFFFF9u) << what;
        }
}

// FNC_RETURN takes the Secure caller's return address off its stack, on a core with the Security
// Extension only: without it 0xFEFFFFFF is an address like the others.
TEST(TopOfMapBranchTest, FunctionReturnsNeedTheSecurityExtension)
{
    for (const Core &core : cores) {
        if (!core.mainline())
            continue;
        FaultBench bench(core);
        bench.setThreadState();
        if (core.securityExtension) {
            bench.place(0x1000, "blxns r3\n 1: b 1b", true);
            bench.load(0x1100, SimulatorTestBench::assemble("bx lr", bench.march, true));
            bench.setR(3, 0x1100);
            bench.setR(20, 0x20000400);  // MSP_NS
            bench.stepOnce();
            ASSERT_EQ(bench.m.nonSecure, 1u) << core.name;
            bench.stepOnce();
            EXPECT_EQ(bench.m.nonSecure, 0u) << core.name;
            EXPECT_EQ(bench.r(15), 0x1002u) << core.name;
            EXPECT_EQ(bench.r(13), stackTop) << core.name;
            continue;
        }
        bench.place(0x1000, "bx r3", true);
        bench.setR(3, 0xFEFFFFFF);
        bench.stepOnce();
        EXPECT_EQ(bench.r(15), 0xFEFFFFFEu) << core.name;
        EXPECT_EQ(bench.r(13), stackTop) << core.name;
        EXPECT_EQ(bench.m.nonSecure, 0u) << core.name;
        bench.run(10);
        EXPECT_EQ(bench.r(16) & 0x1FF, 3u) << core.name;
        EXPECT_EQ(bench.word(bench.r(13) + 24), 0xFEFFFFFEu) << core.name;
    }
}

// In Handler mode the same branches return from the exception, on every core.
TEST(TopOfMapBranchTest, InHandlerModeTheyReturnFromTheException)
{
    for (const Core &core : cores)
        for (const char *handler : {"bx lr", "push {lr}\n pop {pc}"}) {
            FaultBench bench(core);
            bench.simulator->writeWord(4 * 11, 0x3101);
            bench.load(0x3100, SimulatorTestBench::assemble(handler, bench.march, true));
            // SVC #0, which the assembler refuses for Armv6-M without the S.
            bench.place(0x1000, ".inst.n 0xdf00\n 1: b 1b", true);
            bench.setThreadState();
            bench.stepOnce();
            ASSERT_EQ(bench.r(16) & 0x1FF, 11u) << core.name << " " << handler;
            bench.run(std::string(handler) == "bx lr" ? 1 : 2);
            EXPECT_EQ(bench.m.handlerMode, 0u) << core.name << " " << handler;
            EXPECT_EQ(bench.r(15), 0x1002u) << core.name << " " << handler;
            EXPECT_EQ(bench.r(13), stackTop) << core.name << " " << handler;
        }
}

} // namespace
