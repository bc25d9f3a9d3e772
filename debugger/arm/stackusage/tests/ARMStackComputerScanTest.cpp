#include "ARMArchitecture.h"
#include "ARMRegisters.h"
#include "ARMStackComputer.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// A computer over code laid out as halfwords or words from address 0x100.
class CodeStackComputer : public ARMStackComputer
{
public:
    CodeStackComputer(int architecture, bool thumb, const std::vector<uint32_t> &units)
        : ARMStackComputer(architecture), file(!armArchitectureIsMProfile(ARMArchitecture(architecture)))
    {
        file.setThumbState(thumb);
        uint32_t a = 0x100;
        for (uint32_t unit : units) {
            if (thumb) {
                code[a] = unit;
                a += 2;
            } else {
                for (int i = 0; i < 4; i += 2)
                    code[a + i] = (unit >> (8 * i)) & 0xFFFF;
                a += 4;
            }
        }
        end = a;
    }
    uint32_t engineReadByte(uint32_t) override { return 0xFF; }
    uint32_t engineReadHalfWord(uint32_t address) override { return code.count(address) ? code[address] : 0xFFFF; }
    uint32_t engineReadWord(uint32_t address) override
    {
        return engineReadHalfWord(address) | (engineReadHalfWord(address + 2) << 16);
    }
    int run() { return scan(&file, 0x100, end); }

    ARMRegisters file;
    std::map<uint32_t, uint32_t> code;
    uint32_t end = 0x100;
};

TEST(ARMStackComputerScan, ThumbPrologueRecordsItsSavedRegisters)
{
    // PUSH {r4-r7, lr}; SUB sp, #16; BL; SUB sp, #8 (after the call: not reached)
    CodeStackComputer c(v7M, true, {0xB5F0, 0xB084, 0xF000, 0xF800, 0xB082});
    EXPECT_EQ(c.run(), -36);
    EXPECT_EQ(c.linkRegisterOffset(), -4);
    EXPECT_EQ(c.savedRegisterOffset(4), -20);
    EXPECT_EQ(c.savedRegisterOffset(5), -16);
    EXPECT_EQ(c.savedRegisterOffset(6), -12);
    EXPECT_EQ(c.savedRegisterOffset(7), -8);
    EXPECT_EQ(c.savedRegisterOffset(8), 0);
}

TEST(ARMStackComputerScan, ArmPrologueAndEarlyEnds)
{
    // STMFD sp!, {r4, lr}; SUB sp, sp, #8; BL
    CodeStackComputer arm(v7A, false, {0xE92D4010, 0xE24DD008, 0xEB000000});
    EXPECT_EQ(arm.run(), -16);
    EXPECT_EQ(arm.savedRegisterOffset(4), -8);
    EXPECT_EQ(arm.linkRegisterOffset(), -4);

    // STMFD sp!, {r4, lr, pc}: r14 is below r15's word.
    CodeStackComputer withPC(v7A, false, {0xE92DC010});
    EXPECT_EQ(withPC.run(), -12);
    EXPECT_EQ(withPC.linkRegisterOffset(), -8);

    // A call first; an MSR that changes the mode; an epilogue after the prologue; an empty range.
    CodeStackComputer call(v7M, true, {0xF000, 0xF800, 0xB5F0});
    EXPECT_EQ(call.run(), 0);
    CodeStackComputer msr(v7A, false, {0xE92D4010, 0xE321F0D3, 0xE24DD008});
    EXPECT_EQ(msr.run(), -8);
    EXPECT_TRUE(msr.hasStopped());
    CodeStackComputer epilogue(v7M, true, {0xB510, 0xBD10, 0xB084});
    EXPECT_EQ(epilogue.run(), -8);
    EXPECT_EQ(epilogue.stackOffset(), -4);
    CodeStackComputer empty(v7M, true, {});
    EXPECT_EQ(empty.run(), 0);
}

TEST(ARMStackComputerScan, PushDirectlyAfterAnITIsIgnored)
{
    // ITT EQ; PUSH {r4, lr}; PUSH {r5}
    CodeStackComputer c(v7M, true, {0xBF04, 0xB510, 0xB420});
    EXPECT_EQ(c.run(), -4);
    EXPECT_EQ(c.savedRegisterOffset(5), -4);
    EXPECT_EQ(c.linkRegisterOffset(), 0);
}

} // namespace
