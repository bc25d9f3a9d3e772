// The Cortex-M debug logic of each emulated core, driven over SWD as a debugger would: a program
// loaded through the MEM-AP, halted at reset by vector catch, stopped by an FPB breakpoint and a
// DWT watchpoint, stepped, its registers compared with the simulator run to the same stop; then
// the ITM's SWO stream, BKPT, fault vector catch, nRESET and a core that will not halt.
#include "EmulatedBoard.h"
#include "EmulatedTestProgram.h"
#include "TestDapHost.h"

#include "EmulatedReferenceStop.h"

#include <gtest/gtest.h>

namespace {

using Core = EmulatedCortexM;
constexpr uint32_t key = 0xA05F0000;

using EmulatedTestProgram::referenceStop;
using EmulatedTestProgram::symbol;

struct CoreCase {
    const char *model;
    TargetProgram::Board board;
};

class CortexMDebug : public ::testing::TestWithParam<CoreCase>
{
protected:
    void SetUp() override
    {
        built = TargetProgram::build(EmulatedTestProgram::loop(), "-O1", GetParam().board);
        EmulatedBoard::Wiring wiring;
        wiring.jtag = GetParam().board.architecture != v6M;  // the Cortex-M0+ has an SW-DP only
        if (!wiring.jtag)
            wiring.debugPort.dpidr = 0x0BC11477;
        board = std::make_unique<EmulatedBoard>(Core::model(GetParam().model), wiring);
        host = std::make_unique<TestDapHost>(*board, true);
        host->connect();
        host->powerUp();
    }
    void TearDown() override { TargetProgram::remove(built); }

    uint32_t read(uint32_t address) { return host->readWord(address); }
    void write(uint32_t address, uint32_t value) { host->writeWord(address, value); }
    void load()
    {
        const std::vector<uint8_t> &image = built.image;
        host->writeAP(0x00, 0x23000012);
        for (size_t i = 0; i < image.size(); i += 4) {
            if (i % 0x400 == 0)
                host->writeAP(0x04, GetParam().board.codeBase + uint32_t(i));
            uint32_t word = 0;
            for (size_t k = 0; k < 4 && i + k < image.size(); ++k)
                word |= uint32_t(image[i + k]) << (8 * k);
            host->writeAP(0x0C, word);
        }
    }
    bool waitHalt()
    {
        for (int i = 0; i < 2000; ++i)
            if (read(Core::DHCSR) & Core::S_HALT)
                return true;
        return false;
    }
    uint32_t core(uint32_t selector)
    {
        write(Core::DCRSR, selector);
        EXPECT_TRUE(read(Core::DHCSR) & Core::S_REGRDY);
        return read(Core::DCRDR);
    }
    void setCore(uint32_t selector, uint32_t value)
    {
        write(Core::DCRDR, value);
        write(Core::DCRSR, selector | (1u << 16));
    }
    void resetHalted()
    {
        write(Core::DHCSR, key | Core::C_DEBUGEN);
        write(Core::DEMCR, 1);
        write(Core::AIRCR, 0x05FA0004);
        ASSERT_TRUE(waitHalt());
        EXPECT_EQ(read(Core::DFSR) & Core::DFSR_VCATCH, Core::DFSR_VCATCH);
        write(Core::DFSR, 0x1F);
    }
    void breakAt(uint32_t address)
    {
        write(Core::FP_CTRL, 3);
        const uint32_t comp = board->core().description().fpbVersion == 2
                                  ? address | 1
                                  : (address & 0x1FFFFFFC) | (address & 2 ? 0x80000000u : 0x40000000u) | 1;
        write(Core::FP_CTRL + 8, comp);
    }
    void resume() { write(Core::DHCSR, key | Core::C_DEBUGEN); }

    TargetProgram::Built built;
    std::unique_ptr<EmulatedBoard> board;
    std::unique_ptr<TestDapHost> host;
};

} // namespace

TEST_P(CortexMDebug, HaltsAtResetStopsAtBreakpointsAndWatchpointsAndStepsLikeTheSimulator)
{
    load();
    resetHalted();
    EXPECT_EQ(core(15), symbol(built, "reset_handler") & ~1u);
    EXPECT_EQ(core(13), GetParam().board.ramBase + 0x10000);
    if (GetParam().board.securityExtension) {
        // Secure after reset, on the main stack: MSP_S is the stack in use, MSP_NS another.
        EXPECT_EQ(core(0x1A), core(13));
        setCore(0x18, 0x28001000);
        EXPECT_EQ(core(0x18), 0x28001000u);
        EXPECT_EQ(core(13), GetParam().board.ramBase + 0x10000);
    }

    const uint32_t mix = symbol(built, "mix") & ~1u;
    breakAt(mix);
    resume();
    ASSERT_TRUE(waitHalt());
    EXPECT_EQ(read(Core::DFSR), Core::DFSR_BKPT);
    const std::vector<uint32_t> expected = referenceStop(built, mix);
    for (uint32_t n = 0; n <= 16; ++n)
        EXPECT_EQ(core(n), expected[n]) << "register " << n;
    EXPECT_EQ(core(17), expected[13]);  // MSP is the stack in use

    // Still on the breakpoint, a step halts at once; without it, it retires one instruction.
    write(Core::DFSR, 0x1F);
    write(Core::DHCSR, key | Core::C_DEBUGEN | Core::C_STEP);
    EXPECT_EQ(core(15), mix);
    EXPECT_EQ(read(Core::DFSR), Core::DFSR_BKPT);
    write(Core::FP_CTRL + 8, 0);
    write(Core::DFSR, 0x1F);
    read(Core::DHCSR);
    write(Core::DHCSR, key | Core::C_DEBUGEN | Core::C_STEP | Core::C_MASKINTS);
    const uint32_t status = read(Core::DHCSR);
    EXPECT_TRUE(status & Core::S_HALT);
    EXPECT_TRUE(status & Core::S_RETIRE_ST);
    EXPECT_NE(core(15), mix);
    EXPECT_EQ(read(Core::DFSR), Core::DFSR_HALTED);

    // Registers written while halted are what the core resumes with.
    const uint32_t r0 = core(0);
    setCore(0, 0x5A5A0001);
    EXPECT_EQ(core(0), 0x5A5A0001u);
    setCore(0, r0);
    write(Core::DFSR, 0x1F);

    // A write watchpoint on the variable the sixth turn sets.
    const uint32_t watched = symbol(built, "watched");
    const bool v2 = GetParam().board.architecture >= int(v8M_Baseline);
    write(0xE0001020, watched);
    if (!v2)
        write(0xE0001024, 2);
    write(0xE0001028, v2 ? (1u << 4) | 5 | (2u << 10) : 6);
    const uint32_t cycles = read(0xE0001004);
    resume();
    ASSERT_TRUE(waitHalt());
    EXPECT_EQ(read(Core::DFSR), Core::DFSR_DWTTRAP);
    EXPECT_TRUE(read(0xE0001028) & (1u << 24));
    EXPECT_FALSE(read(0xE0001028) & (1u << 24));  // MATCHED clears when read
    EXPECT_EQ(read(watched), EmulatedTestProgram::watchedValue());
    EXPECT_GT(read(0xE0001004), cycles);  // CYCCNT ran
    EXPECT_EQ(read(0xE0001000) >> 28, board->core().description().dwtComparators);
}

