// The register cache of the instruction-executing transports over a scripted core: what a halt in
// each mode reads, the PC's pipeline offset in Thumb state, and the order in which a resume writes
// changed registers back.
#include "TaviskARMv6DebugInterface.h"

#include "HException.h"
#include "target/arm/ARMRegisters.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A core whose registers read as 0x1000 * mode + register number, with a log of the transfers.
class ScriptedCore : public TaviskARMv6DebugInterface
{
public:
    // Memory transfers report success without touching the buffer or the log, so the log holds
    // register traffic alone.
    bool pokeBytes(uint32_t, uint32_t, const uint8_t *) override { return true; }
    bool peekBytes(uint32_t, uint32_t, uint8_t *) override { return true; }
    bool pokeWords(uint32_t, uint32_t, const uint32_t *) override { return true; }
    bool peekWords(uint32_t, uint32_t, uint32_t *) override { return true; }
    void executeInstruction(uint32_t instruction) override { log << QString("exec %1").arg(instruction, 8, 16, QChar('0')); }
    uint32_t readARMRegister(int n) override { return value(n); }
    void writeARMRegister(int n, uint32_t v) override
    {
        // Throws before logging, so a failed write leaves no entry in the log.
        if (n == failingRegister)
            throw HException("Failed to writeARMRegister");
        log << QString("r%1=%2").arg(n).arg(v, 0, 16);
    }
    void readARMRegisters(uint32_t mask, uint32_t *values) override
    {
        log << QString("read %1").arg(mask, 0, 16);
        for (int n = 0; n < 16; ++n)
            if (mask & (1u << n))
                values[n] = value(n);
        // Bits 16 and 17 of the mask stand for CPSR and SPSR. The SPSR value carries the mode it
        // was read in, 0x5011 in FIQ mode.
        if (mask & (1u << 16))
            values[16] = cpsr;
        if (mask & (1u << 17))
            values[17] = 0x5000 | mode;
    }
    void changeMode(uint32_t m) override
    {
        log << QString("mode %1").arg(m, 0, 16);
        // Later reads depend on this: value() builds its result from the mode, so a register read
        // in the wrong bank shows up as a wrong number.
        mode = m;
    }
    void writeCPSR(uint32_t v) override { log << QString("cpsr=%1").arg(v, 0, 16); }
    void writePC(uint32_t v) override { log << QString("pc=%1").arg(v, 0, 16); }
    void writeSPSR(uint32_t v) override { log << QString("spsr=%1").arg(v, 0, 16); }
    // R8 in FIQ mode (0x11) reads as 0x11008. The PC is the same in every mode.
    uint32_t value(int n) const { return n == 15 ? pc : 0x1000 * mode + uint32_t(n); }

    // In ARM state the PC reads 8 bytes ahead, so 0x1008 means a halt at 0x1000.
    uint32_t cpsr = ARMRegisters::SVC, mode = ARMRegisters::SVC, pc = 0x1008;
    int failingRegister = -1;
    QStringList log;
};

class RegisterCache : public ::testing::Test
{
protected:
    // Sets the mode directly rather than through changeMode, so the log shows only the transfers
    // of the register read itself.
    void halt(uint32_t status)
    {
        core.cpsr = status;
        core.mode = status & 0x1F;
        core.readCurrentRegisters(registers);
    }
    uint32_t slot(int n) { return registers.slotArray()[n]; }

    ScriptedCore core;
    ARMRegisters registers{true};
};

