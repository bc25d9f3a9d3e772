// Resets, exception entries and returns, interrupts and SysTick of both engines.
#include "SimulatorTestBench.h"

#include "ARMArchitecture.h"
#include "ARMSimulator.h"
#include "CM3Simulator.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

struct MBench : SimulatorTestBench {
    MBench(int architecture = v7M, bool security = false)
        : SimulatorTestBench(architecture, architecture == v7M ? Cortex_M3 : Cortex_M33, security),
          m(dynamic_cast<CM3Simulator &>(*engine))
    {
        // Vectors at 0x0: every handler at 0x3000 (a NOP loop).
        for (uint32_t k = 2; k < 64; ++k)
            simulator->writeWord(4 * k, 0x3001);
        load(0x3000, assemble("1: nop\n b 1b", march, true));
    }
    CM3Simulator &m;
};

TEST(ExceptionModelTest, MResetReadsTheVectorTableAndMarksRegisters)
{
    MBench bench;
    EXPECT_EQ(bench.r(13), 0x20001000u);
    EXPECT_EQ(bench.r(15), 0x100u);
    EXPECT_EQ(bench.r(0), 0xFEFEFEFEu);
    EXPECT_EQ(bench.r(16), 0x01000000u);
    EXPECT_EQ(bench.m.systemWord(CM3Simulator::CPUID), 0x54FFC230u);
    EXPECT_EQ(bench.m.vectorCatchMask, 0x7F0u);

    // A reset leaves no Secure mask or CONTROL bit of the run before behind.
    MBench secure(v8M_Mainline, true);
    secure.setR(28, 0x02000001);
    secure.simulator->reset();
    EXPECT_EQ(secure.r(28), 0u);
}

TEST(ExceptionModelTest, InterruptsArePendedOnlyWhenEnabled)
{
    MBench bench;
    bench.memory.raiseInterrupt(16 + 40);
    bench.m.pollInterrupt();
    EXPECT_EQ(bench.m.pendingException, 0u);
    bench.simulator->writeWord(0xE000E104, 1u << 8);
    bench.memory.raiseInterrupt(16 + 40);
    bench.m.pollInterrupt();
    EXPECT_EQ(bench.m.pendingException, 56u);
    bench.m.pendingException = 0;
    bench.memory.raiseInterrupt(100000);  // beyond any exception number: ignored
    bench.m.pollInterrupt();
    EXPECT_EQ(bench.m.pendingException, 0u);
}

TEST(ExceptionModelTest, AUsageFaultWithoutItsEnableEscalatesToHardFault)
{
    MBench bench;
    bench.place(0x1000, "udf #0", true);
    bench.stepOnce();
    EXPECT_EQ(bench.r(16) & 0x1FF, 3u);
    EXPECT_TRUE(bench.m.systemWord(CM3Simulator::HFSR) & (1u << 30));
    EXPECT_EQ(bench.m.stopReason, 0x400u);  // the HardFault vector catch
    EXPECT_FALSE(bench.engine->running);
}

// With the stop on read or write errors chosen, a data access outside memory stops the run even
// with no vector catch, once its fault is entered; the enabled BusFault is not escalated.
TEST(ExceptionModelTest, ADataAccessOutsideMemoryStopsTheRunInItsFault)
{
    for (const char *source : {"ldr r0, [r1]", "str r0, [r1]"}) {
        MBench bench;
        bench.place(0x1000, std::string("movs r2, #1\n") + source + "\n1: adds r2, #1\n b 1b", true);
        bench.setR(1, 0x70000000);
        bench.engine->stopOnErrorOptions = 6;
        bench.m.vectorCatchMask = 0;
        bench.simulator->writeWord(CM3Simulator::SHCSR, 1u << 17);  // BUSFAULTENA
        EXPECT_EQ(bench.run(100), 2u) << source;
        EXPECT_FALSE(bench.engine->running) << source;
        EXPECT_EQ(bench.r(15), 0x3000u) << source;
        EXPECT_EQ(bench.r(16) & 0x1FF, 5u) << source;
        EXPECT_EQ(bench.word(bench.r(13) + 24), 0x1002u) << source;  // the stacked PC: the access
        EXPECT_EQ(bench.m.systemWord(CM3Simulator::CFSR), 0x8200u) << source;
        EXPECT_EQ(bench.m.systemWord(CM3Simulator::BFAR), 0x70000000u) << source;
        EXPECT_EQ(bench.m.systemWord(CM3Simulator::HFSR), 0u) << source;
        EXPECT_STREQ(bench.engine->message, "") << source;
    }
}

