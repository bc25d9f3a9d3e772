// The Cortex-M debug interface of the maker's engine, end to end: the default pin engine on each
// emulated Cortex-M board over JTAG-DP or SW-DP. Connect and identify from the ROM table, reset
// and halt, run to FPB breakpoints (revision 1 and 2, and the DWT above the code region on
// revision 1), a DWT watchpoint, vector catch on a HardFault, core and floating-point registers,
// stepping, memory of every width and alignment across the auto-increment page, and a core that
// never halts. The stops give the registers the simulator gives alone.
#include "ARMv7MDataBreakpoint.h"
#include "TaviskARMv7MDebugInterface.h"

#include "ARMDPinAdapter.h"
#include "CortexMLayerFixture.h"
#include "DebugLayerFixture.h"
#include "EmulatedBoard.h"
#include "EmulatedReferenceStop.h"
#include "EmulatedTestProgram.h"
#include "target/adapters/ARMDRecord.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace {

using EmulatedTestProgram::symbol;

struct BoardCase {
    const char *model;
    TargetProgram::Board board;
    bool swd;
    bool adiv6 = false;  // behind a DPv3, its access port found through ROM tables
};

class TaviskCortexM : public CortexMLayerFixture<BoardCase, TaviskARMv7MDebugInterface>
{
protected:
    void SetUp() override
    {
        CortexMLayerFixture::SetUp();
        EmulatedBoard::Wiring wiring;
        wiring.jtag = !GetParam().swd;
        wiring.adiv6 = GetParam().adiv6;
        if (GetParam().swd)
            wiring.debugPort.dpidr = 0x0BC11477;
        board = std::make_unique<EmulatedBoard>(EmulatedCortexM::model(GetParam().model), wiring);
        pins = std::make_unique<ARMDPinAdapter>(*board);
        ARMD_init(&record);
        pins->install(&record);
        if (GetParam().swd)
            record.configFlags |= ARMDConfigSWD;
        layer = connectWith(std::make_unique<TaviskARMv7MDebugInterface>(&target, &record));
    }
    void loadAndReset()
    {
        ASSERT_TRUE(layer->writeByteBlock(GetParam().board.codeBase, uint32_t(built.image.size()), built.image.data()));
        ASSERT_TRUE(layer->verifyBytes(GetParam().board.codeBase, uint32_t(built.image.size()), built.image.data()));
        layer->haltAfterReset(0);
        EXPECT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
        layer->writeWord(0xE000ED30, 0x1F);
    }
    uint32_t coreWord(uint32_t address)
    {
        uint32_t value = 0;
        board->core().busRead(address, 4, value);
        return value;
    }

    std::unique_ptr<EmulatedBoard> board;
    std::unique_ptr<ARMDPinAdapter> pins;
    ARMDRecord record{};
};

TEST_P(TaviskCortexM, ConnectsIdentifiesAndStopsWhereTheSimulatorStops)
{
    EXPECT_TRUE(layer->coreIdentified());
    EXPECT_TRUE(host.messages.contains("ROM Table 0xe00ff000"));
    EXPECT_TRUE(layer->identification().startsWith("Cortex-M"));
    EXPECT_EQ(layer->numWatchpoints, board->core().description().dwtComparators);
    loadAndReset();
    // Reset and halt stops at the reset vector.
    EXPECT_EQ(reg(15), coreWord(GetParam().board.codeBase + 4) & ~1u);

    const uint32_t mix = symbol(built, "mix") & ~1u;
    auto bp = breakpoint(mix, 2, ARMBreakpoint::Execute);
    bp->insertIntoTarget();
    ASSERT_TRUE(runAndWait());
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::BreakpointOrRequest);
    std::vector<uint32_t> registers;
    for (int n = 0; n <= 16; ++n)
        registers.push_back(reg(n));
    EXPECT_EQ(registers, EmulatedTestProgram::referenceStop(built, mix));
    bp->removeFromTarget();

    // Registers written while halted are what the core runs with; a step moves on.
    const uint32_t r4 = reg(4);
    target.armRegisters()->setRegisterValue(4, r4 ^ 0x5A5A0000);
    layer->singleStep();
    EXPECT_GT(reg(15), mix);
    EXPECT_EQ(reg(4), r4 ^ 0x5A5A0000);
    target.armRegisters()->setRegisterValue(4, r4);

    // A write watchpoint on the variable the sixth turn sets.
    expectWatchedWriteStop();
}