INSTANTIATE_TEST_SUITE_P(Cores, CortexMDebug,
                         ::testing::Values(CoreCase{"cortex-m0+", TargetProgram::m0plus},
                                           CoreCase{"cortex-m3", TargetProgram::an385},
                                           CoreCase{"cortex-m4f", TargetProgram::an386},
                                           CoreCase{"cortex-m7", TargetProgram::an500},
                                           CoreCase{"cortex-m33", TargetProgram::an505},
                                           CoreCase{"cortex-m55", TargetProgram::an547}),
                         [](const auto &info) {
                             std::string name = info.param.model;
                             for (char &c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

namespace {

const char *eventsProgram = R"(
int main(void)
{
    for (unsigned i = 0; i < 3; ++i)
        *(volatile unsigned *)0xE0000000 = 0x41424300 + i;
    __asm volatile("bkpt 1");
    __asm volatile("udf #0");
    for (;;)
        ;
}
)";

class CortexMEvents : public CortexMDebug
{
};

} // namespace

TEST_P(CortexMEvents, TraceBreakpointInstructionFaultCatchResetLineAndACoreThatWillNotHalt)
{
    TargetProgram::remove(built);
    built = TargetProgram::build(eventsProgram, "-O1", GetParam().board);
    load();
    resetHalted();
    // Trace on: TRCENA, ITMENA, port 0; then the hard fault caught as well.
    write(Core::DEMCR, (1u << 24) | 0x400);
    write(Core::ITM_TCR, 1);
    write(0xE0000E00, 1);
    resume();
    ASSERT_TRUE(waitHalt());
    EXPECT_EQ(read(Core::DFSR), Core::DFSR_BKPT);
    const std::vector<uint8_t> swo = board->core().takeSwo();
    const std::vector<uint8_t> expected{0x03, 0x00, 0x43, 0x42, 0x41, 0x03, 0x01, 0x43, 0x42, 0x41,
                                        0x03, 0x02, 0x43, 0x42, 0x41};
    EXPECT_EQ(swo, expected);

    // Over the BKPT: the undefined instruction faults, and the HardFault vector catch halts the core.
    write(Core::DFSR, 0x1F);
    setCore(15, core(15) + 2);
    resume();
    ASSERT_TRUE(waitHalt());
    EXPECT_EQ(read(Core::DFSR), Core::DFSR_VCATCH);
    EXPECT_EQ(core(16) & 0x1FF, 3u);  // in the HardFault handler

    // nRESET held and let go: the core restarts and, with VC_CORERESET, halts at its reset vector.
    write(Core::DEMCR, 1);
    board->setSystemReset(true);
    EXPECT_TRUE(board->systemReset());
    board->setSystemReset(false);
    const uint32_t status = read(Core::DHCSR);
    EXPECT_TRUE(status & Core::S_RESET_ST);
    EXPECT_TRUE(status & Core::S_HALT);
    EXPECT_EQ(core(15), symbol(built, "reset_handler") & ~1u);

    // A core that will not halt keeps running (in the handlers' spin loop) and never shows S_HALT.
    write(Core::DEMCR, 0);
    setCore(15, symbol(built, "spin") & ~1u);
    resume();
    board->faults.noHalt = true;
    write(Core::DHCSR, key | Core::C_DEBUGEN | Core::C_HALT);
    EXPECT_FALSE(waitHalt());
    EXPECT_TRUE(read(Core::DHCSR) & Core::S_RETIRE_ST);
    // Register transfers need Debug state: S_REGRDY stays clear.
    write(Core::DCRSR, 0);
    EXPECT_FALSE(read(Core::DHCSR) & Core::S_REGRDY);
    board->faults.noHalt = false;
    write(Core::DHCSR, key | Core::C_DEBUGEN | Core::C_HALT);
    EXPECT_TRUE(waitHalt());
}

INSTANTIATE_TEST_SUITE_P(Cores, CortexMEvents, ::testing::Values(CoreCase{"cortex-m3", TargetProgram::an385}),
                         [](const auto &) { return std::string("cortex_m3"); });