TEST_F(RegisterCache, AHaltReadsTheCurrentModesRegistersAndTheOtherBanksOnDemand)
{
    halt(ARMRegisters::FIQ);
    // Slots 17 to 23 hold the FIQ R8 to R14: slot 17 is 0x11008 and slot 23 is 0x1100E.
    for (int n = 17; n <= 23; ++n)
        EXPECT_EQ(slot(n), 0x11000u + uint32_t(n - 9)) << n;
    EXPECT_EQ(slot(24), 0x5011u) << "the FIQ SPSR";
    EXPECT_FALSE(core.entryValid(8)) << "the User R8 is hidden in FIQ mode";
    EXPECT_EQ(slot(8), TaviskARMv6DebugInterface::unreadEntry);

    core.log.clear();
    halt(ARMRegisters::System);
    // 0x1ffff is R0 to R15 plus the CPSR in bit 16; bit 17, the SPSR, is clear.
    EXPECT_EQ(core.log, (QStringList{"read 1ffff"})) << "no SPSR and no other bank in System mode";
    core.log.clear();
    halt(ARMRegisters::SVC);
    core.readBankedRegisters(registers, true);
    // Mode 13 is absent because the halt already read the Supervisor bank.
    EXPECT_EQ(core.log.filter("mode"), (QStringList{"mode 1f", "mode 11", "mode 12", "mode 17", "mode 1b", "mode 16"}));
    EXPECT_EQ(slot(13), 0x1F00Du) << "the User R13 through System mode";
    EXPECT_EQ(slot(32), 0x1200Eu) << "the IRQ R14";
    EXPECT_EQ(slot(39), 0x5016u) << "the Monitor SPSR";
    EXPECT_EQ(slot(26), 0x1300Eu) << "the Supervisor bank stays as read at the halt";
    for (int n = 0; n < TaviskARMv6DebugInterface::entryCount; ++n)
        EXPECT_TRUE(core.entryValid(n)) << n;
}

TEST_F(RegisterCache, ThePCIsTheHaltedInstructionsAndAThumbPCGoesBackOdd)
{
    // In Thumb state, selected by status bit 0x20, the PC reads 4 bytes ahead, so 0x1004 gives
    // 0x1000.
    core.pc = 0x1004;
    halt(ARMRegisters::SVC | 0x20);
    EXPECT_EQ(slot(15), 0x1000u);
    registers.slotArray()[15] = 0x2000;
    core.log.clear();
    core.writeBackRegisters(registers);
    EXPECT_TRUE(core.log.contains("pc=2001"));
}

TEST_F(RegisterCache, AResumeWritesTheOtherBanksThenStatusAndPCThenTheCurrentModeAndLastR0AndR1)
{
    halt(ARMRegisters::SVC);
    core.readBankedRegisters(registers, false);
    registers.slotArray()[32] = 0xABCD;  // the IRQ R14
    core.markDirty(32);
    registers.slotArray()[26] = 0x4444;  // the Supervisor R14
    core.markDirty(26);
    core.log.clear();
    core.writeBackRegisters(registers);
    // R14 is banked, so the IRQ value needs mode 12, and the Supervisor value has to wait until
    // the CPSR write has selected mode 13 again. R0 and R1 are written although neither was marked
    // dirty.
    EXPECT_EQ(core.log, (QStringList{"mode 12", "r14=abcd", "cpsr=13", "pc=1000", "r14=4444",
                                     QString("r0=%1").arg(0x13000, 0, 16), QString("r1=%1").arg(0x13001, 0, 16)}));
    core.log.clear();
    core.writeBackRegisters(registers);
    EXPECT_EQ(core.log.filter("mode"), QStringList()) << "nothing changed: no bank is visited";
}

TEST_F(RegisterCache, ARegisterWhoseWriteFailsIsWrittenByTheNextResume)
{
    halt(ARMRegisters::SVC);
    registers.slotArray()[4] = 0x4444;
    core.markDirty(4);
    core.failingRegister = 4;
    // The exception must leave the dirty mark of R4 in place, since nothing marks it again before
    // the second write-back.
    EXPECT_THROW(core.writeBackRegisters(registers), HException);
    core.failingRegister = -1;
    core.log.clear();
    core.writeBackRegisters(registers);
    EXPECT_TRUE(core.log.contains("r4=4444"));
}

TEST_F(RegisterCache, AnUntrustedCacheWritesNothingBack)
{
    halt(ARMRegisters::SVC);
    registers.slotArray()[4] = 0xBAD;
    core.markDirty(4);
    core.distrustRegisterCache();
    // R0 was read at the halt and never changed, yet it loses its validity too: distrust covers
    // the whole cache, not just dirty entries.
    EXPECT_FALSE(core.entryValid(0));
    core.log.clear();
    core.writeBackRegisters(registers);
    EXPECT_TRUE(core.log.isEmpty());
    // A fresh halt reads the registers again, which restores the trust.
    halt(ARMRegisters::SVC);
    EXPECT_TRUE(core.registerCacheTrusted());
}

} // namespace
