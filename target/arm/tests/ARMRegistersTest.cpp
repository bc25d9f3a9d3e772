#include "ARMRegisters.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Records every raw access, as a target that loads registers lazily would see them.
class WatchedRegisters : public ARMRegisters
{
public:
    using ARMRegisters::ARMRegisters;
    uint32_t registerValue(int number) override
    {
        reads.push_back(number);
        return ARMRegisters::registerValue(number);
    }
    void setRegisterValue(int number, uint32_t value) override
    {
        writes.push_back(number);
        ARMRegisters::setRegisterValue(number, value);
    }
    std::vector<int> reads, writes;
};

TEST(ARMRegistersTest, NamesAndNumbersFollowTheProfile)
{
    ARMRegisters ar(true), m(false);
    EXPECT_EQ(ar.registerCount(), 43);
    EXPECT_EQ(m.registerCount(), 34);
    EXPECT_EQ(ar.registerName(20), "r11_fiq");
    EXPECT_EQ(m.registerName(20), "unknown");
    EXPECT_EQ(m.registerName(19), "cfbp");
    EXPECT_EQ(ar.registerName(42), "elr_hyp");
    EXPECT_EQ(ar.registerNumber("cpsr"), 16);
    EXPECT_EQ(m.registerNumber("cpsr"), 43);
    EXPECT_EQ(ar.registerNumber("xpsr"), 43);
    EXPECT_EQ(m.registerNumber("psp"), 18);
    EXPECT_EQ(ar.registerNumber("spsr_hyp"), 41);
    EXPECT_EQ(ar.registerNumber("sp"), 13);
    EXPECT_EQ(ar.registerNumber("PC"), 43);  // names are case-sensitive
    EXPECT_EQ(*ARMRegisters::aliasName(37), "sp");
    EXPECT_EQ(*ARMRegisters::aliasName(35), "lr");
    EXPECT_FALSE(ARMRegisters::aliasName(41).has_value());
    EXPECT_TRUE(ARMRegisters::isStatusRegister(41));
    EXPECT_FALSE(ARMRegisters::isStatusRegister(42));
}

TEST(ARMRegistersTest, BankedRegistersFollowTheMode)
{
    ARMRegisters r(true);
    for (int i = 0; i < ARMRegisters::slotCount; ++i)
        r.setRegisterValue(i, 1000 + i);
    struct Case { int mode; int kind; uint32_t slot; };
    const Case cases[] = {
        {ARMRegisters::Hyp, 14, 14},    {ARMRegisters::Hyp, 13, 40},    {ARMRegisters::Hyp, 17, 41},
        {ARMRegisters::FIQ, 8, 17},     {ARMRegisters::FIQ, 14, 23},    {ARMRegisters::IRQ, 8, 8},
        {ARMRegisters::IRQ, 13, 31},    {ARMRegisters::Undef, 17, 36},  {ARMRegisters::Monitor, 14, 38},
        {ARMRegisters::System, 13, 13}, {ARMRegisters::System, 14, 14}, {ARMRegisters::SVC, 16, 16},
    };
    for (const Case &c : cases) {
        r.setProcessorMode(c.mode);
        EXPECT_EQ(r.readRegister(c.kind), c.kind == 16 ? r.registerValue(16) : 1000 + c.slot)
            << "mode " << c.mode << " kind " << c.kind;
    }
    r.setProcessorMode(ARMRegisters::System);
    EXPECT_EQ(r.readRegister(17), 0u);
    EXPECT_EQ(r.readRegister(18), 0u);
    r.setProcessorMode(ARMRegisters::Abort);
    r.writeRegister(13, 7);
    EXPECT_EQ(r.registerValue(28), 7u);
    r.writeRegister(17, 9);  // the SPSR kind is read-only
    EXPECT_EQ(r.registerValue(30), 1030u);
    EXPECT_EQ(r.readSpecialRegister(ARMRegisters::IRQ), 1033u);
    EXPECT_EQ(r.readSpecialRegister(ARMRegisters::User), 0u);
}