TEST_P(TaviskCortexM, ABreakpointAboveTheCodeRegionUsesTheDWTOnARevisionOneFPB)
{
    loadAndReset();
    // The loop's code copied to RAM and run there: a revision-1 FPB cannot match it.
    const uint32_t ram = GetParam().board.ramBase + 0x8000;
    const uint16_t loop[] = {0x3001, 0xE7FD};  // adds r0, #1; b .-2
    ASSERT_TRUE(layer->writeHalfWords(ram, 2, loop));
    target.armRegisters()->setRegisterValue(15, ram);
    auto bp = breakpoint(ram + 2, 2, ARMBreakpoint::Execute);
    EXPECT_EQ(dynamic_cast<ARMv7MDataBreakpoint *>(bp.get()) != nullptr, layer->fpbRevision == 0);
    bp->insertIntoTarget();
    ASSERT_TRUE(runAndWait());
    EXPECT_EQ(reg(15), ram + 2);
    bp->removeFromTarget();
}

TEST_P(TaviskCortexM, VectorCatchStopsAtAHardFault)
{
    loadAndReset();
    layer->setVectorCatch(0x400);
    // Executing from the private peripheral bus faults.
    target.armRegisters()->setRegisterValue(15, 0xE0000000);
    ASSERT_TRUE(runAndWait());
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
    EXPECT_NE(layer->vectorCatchReason() & 0x400, 0u);
}

TEST_P(TaviskCortexM, MemoryOfEveryWidthAndAlignmentAcrossTheAutoIncrementPage)
{
    loadAndReset();
    const uint32_t page = GetParam().board.ramBase + 0x400;
    std::vector<uint8_t> bytes(11);
    std::iota(bytes.begin(), bytes.end(), uint8_t(0x41));
    ASSERT_TRUE(layer->writeBytes(page - 5, 11, bytes.data()));
    std::vector<uint8_t> back(11);
    ASSERT_TRUE(layer->readByteBlock(page - 5, 11, back.data()));
    EXPECT_EQ(back, bytes);
    ASSERT_TRUE(layer->readBytes(page - 5, 11, back.data()));
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(coreWord(page), 0x49484746u);
    const uint16_t halves[3] = {0x1122, 0x3344, 0x5566};
    ASSERT_TRUE(layer->writeHalfWords(page - 2, 3, halves));
    uint16_t halvesBack[3] = {};
    ASSERT_TRUE(layer->readHalfWords(page - 2, 3, halvesBack));
    EXPECT_EQ(std::vector<uint16_t>(halvesBack, halvesBack + 3), std::vector<uint16_t>(halves, halves + 3));
    const uint32_t words[4] = {0xCAFEF00D, 0x01234567, 0x89ABCDEF, 0xDEADBEEF};
    ASSERT_TRUE(layer->writeWords(page - 8, 4, words));
    EXPECT_EQ(coreWord(page + 4), 0xDEADBEEFu);
    uint32_t wordsBack[4] = {};
    ASSERT_TRUE(layer->readWords(page - 8, 4, wordsBack));
    EXPECT_EQ(std::vector<uint32_t>(wordsBack, wordsBack + 4), std::vector<uint32_t>(words, words + 4));
    const uint8_t odd[5] = {9, 8, 7, 6, 5};
    ASSERT_TRUE(layer->writeByteBlock(page - 3, 5, odd));
    EXPECT_EQ(coreWord(page - 4) >> 8, 0x070809u);
    EXPECT_EQ(coreWord(page) & 0xFFFF, 0x0506u);
    EXPECT_TRUE(layer->verifyBytes(page - 3, 5, odd));
    const uint8_t other[5] = {9, 8, 7, 6, 4};
    EXPECT_FALSE(layer->verifyBytes(page - 3, 5, other));
}