// Only the single LDR/STR word and halfword forms may be unaligned: every exclusive form faults,
// a store-exclusive even when the monitor would not let it store, and nothing is written. The
// handler clears the UFSR bit by writing it back.
TEST(ExceptionModelTest, UnalignedExclusivesRaiseUsageFaultUnaligned)
{
    for (const char *source : {"ldrex r1, [r0]", "ldrexh r1, [r0]", "strex r2, r1, [r0]", "strexh r2, r1, [r0]"}) {
        MBench bench;
        bench.simulator->writeWord(0x20000100, 0x11223344);
        bench.simulator->writeWord(0x20000104, 0x55667788);
        bench.place(0x1000, source, true);
        bench.setR(0, 0x20000101);
        bench.setR(1, 0xAABBCCDD);
        bench.stepOnce();
        EXPECT_TRUE(bench.m.systemWord(CM3Simulator::CFSR) & (1u << 24)) << source;
        EXPECT_EQ(bench.simulator->readWord(0x20000100), 0x11223344u) << source;
        EXPECT_EQ(bench.simulator->readWord(0x20000104), 0x55667788u) << source;
        bench.simulator->writeWord(CM3Simulator::CFSR, 1u << 24);
        EXPECT_EQ(bench.m.systemWord(CM3Simulator::CFSR), 0u) << source;
    }
}

// A fault is taken at its instruction even while a masked PendSV waits; one its priority keeps
// out becomes a HardFault there, not a UsageFault taken later with a stale return address.
TEST(ExceptionModelTest, AFaultIsTakenAtItsInstructionPastWhatIsPended)
{
    struct Case {
        uint32_t usageFaultPriority, taken, hfsr;
    };
    for (const Case &c : {Case{0x00, 6, 0}, Case{0xC0, 3, 1u << 30}}) {
        MBench bench;
        bench.place(0x1000, "movs r0, #0x80\n msr basepri, r0\n udf #0", true);
        bench.m.vectorCatchMask = 0;
        bench.simulator->writeWord(CM3Simulator::SHCSR, 1u << 18);  // USGFAULTENA
        bench.simulator->writeWord(CM3Simulator::SHPR1, c.usageFaultPriority << 16);
        bench.simulator->writeWord(CM3Simulator::SHPR3, 0xC0u << 16);  // PendSV below BASEPRI
        bench.stepOnce();
        bench.stepOnce();
        bench.simulator->writeWord(CM3Simulator::ICSR, 1u << 28);
        bench.stepOnce();
        EXPECT_EQ(bench.r(16) & 0x1FF, c.taken) << c.usageFaultPriority;
        EXPECT_EQ(bench.word(bench.r(13) + 24), 0x1006u) << c.usageFaultPriority;  // the UDF
        EXPECT_EQ(bench.m.systemWord(CM3Simulator::HFSR), c.hfsr) << c.usageFaultPriority;
        EXPECT_TRUE(bench.m.systemWord(CM3Simulator::ICSR) & (1u << 28)) << c.usageFaultPriority;
    }
}

// Pending is one bit: a SysTick that expired several times while masked runs its handler once.
TEST(ExceptionModelTest, AMaskedSysTickExpiringRepeatedlyIsTakenOnce)
{
    MBench bench;
    bench.simulator->writeWord(4 * 15, 0x3101);
    bench.load(0x3100, SimulatorTestBench::assemble("ldr r0, =0x20000800\n ldr r1, [r0]\n adds r1, #1\n"
                                                    " str r1, [r0]\n bx lr", bench.march, true));
    bench.place(0x1000,
                "cpsid i\n ldr r3, =0xE000E010\n movs r2, #7\n str r2, [r3]\n movs r2, #40\n"
                "1: subs r2, #1\n bne 1b\n movs r2, #0\n str r2, [r3]\n cpsie i\n"
                "movs r2, #20\n 2: subs r2, #1\n bne 2b\n 3: b 3b",
                true);
    bench.simulator->writeWord(CM3Simulator::SYST_RVR, 9);
    bench.simulator->writeWord(0x20000800, 0);
    bench.run(400);
    EXPECT_EQ(bench.word(0x20000800), 1u);
}