TEST(ARMRegistersTest, MProfileStackPointerWriteUpdatesItsBankedCopy)
{
    ARMRegisters r(false);
    r.setRegisterValue(19, 1u << 25);
    r.setRegisterValue(32, 2);
    r.setStackPointer(0x2000);
    for (int slot : {13, 18, 21})
        EXPECT_EQ(r.registerValue(slot), 0x2000u) << slot;
    for (int slot : {17, 20, 22, 23})
        EXPECT_EQ(r.registerValue(slot), 0u) << slot;
    r.setRegisterValue(19, 0);
    r.setRegisterValue(32, 0);
    r.setStackPointer(0x3000);
    EXPECT_EQ(r.registerValue(17), 0x3000u);
    EXPECT_EQ(r.registerValue(22), 0x3000u);
    EXPECT_EQ(r.processorMode(), ARMRegisters::User);
    EXPECT_TRUE(r.isThumbState());
}

TEST(ARMRegistersTest, ResetAndStackLimits)
{
    ARMRegisters ar(true), m(false);
    ar.reset();
    m.reset();
    EXPECT_EQ(ar.processorMode(), ARMRegisters::SVC);
    EXPECT_FALSE(ar.isThumbState());
    EXPECT_EQ(m.registerValue(16), 0x01000000u);
    EXPECT_EQ(m.registerValue(14), 0xFFFFFFFFu);
    ar.setThumbState(true);
    EXPECT_EQ(ar.registerValue(16), 0xF3u);
    m.setThumbState(false);
    EXPECT_EQ(m.registerValue(16), 0u);

    for (int slot = 24; slot < 28; ++slot)
        m.setRegisterValue(slot, slot);
    m.selectBankedStackLimits(true, true, false);
    EXPECT_EQ(m.registerValue(30), 24u);
    EXPECT_EQ(m.registerValue(31), 25u);
    m.selectBankedStackLimits(true, false, false);
    EXPECT_EQ(m.registerValue(30), 26u);
    m.setRegisterValue(30, 0);
    m.selectBankedStackLimits(false, false, false);
    EXPECT_EQ(m.registerValue(30), 0u);
}

TEST(ARMRegistersTest, ModeAndExceptionNames)
{
    EXPECT_EQ(ARMRegisters::exceptionName(0x20F), "SysTick");
    EXPECT_EQ(ARMRegisters::exceptionName(16), "External Interrupt(0)");
    EXPECT_EQ(ARMRegisters::exceptionName(13), "RESERVED");
    EXPECT_EQ(ARMRegisters::processorModeName(0x0F), "");
    EXPECT_EQ(ARMRegisters::processorModeName(0x1A), "Hyp");
    EXPECT_EQ(ARMRegisters::processorModeName(0x14), "");
}

TEST(ARMRegistersTest, ModeDependentAccessGoesThroughTheRawAccessors)
{
    WatchedRegisters r(true);
    r.reset();
    r.reads.clear();
    r.writes.clear();
    r.setStackPointer(5);  // SVC mode
    EXPECT_EQ(r.writes, std::vector<int>{25});
    EXPECT_EQ(r.programCounter(), 0u);
    EXPECT_EQ(r.reads.back(), 15);

    // An M-profile stack-pointer write asks CONTROL and the state flags as a lazy target must load them.
    WatchedRegisters m(false);
    m.setStackPointer(0x1000);
    EXPECT_EQ(m.writes, std::vector<int>{13});
    EXPECT_NE(std::find(m.reads.begin(), m.reads.end(), 19), m.reads.end());
    EXPECT_NE(std::find(m.reads.begin(), m.reads.end(), 32), m.reads.end());
}

} // namespace

TEST(ARMRegistersTest, DumpWritesTheARRegistersOneLineEachWithoutTheHypRegisters)
{
    ARMRegisters r(true);
    r.setRegisterValue(0, 0x12345678);
    testing::internal::CaptureStdout();
    r.dump();
    std::fflush(stdout);
    const QStringList lines = QString::fromStdString(testing::internal::GetCapturedStdout()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 40);
    EXPECT_EQ(lines[0], "r0: 0x12345678");
    EXPECT_TRUE(lines[15].startsWith("r15: 0x"));
    EXPECT_TRUE(lines[16].startsWith("cpsr: 0x"));
    EXPECT_TRUE(lines[17].startsWith("r8_fiq: 0x"));
    EXPECT_TRUE(lines[24].startsWith("spsr_fiq: 0x"));
    EXPECT_TRUE(lines[25].startsWith("r13_svc: 0x"));
    EXPECT_TRUE(lines[39].startsWith("spsr_mon: 0x"));
    EXPECT_FALSE(lines.join('\n').contains("hyp"));
}