TEST_P(TaviskCortexM, FloatingPointRegistersGoThroughTheCoprocessorOperations)
{
    if (!board->core().description().fpu)
        GTEST_SKIP() << "no floating-point unit";
    loadAndReset();
    ASSERT_TRUE(layer->runToAddress(symbol(built, "mix"), 5000));
    // With the unit's access disabled in CPACR every floating-point access is refused.
    const uint32_t cpacr = 0xE000ED88;
    layer->writeWord(cpacr, 0);
    uint32_t value = 0;
    EXPECT_FALSE(layer->readCoprocessorRegister(10, 0, 0, 0, 0, value));
    layer->writeWord(cpacr, 0x00F00000);
    for (int n = 0; n < 32; ++n)
        ASSERT_TRUE(layer->writeCoprocessorRegister(10, 0, n / 2, 0, (n & 1) << 2, 0x3F800000u + uint32_t(n)));
    for (int n = 0; n < 32; ++n) {
        uint32_t value = 0;
        ASSERT_TRUE(layer->readCoprocessorRegister(10, 0, n / 2, 0, (n & 1) << 2, value));
        EXPECT_EQ(value, 0x3F800000u + uint32_t(n)) << "s" << n;
    }
    ASSERT_TRUE(layer->writeCoprocessorRegister(10, 7, 1, 0, 0, 0x03000000));
    uint32_t fpscr = 0;
    ASSERT_TRUE(layer->readCoprocessorRegister(10, 7, 1, 0, 0, fpscr));
    EXPECT_EQ(fpscr & 0x03000000u, 0x03000000u);
    uint32_t low = 0, high = 0;
    ASSERT_TRUE(layer->executeCoprocessorTransfer(0xEC510B01, 0, 2, low, high));  // vmov r0, r1, d1
    EXPECT_EQ(low, 0x3F800002u);
    EXPECT_EQ(high, 0x3F800003u);
    EXPECT_FALSE(layer->readCoprocessorRegister(11, 0, 0, 0, 0, low));
    // Access disabled again, the pair transfer is refused both ways and leaves the registers alone.
    layer->writeWord(cpacr, 0);
    uint32_t first = 0x11111111, second = 0x22222222;
    EXPECT_FALSE(layer->executeCoprocessorTransfer(0xEC410B11, 2, 0, first, second));  // vmov d1, r0, r1
    EXPECT_FALSE(layer->executeCoprocessorTransfer(0xEC510B01, 0, 2, first, second));
    EXPECT_EQ(first, 0x11111111u);
    layer->writeWord(cpacr, 0x00F00000);
    ASSERT_TRUE(layer->readCoprocessorRegister(10, 0, 1, 0, 0, value));
    EXPECT_EQ(value, 0x3F800002u) << "s2 as it was";
}

// On a big-endian target words go in the target's order through either access port, but the
// private peripheral bus is little-endian.
TEST_P(TaviskCortexM, BigEndianWordsSwapThroughTheDebugAccessPortOutsideThePrivatePeripheralBus)
{
    target.setMemoryBigEndian(true);
    const uint32_t ram = GetParam().board.ramBase + 0x200, scratch = 0xE000EDF8;  // DCRDR
    // The debug access port's ranges here lead to the system memory's own port.
    callScript(*layer, 66, {"set_adiv5_APB_ap_num", "0"});
    callScript(*layer, 66, {"use_adiv5_APB", QString::number(ram), "0x10"});
    callScript(*layer, 66, {"use_adiv5_APB", QString::number(scratch), "4"});
    const uint32_t word = 0x11223344;
    ASSERT_TRUE(layer->writeWords(ram, 1, &word));
    EXPECT_EQ(coreWord(ram), 0x44332211u);
    ASSERT_TRUE(layer->writeWords(ram + 0x10, 1, &word));
    EXPECT_EQ(coreWord(ram + 0x10), 0x44332211u) << "as outside the ranges";
    ASSERT_TRUE(layer->writeWords(scratch, 1, &word));
    EXPECT_EQ(coreWord(scratch), word);
    for (uint32_t address : {ram, scratch}) {
        uint32_t back = 0;
        ASSERT_TRUE(layer->readWords(address, 1, &back));
        EXPECT_EQ(back, word) << std::hex << address;
    }
}