// A handler may skip the faulting access and leave its UFSR bit set (Baseline software cannot
// clear it): the next unaligned access traps as the first did, never failing as a BusFault.
TEST(ExceptionModelTest, AnUnalignedAccessTrapsAgainWhileTheUfsrHoldsAFault)
{
    for (auto [architecture, core, taken] : {std::tuple{int(v7M), Cortex_M3, 6u}, std::tuple{int(v6M), Cortex_M0, 3u}}) {
        SimulatorTestBench bench(architecture, core);
        auto &m = dynamic_cast<CM3Simulator &>(*bench.engine);
        bench.simulator->writeWord(4 * 3, 0x3001);
        bench.simulator->writeWord(4 * 6, 0x3001);
        bench.place(0x1000, "ldr r1, [r0]", true);
        bench.setR(0, 0x20000001);
        bench.engine->stopOnErrorOptions = 6;
        m.vectorCatchMask = 0;
        bench.simulator->writeWord(CM3Simulator::CCR, 0x208);  // UNALIGN_TRP
        if (architecture == v7M)
            bench.simulator->writeWord(CM3Simulator::SHCSR, 1u << 18);  // Baseline has no UsageFault
        m.setSystemWord(CM3Simulator::CFSR, 1u << 24);  // left by the first unaligned access
        bench.stepOnce();
        EXPECT_TRUE(bench.engine->running) << architecture;
        EXPECT_EQ(bench.r(16) & 0x1FF, taken) << architecture;
        EXPECT_EQ(bench.word(bench.r(13) + 24), 0x1000u) << architecture;
        EXPECT_EQ(m.systemWord(CM3Simulator::CFSR), 1u << 24) << architecture;  // no BusFault status
    }
}

TEST(ExceptionModelTest, SysTickPendsOncePerPeriod)
{
    MBench bench;
    bench.place(0x1000, "1: nop\n b 1b", true);
    bench.simulator->writeWord(CM3Simulator::SYST_RVR, 9);
    bench.simulator->writeWord(CM3Simulator::SYST_CSR, 3);
    std::vector<uint64_t> pended;
    for (uint64_t n = 1; n <= 25; ++n) {
        bench.m.setSystemWord(CM3Simulator::SHCSR, 0);
        bench.engine->currentAddress = 0x1000;
        bench.engine->postExecute(1);
        if (bench.m.pendingException == 15) {
            pended.push_back(n);
            bench.m.pendingException = 0;
        }
    }
    ASSERT_EQ(pended.size(), 2u);
    EXPECT_EQ(pended[1] - pended[0], 10u);
}

TEST(ExceptionModelTest, FramesOnTheProcessStackRealignAndReturn)
{
    MBench bench;
    bench.place(0x1000, "1: nop\n b 1b", true);
    bench.setR(19, 2u << 24);  // CONTROL.SPSEL: Thread mode on the PSP
    bench.setR(18, 0x20000FFC);
    bench.setR(13, 0x20000FFC);
    bench.m.enterException(15);
    EXPECT_EQ(bench.r(18), 0x20000FD8u);
    EXPECT_TRUE(bench.word(0x20000FD8 + 28) & 0x200);  // realigned
    EXPECT_EQ(bench.r(14), 0xFFFFFFFDu);
    EXPECT_EQ(bench.r(15), 0x3000u);
    bench.m.returnFromException(0xFFFFFFFD);
    EXPECT_EQ(bench.r(13), 0x20000FFCu);
    EXPECT_EQ(bench.r(15), 0x1000u);
    EXPECT_EQ(bench.m.handlerMode, 0u);
}

