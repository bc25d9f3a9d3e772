// The CPU-emulator process, driven over its byte protocol.
#include "HException.h"
#include "InstallDirectories.h"
#include "UC.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Sizes come from inclusive ends: 0 to 0x3FFFF is 0x40000 bytes, and anything under one block,
// like the 0x8000 here, still yields 0x10000.
TEST(UCTest, RegionTextsUseWholeBlocks)
{
    EXPECT_EQ(UC::regionText({{0x20000000, 0x20007FFF}}), "0x20000000;0x10000");
    EXPECT_EQ(UC::regionText({{0, 0x3FFFF}, {0x20000000, 0x2001FFFF}}), "0x0;0x40000;0x20000000;0x20000");
}

// The tests need a real emulator process, so a machine without the library skips them instead of
// failing.
class UCProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/uc"), 1);
        if (!QFileInfo::exists(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/libunicorn.so")))
            GTEST_SKIP() << "the emulator library is not installed";
    }
};

TEST_F(UCProgramTest, RunsThumbCodeStepByStepAndToABreakpoint)
{
    UC uc("thumb", {{0, 0xFFFF}, {0x20000000, 0x2000FFFF}});
    // movs r0, #5; adds r0, #3; str r0, [r1]; b .
    uc.writeMemory(0x1000, QByteArray::fromHex("0520033008600fe7fee7"));
    uc.writeRegister(1, 0x20000100);
    uc.writeRegister(15, 0x1000);
    uc.step();
    EXPECT_EQ(uc.readRegister(15), 0x1002u);
    EXPECT_EQ(uc.readRegister(0), 5u);
    std::vector<std::pair<uint64_t, uint64_t>> writes;
    uc.stepTraced(writes);
    EXPECT_TRUE(writes.empty());
    // This step executes the store: r0 holds 5 + 3 = 8, r1 holds 0x20000100, and the program
    // counter moves from 0x1004 to 0x1006.
    EXPECT_EQ(uc.stepTraced(writes), 0x1006u);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], std::make_pair(uint64_t(0x20000100), uint64_t(8)));
    EXPECT_EQ(uc.readMemory(0x20000100, 4).toHex(), "08000000");

    uc.addBreakpoint(0x1002);
    uc.addBreakpoint(0x1004);
    std::vector<uint64_t> listed;
    uc.breakpoints(listed);
    EXPECT_EQ(listed, (std::vector<uint64_t>{0x1002, 0x1004}));
    uc.writeRegister(15, 0x1000);
    uc.reset();
    uc.run();
    EXPECT_TRUE(uc.stoppedAtBreakpoint());
    EXPECT_EQ(uc.readRegister(15), 0x1002u);
    EXPECT_EQ(uc.instructionCount(), 1u);
    uc.run();
    EXPECT_EQ(uc.readRegister(15), 0x1004u);
    uc.clearBreakpoints();
    // The list holds two addresses from the earlier call, so an empty result also shows that
    // breakpoints() clears it first.
    uc.breakpoints(listed);
    EXPECT_TRUE(listed.empty());
}

TEST_F(UCProgramTest, ATransferBeyondTheEmulatorsLimitEndsTheSessionInsteadOfOverrunning)
{
    UC uc("thumb", {{0, 0xFFFF}});
    // The request asks for 0x2000000 bytes; receive() throws once the output ends, so the caller
    // gets no partial data.
    EXPECT_THROW(uc.readMemory(0, 0x2000000), HException);
}
}