TEST_P(TaviskCortexM, ACoreThatNeverHaltsFailsTheStopWithinTheTimeOut)
{
    board->faults.noHalt = true;
    EXPECT_EQ(thrownMessage([&] { layer->stop(); }), "Cannot stop processor");
    EXPECT_FALSE(layer->isHalted());
}

TEST_P(TaviskCortexM, AnSWDReadWithBadParityNeverPassesForData)
{
    if (!GetParam().swd)
        GTEST_SKIP() << "parity belongs to SWD";
    loadAndReset();
    const uint32_t address = GetParam().board.ramBase + 0x100;
    layer->writeWord(address, 0x600DF00D);
    // Whichever read of the transfer meets the bad parity, the caller gets the word or a failure.
    for (int attempt = 0; attempt < 4; ++attempt) {
        board->faults.parityErrors = 1;
        uint32_t word = 0;
        const bool ok = layer->readWords(address, 1, &word);
        EXPECT_EQ(board->faults.parityErrors, 0u);
        EXPECT_EQ(word, ok ? 0x600DF00Du : 0xFEFEFEFEu) << "attempt " << attempt;
    }
    EXPECT_EQ(layer->readWord(address), 0x600DF00Du);
}

// Whether the core was halted when the adapter read each word the test asked for.
struct ReadWitness {
    static inline EmulatedCortexM *core = nullptr;
    static inline int (*pinRead)(ARMDRecord *, uint32_t, unsigned, uint32_t *) = nullptr;
    static inline std::vector<std::pair<uint32_t, bool>> seen;
    static inline std::vector<uint32_t> watched;
    static int read(ARMDRecord *r, uint32_t address, unsigned count, uint32_t *words)
    {
        if (std::find(watched.begin(), watched.end(), address) != watched.end())
            seen.push_back({address, core->halted()});
        return pinRead(r, address, count, words);
    }
};

TEST_P(TaviskCortexM, TheFlashReadWorkaroundHaltsARunningCoreAroundReadsBelowRAMOnly)
{
    loadAndReset();
    const uint32_t code = GetParam().board.codeBase, ram = GetParam().board.ramBase + 0x100;
    ASSERT_LT(code, 0x20000000u);
    ASSERT_GE(ram, 0x20000000u);
    ReadWitness::core = &board->core();
    ReadWitness::pinRead = record.ARMD_apReadWords;
    ReadWitness::watched = {code, ram};
    ReadWitness::seen.clear();
    record.ARMD_apReadWords = ReadWitness::read;
    callScript(*layer, 66, {"peek_flash_workaround", "true"});
    layer->run();
    uint32_t word = 0;
    ASSERT_TRUE(layer->readWords(code, 1, &word));
    EXPECT_EQ(word, coreWord(code));
    EXPECT_FALSE(board->core().halted()) << "the core runs on after the read";
    ASSERT_TRUE(layer->readWords(ram, 1, &word));
    EXPECT_EQ(ReadWitness::seen, (std::vector<std::pair<uint32_t, bool>>{{code, true}, {ram, false}}));
    record.ARMD_apReadWords = ReadWitness::pinRead;
    // A new connection starts without it.
    layer->stop();
    layer->connect(true, false, false);
    EXPECT_FALSE(layer->peekFlashWorkaroundEnabled());
}

std::string caseName(const ::testing::TestParamInfo<BoardCase> &info)
{
    std::string name = info.param.model;
    for (char &c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name + (info.param.swd ? "_SWD" : "_JTAG") + (info.param.adiv6 ? "_ADIv6" : "");
}

INSTANTIATE_TEST_SUITE_P(Boards, TaviskCortexM,
                         ::testing::Values(BoardCase{"cortex-m0+", TargetProgram::m0plus, true},
                                           BoardCase{"cortex-m3", TargetProgram::an385, false},
                                           BoardCase{"cortex-m3", TargetProgram::an385, true},
                                           BoardCase{"cortex-m4f", TargetProgram::an386, true},
                                           BoardCase{"cortex-m7", TargetProgram::an500, false},
                                           BoardCase{"cortex-m33", TargetProgram::an505, true},
                                           BoardCase{"cortex-m33", TargetProgram::an505, false, true},
                                           BoardCase{"cortex-m55", TargetProgram::an547, false}),
                         caseName);

} // namespace