TEST(ExceptionModelTest, NestedExceptionsReturnToHandlerOnTheMainStack)
{
    MBench bench;
    bench.place(0x1000, "1: nop\n b 1b", true);
    bench.m.enterException(14);
    const uint32_t handlerSP = bench.r(13);
    bench.m.enterException(15);
    EXPECT_EQ(bench.r(14), 0xFFFFFFF1u);
    bench.m.returnFromException(0xFFFFFFF1);
    EXPECT_EQ(bench.r(13), handlerSP);
    EXPECT_EQ(bench.m.handlerMode, 1u);
}

TEST(ExceptionModelTest, AnActiveHandlerIsNotPreemptedByItselfOrByLessUrgentExceptions)
{
    MBench bench;
    bench.place(0x1000, "1: nop\n b 1b", true);
    bench.simulator->writeWord(CM3Simulator::SHPR3, 0x40u << 24 | 0x80u << 16);  // SysTick 0x40, PendSV 0x80
    bench.m.enterException(15);
    bench.m.pendingException = 15;
    bench.m.selectPendingException();
    EXPECT_EQ(bench.r(14), 0xFFFFFFF9u);  // still the first entry
    bench.simulator->writeWord(CM3Simulator::ICSR, 1u << 28);
    bench.m.selectPendingException();
    EXPECT_EQ(bench.r(16) & 0x1FF, 15u);  // PendSV waits for SysTick's return
}

TEST(ExceptionModelTest, SoftwarePendedInterruptsAreTakenOnceAndLeavePending)
{
    MBench bench;
    bench.place(0x1000, "1: nop\n b 1b", true);
    bench.simulator->writeWord(0xE000E100, 1u << 3);
    bench.simulator->writeWord(0xE000E200, 1u << 3);
    bench.stepOnce();
    EXPECT_EQ(bench.r(16) & 0x1FF, 19u);
    EXPECT_EQ(bench.simulator->readWord(0xE000E200), 0u);
    EXPECT_EQ(bench.simulator->readWord(0xE000E300), 1u << 3);
}

TEST(ExceptionModelTest, SecurityStateFollowsExceptionsFromNonSecureCode)
{
    MBench bench(v8M_Mainline, true);
    bench.place(0x1000, "1: nop\n b 1b", true);
    bench.m.nonSecure = 1;
    bench.setR(20, 0x20000800);
    bench.setR(13, 0x20000800);
    bench.m.enterException(16);
    EXPECT_EQ(bench.r(14), 0xFFFFFFB9u);
    EXPECT_EQ(bench.m.nonSecure, 0u);
    bench.m.returnFromException(0xFFFFFFB9);
    EXPECT_EQ(bench.m.nonSecure, 1u);
    EXPECT_EQ(bench.r(13), 0x20000800u);

    bench.m.enterSecureState();  // from Secure Thread code on the main stack
    bench.setR(13, 0x20000900);
    bench.m.enterException(16);
    EXPECT_EQ(bench.r(14), 0xFFFFFFF9u);
    bench.m.returnFromException(0xFFFFFFF9);
    EXPECT_EQ(bench.m.nonSecure, 0u);
}

