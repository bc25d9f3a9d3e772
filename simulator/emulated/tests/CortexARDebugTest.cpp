// The v7-A/R debug unit of an emulated A/R board, driven over SWD through its APB-AP as a debugger
// would: the ROM table finds it, the software lock and halting debug open it, DBGDRCR halts and
// restarts the core, instructions through DBGITR with the DTR channel read and write registers,
// and breakpoint, watchpoint and reset-catch stops match the simulator run to the same place.
#include "EmulatedBoard.h"
#include "ARTestProgram.h"
#include "TestDapHost.h"

#include <gtest/gtest.h>

namespace {

using Core = EmulatedCortexAR;

using ARTestProgram::data;
using ARTestProgram::work;
constexpr uint32_t toTx(int r) { return 0xEE000E15u | uint32_t(r) << 12; }   // MCR p14,0,Rr,c0,c5,0
constexpr uint32_t fromRx(int r) { return 0xEE100E15u | uint32_t(r) << 12; } // MRC p14,0,Rr,c0,c5,0
constexpr uint32_t movR0Pc = 0xE1A0000F;

class CortexARDebug : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        EmulatedBoard::Wiring wiring;
        wiring.jtagIdcode = 0x4BA00477;
        board = std::make_unique<EmulatedBoard>(Core::model(GetParam()), wiring);
        host = std::make_unique<TestDapHost>(*board, true);
        host->connect();
        host->powerUp();
        image = ARTestProgram::assembled(GetParam() == std::string("cortex-a9") ? "armv7-a" : "armv7-r");
        host->writeAP(0x00, 0x23000012);
        host->writeAP(0x04, 0);
        for (size_t i = 0; i < image.size(); i += 4)
            host->writeAP(0x0C, image[i] | image[i + 1] << 8 | image[i + 2] << 16 | uint32_t(image[i + 3]) << 24);
    }
    uint32_t debug(uint32_t number)
    {
        host->writeAP(0x00, 0x23000002, 1);
        host->writeAP(0x04, Core::debugBase + 4 * number, 1);
        return host->readAP(0x0C, 1);
    }
    void setDebug(uint32_t number, uint32_t value)
    {
        host->writeAP(0x00, 0x23000002, 1);
        host->writeAP(0x04, Core::debugBase + 4 * number, 1);
        host->writeAP(0x0C, value, 1);
    }
    // A core register through the channel: the instruction moves it to DBGDTRTX.
    uint32_t reg(int r)
    {
        setDebug(Core::DBGITR, toTx(r));
        return debug(Core::DBGDTRTX);
    }
    uint32_t pc()
    {
        setDebug(Core::DBGITR, movR0Pc);
        return reg(0) - 8;
    }
    bool waitHalt()
    {
        for (int i = 0; i < 500; ++i)
            if (debug(Core::DBGDSCR) & Core::HALTED)
                return true;
        return false;
    }
    uint32_t entry() { return (debug(Core::DBGDSCR) >> 2) & 0xF; }
    std::unique_ptr<EmulatedBoard> board;
    std::unique_ptr<TestDapHost> host;
    std::vector<uint8_t> image;
};

} // namespace

