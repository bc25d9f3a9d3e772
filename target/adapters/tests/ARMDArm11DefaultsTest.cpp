// The default ARM11 operations of the ARMD record on an emulated ARM11 behind another TAP:
// instructions through the ITR, core registers through the DTR, and memory streamed with LDC and
// STC in scans batched up to the largest scan the record takes.
#include "ARMDRecord.h"
#include "ARMDPinAdapter.h"
#include "EmulatedBoard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ARMDArm11Defaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ARMD_init(&r);
        pins.install(&r);
        r.irPre = 4;  // the TAP between the core and TDO
        r.drPre = 1;
        r.ARMD_resetTAP(&r);
        r.ARMD_idleClock(&r);
        ir(0x08);  // HALT
        r.ARMD_idleClock(&r);
        chain(1);
        ir(0x00);  // EXTEST: DSCR with halting debug and ARM instruction execution
        scan(EmulatedArm11::HaltingDebug | EmulatedArm11::ExecuteARM, 32);
        chain(5);
    }
    void ir(unsigned instruction)
    {
        uint8_t buf[1] = {};
        ARMD_setBits(buf, instruction, 0, 4);
        r.ARMD_shiftInOut2(&r, 5, 1, buf, nullptr, 1);
    }
    void scan(uint32_t value, unsigned bits)
    {
        uint8_t buf[5] = {};
        ARMD_setBits(buf, value, 0, int(bits < 32 ? bits : 32) - 1);
        r.ARMD_shiftInOut2(&r, bits, 1, buf, nullptr, 0);
    }
    void chain(unsigned n)
    {
        ir(0x02);  // SCAN_N
        scan(n, 5);
    }

    EmulatedBoard board{EmulatedArm11::model("arm1136"), [] {
                            EmulatedBoard::Wiring wiring;
                            wiring.after = {{4, 0x1BA00477}};
                            return wiring;
                        }()};
    ARMDPinAdapter pins{board};
    ARMDRecord r{};
};

} // namespace

TEST_F(ARMDArm11Defaults, RegistersAndMemoryMoveThroughTheInstructionAndDataTransferRegisters)
{
    ASSERT_TRUE(board.coreArm11().halted());
    ASSERT_EQ(r.ARMD_arm11WriteCoreRegister(&r, 3, 0x0BADCAFE), 1);
    uint32_t value = 0;
    ASSERT_EQ(r.ARMD_arm11ReadCoreRegister(&r, 3, &value), 1);
    EXPECT_EQ(value, 0x0BADCAFEu);
    ASSERT_EQ(r.ARMD_arm11ExecuteInstruction(&r, 0xE1A00003), 1);  // mov r0, r3
    uint32_t registers[18] = {};
    ASSERT_EQ(r.ARMD_arm11ReadCoreRegisters(&r, 0x9, registers), 1);
    EXPECT_EQ(registers[0], 0x0BADCAFEu);
    EXPECT_EQ(registers[3], 0x0BADCAFEu);

    // More words than one batch of 34-bit scans holds (8192 / 34 = 240).
    std::vector<uint32_t> words(300);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = uint32_t(0x01000193u * (i + 7));
    ASSERT_EQ(r.ARMD_arm11WriteWords(&r, 0x2000, 300, words.data()), 300);
    EXPECT_EQ(board.coreArm11().engine().readWord(0x2000 + 4 * 299), words[299]);
    std::vector<uint32_t> back(300);
    ASSERT_EQ(r.ARMD_arm11ReadWords(&r, 0x2000, 300, back.data()), 300);
    EXPECT_EQ(back, words);

    const uint8_t bytes[5] = {1, 2, 3, 4, 5};
    ASSERT_EQ(r.ARMD_arm11WriteBytes(&r, 0x3001, 5, bytes), 5);
    uint8_t readBytes[5] = {};
    ASSERT_EQ(r.ARMD_arm11ReadBytes(&r, 0x3001, 5, readBytes), 5);
    EXPECT_EQ(std::vector<uint8_t>(readBytes, readBytes + 5), std::vector<uint8_t>(bytes, bytes + 5));
    const uint16_t halves[3] = {0x1234, 0x5678, 0x9ABC};
    ASSERT_EQ(r.ARMD_arm11WriteHalfWords(&r, 0x3102, 3, halves), 3);
    uint16_t readHalves[3] = {};
    ASSERT_EQ(r.ARMD_arm11ReadHalfWords(&r, 0x3102, 3, readHalves), 3);
    EXPECT_EQ(std::vector<uint16_t>(readHalves, readHalves + 3), std::vector<uint16_t>(halves, halves + 3));
}