// An RTOS-style Non-secure thread on its process stack calls the kernel and gets back to the
// instruction after the SVC with its registers, stack and CONTROL; the Secure stack choice stays
// its own. With a floating-point unit the thread's lazily stacked context comes back too.
TEST(ExceptionModelTest, NonSecureThreadsOnTheProcessStackReturnFromExceptions)
{
    for (bool floatingPoint : {false, true}) {
        SimulatorConfiguration configuration = SimulatorTestBench::withFloatingPoint(v8M_Mainline, Cortex_M33);
        configuration.fpuPresent = floatingPoint;
        configuration.securityExtension = true;
        SimulatorTestBench bench(configuration);
        auto &m = dynamic_cast<CM3Simulator &>(*bench.engine);
        bench.engine->stopOnBranchToSelf = true;
        bench.simulator->writeWord(4 * 11, 0x3001);
        // The kernel uses the floating-point registers too.
        const std::string kernel = floatingPoint ? ".fpu fpv5-d16\n movs r1, #0\n vmov s0, r1\n bx lr" : "bx lr";
        bench.load(0x3000, SimulatorTestBench::assemble(kernel, bench.march, true));
        bench.simulator->writeWord(CM3Simulator::CPACR, 0xFu << 20);
        bench.place(0x1000, std::string(floatingPoint ? ".set FP, 1\n.fpu fpv5-d16\n" : "") + R"(
                ldr r0, =0x20000800
                msr msp_ns, r0
                ldr r0, =0x1100
                bxns r0
            .ltorg
            .org 0x100
                ldr r1, =0x20000C00
                msr psp, r1
                movs r0, #2
                msr control, r0
                isb
                ldr r0, =0x11111111
            .ifdef FP
                vmov s0, r0
            .endif
                svc #0
                mov r2, r0
                mrs r3, control
                mov r4, sp
                mrs r6, psp
            .ifdef FP
                vmov r5, s0
            .endif
            1:  b 1b)", true);
        const std::string what = floatingPoint ? "with FP" : "integer";
        bench.run(100);
        EXPECT_EQ(bench.r(15), 0x1122u + (floatingPoint ? 8 : 0)) << what;
        EXPECT_EQ(bench.r(2), 0x11111111u) << what;
        EXPECT_EQ(bench.r(3), floatingPoint ? 6u : 2u) << what;  // SPSEL, and FPCA with a context
        EXPECT_EQ(bench.r(4), 0x20000C00u) << what;
        EXPECT_EQ(bench.r(6), 0x20000C00u) << what;
        EXPECT_EQ(bench.r(21), 0x20000C00u) << what;
        EXPECT_EQ(bench.r(20), 0x20000800u) << what;
        EXPECT_EQ(m.nonSecure, 1u) << what;
        EXPECT_EQ(m.handlerMode, 0u) << what;
        EXPECT_EQ(bench.r(28) >> 24 & 2, 0u) << what;  // Secure code keeps the main stack
        if (floatingPoint) {
            EXPECT_EQ(bench.r(5), 0x11111111u) << what;
        }
    }
}

TEST(ExceptionModelTest, ARSupervisorCallsUseTheVectorBase)
{
    for (bool high : {false, true}) {
        SimulatorTestBench bench(v7A, Cortex_A9);
        auto &a = dynamic_cast<ARMSimulator &>(*bench.engine);
        if (high)
            a.cp15[ARMSimulator::cp15Index(1, 0, 0, 0)] |= 1u << 13;
        bench.place(0x8000, "svc #0", false);
        bench.setR(16, 0x10);  // User mode, F clear
        bench.stepOnce();
        EXPECT_EQ(bench.simulator->registerFile.readRegister(14), 0x8004u);
        EXPECT_EQ(bench.r(16), 0x93u);
        EXPECT_EQ(bench.r(15), high ? 0xFFFF0008u : 0x8u);
    }
}

TEST(ExceptionModelTest, ARFiqIsIgnoredWhileMasked)
{
    SimulatorTestBench bench(v7A, Cortex_A9);
    bench.place(0x8000, "nop", false);
    bench.setR(16, 0xD3);
    bench.memory.raiseInterrupt(2);
    bench.engine->pollInterrupt();
    EXPECT_EQ(bench.r(15), 0x8000u);
    bench.setR(16, 0x13);
    bench.memory.raiseInterrupt(2);
    bench.engine->pollInterrupt();
    EXPECT_EQ(bench.r(15), 0x1Cu);
    EXPECT_EQ(bench.r(16) & 0x1F, 0x11u);
}

TEST(ExceptionModelTest, AnAlignmentAbortAbandonsTheInstruction)
{
    SimulatorTestBench bench(v7A, Cortex_A9);
    auto &a = dynamic_cast<ARMSimulator &>(*bench.engine);
    a.cp15[ARMSimulator::cp15Index(1, 0, 0, 0)] |= 2;  // SCTLR.A
    bench.place(0x8000, "ldr r0, [r1]", false);
    bench.setR(0, 7);
    bench.setR(1, 0x20000002);
    bench.stepOnce();
    EXPECT_EQ(bench.r(15), 0x10u);
    EXPECT_EQ(bench.r(16) & 0x1F, 0x17u);
    EXPECT_EQ(bench.r(0), 7u);
    EXPECT_EQ(bench.simulator->registerFile.readRegister(14), 0x8008u);
}

} // namespace