TEST_P(CortexARDebug, FoundUnlockedHaltedDrivenByInstructionsAndStoppedLikeTheSimulator)
{
    // The APB-AP's ROM table names the debug unit: a CoreSight component of a processor's debug logic.
    EXPECT_EQ(host->readAP(0xFC, 1), 0x44770002u);
    const uint32_t rom = host->readAP(0xF8, 1) & ~0xFFFu;
    host->writeAP(0x00, 0x23000002, 1);
    host->writeAP(0x04, rom, 1);
    const uint32_t component = rom + (host->readAP(0x0C, 1) & 0xFFFFF000u);
    EXPECT_EQ(component, Core::debugBase);
    EXPECT_EQ(debug(0xFF4 / 4) & 0xF0, 0x90u);
    EXPECT_EQ(debug(0xFCC / 4), 0x15u);
    EXPECT_EQ(debug(Core::DBGDIDR), Core::model(GetParam()).didr);

    // Locked, the unit takes no writes; the key opens it.
    EXPECT_EQ(debug(Core::DBGLSR), 3u);
    setDebug(Core::DBGDSCR, Core::HDBGen);
    EXPECT_FALSE(debug(Core::DBGDSCR) & Core::HDBGen);
    setDebug(Core::DBGLAR, 0xC5ACCE55);
    EXPECT_EQ(debug(Core::DBGLSR), 1u);
    setDebug(Core::DBGDSCR, Core::HDBGen | Core::ITRen);
    ASSERT_TRUE(debug(Core::DBGDSCR) & Core::HDBGen);

    setDebug(Core::DBGDRCR, 1);
    ASSERT_TRUE(waitHalt());
    EXPECT_EQ(entry(), Core::HaltRequest);
    EmulatedCortexAREngine &engine = board->coreAR().engine();
    EXPECT_EQ(reg(0), engine.registerFile.registerValue(0));
    EXPECT_EQ(pc(), engine.registerFile.registerValue(15));
    setDebug(Core::DBGDTRRX, 0x1234);
    EXPECT_TRUE(debug(Core::DBGDSCR) & Core::RXfull);
    setDebug(Core::DBGITR, fromRx(3));
    EXPECT_EQ(engine.registerFile.registerValue(3), 0x1234u);
    EXPECT_FALSE(debug(Core::DBGDSCR) & Core::RXfull);
    // An undefined instruction leaves its sticky flag until DBGDRCR clears it.
    setDebug(Core::DBGITR, 0xE7F000F0);
    EXPECT_TRUE(debug(Core::DBGDSCR) & Core::UND_l);
    setDebug(Core::DBGDRCR, 4);
    EXPECT_FALSE(debug(Core::DBGDSCR) & Core::UND_l);

    // Breakpoint pair 0 on work, from reset: the first call.
    setDebug(Core::DBGITR, 0xE3A0F000);  // mov pc, #0
    EXPECT_EQ(pc(), 0u);
    setDebug(Core::DBGBVR, work);
    setDebug(Core::DBGBCR, 0x1E7);
    setDebug(Core::DBGDRCR, 2);
    EXPECT_TRUE(debug(Core::DBGDSCR) & Core::RESTARTED);
    ASSERT_TRUE(waitHalt());
    EXPECT_EQ(entry(), Core::Breakpoint);
    ARTestProgram::ReferenceStop reference(image, Core::model(GetParam()).architecture, work);
    const uint32_t r0 = reference.r(0), r1 = reference.r(1);
    EXPECT_EQ(reg(0), r0);
    EXPECT_EQ(reg(1), r1);
    EXPECT_EQ(pc(), work);
    // pc() went through r0: the channel puts its value back.
    setDebug(Core::DBGDTRRX, r0);
    setDebug(Core::DBGITR, fromRx(0));

    // A store watchpoint on the counter word: the stop comes after the store.
    setDebug(Core::DBGBCR, 0);
    setDebug(Core::DBGWVR, data);
    setDebug(Core::DBGWCR, (0xFu << 5) | (2u << 3) | (3u << 1) | 1);
    setDebug(Core::DBGDRCR, 2);
    ASSERT_TRUE(waitHalt());
    EXPECT_EQ(entry(), Core::Watchpoint);
    EXPECT_EQ(host->readWord(data), r0);

    // Reset caught at its vector.
    setDebug(Core::DBGWCR, 0);
    setDebug(Core::DBGVCR, 1);
    setDebug(Core::DBGDRCR, 2);
    board->setSystemReset(true);
    board->setSystemReset(false);
    ASSERT_TRUE(waitHalt());
    EXPECT_EQ(entry(), Core::VectorCatch);
    EXPECT_EQ(pc(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cores, CortexARDebug, ::testing::Values("cortex-a9", "cortex-r5"),
                         [](const auto &info) { return std::string(info.param).substr(7); });
