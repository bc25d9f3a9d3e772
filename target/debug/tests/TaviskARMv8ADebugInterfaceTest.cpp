// The ARMv8-A debug interface of the maker's engine, end to end: the default pin engine on an
// emulated ARMv8-A core in AArch32 Debug state over JTAG-DP and SW-DP. Connect and identify, halt
// through the CTI, registers of every mode written back and read again, the PC and CPSR through
// DLR and DSPSR, memory of every width through the core and the system bus, the communications
// channel both ways, an instruction that never completes and one the core does not run.
#include "TaviskARMv8ADebugInterface.h"

#include "CoreMemoryRoundTrip.h"
#include "PinEngineLayerFixture.h"

#include <gtest/gtest.h>

namespace {

using Unit = EmulatedARMv8ADebugUnit;

class TaviskARMv8A : public PinEngineLayerFixture<TaviskARMv8ADebugInterface>, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        BoundTargetFixture::SetUp();
        set("arm_core_type", "Cortex-A53");
        set("arm_has_hypervisor_mode", "No");
        board = std::make_unique<EmulatedBoard>(std::make_unique<Unit>(), EmulatedBoard::Wiring{});
        host.core = &unit();
        wirePins();
        if (GetParam())
            record.configFlags |= ARMDConfigSWD;
        layer = connectWith(std::make_unique<TaviskARMv8ADebugInterface>(&target, &record));
    }
    Unit &unit() { return board->coreV8(); }
    uint32_t *core() { return unit().coreRegisters().slotArray(); }
    // The core halted by a request with its registers as given.
    void haltWith(uint32_t pc, uint32_t cpsr)
    {
        for (int slot = 0; slot < ARMRegisters::slotCount; ++slot)
            core()[slot] = 0x5A000000u | uint32_t(slot) << 8;
        core()[15] = pc;
        core()[16] = cpsr;
        layer->stop();
    }
};

TEST_P(TaviskARMv8A, HaltsAndReadsAndWritesTheRegistersOfEveryMode)
{
    ASSERT_TRUE(layer->coreIdentified());
    EXPECT_TRUE(layer->identification().startsWith("Cortex-A53"));
    haltWith(0x1000, 0x600001D3);
    ASSERT_TRUE(unit().halted());
    EXPECT_EQ(layer->methodOfEntry(), uint32_t(Unit::ExternalRequest));
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::BreakpointOrRequest);
    // The halted PC is DLR itself, the CPSR is DSPSR; the Supervisor bank is the current one.
    EXPECT_EQ(reg(15), 0x1000u);
    EXPECT_EQ(reg(16), 0x600001D3u);
    for (int n = 0; n <= 12; ++n)
        EXPECT_EQ(reg(n), 0x5A000000u | uint32_t(n) << 8) << "r" << n;
    EXPECT_EQ(reg(13), 0x5A001900u);
    EXPECT_EQ(reg(14), 0x5A001A00u);
    // The other banks on demand, by mode changes that keep every SPSR, the Monitor's included.
    for (int slot = 17; slot <= 39; ++slot)
        EXPECT_EQ(entry(slot), 0x5A000000u | uint32_t(slot) << 8) << "slot " << slot;
    EXPECT_EQ(entry(13), 0x5A000D00u) << "the User stack pointer";

    std::vector<int> changed{1, 7, 9, 14, 18, 24, 27, 30, 32, 36, 39};
    for (int slot : changed)
        setReg(slot, 0xC0DE0000u | uint32_t(slot));
    setReg(15, 0x2000);
    layer->run();
    EXPECT_FALSE(unit().halted());
    EXPECT_EQ(core()[15], 0x2000u);
    EXPECT_EQ(core()[16], 0x600001D3u) << "the mode the core halted in";
    for (int slot = 0; slot <= 39; ++slot) {
        if (slot == 15 || slot == 16)
            continue;
        const bool isChanged = std::find(changed.begin(), changed.end(), slot) != changed.end();
        EXPECT_EQ(core()[slot], isChanged ? 0xC0DE0000u | uint32_t(slot) : 0x5A000000u | uint32_t(slot) << 8)
            << "slot " << slot << " in the core";
    }
}

TEST_P(TaviskARMv8A, AThumbPCGoesBackToDLRWithItsStateBit)
{
    haltWith(0x1004, 0x1F3);
    EXPECT_EQ(reg(15), 0x1004u) << "no pipeline offset through DLR";
    setReg(15, 0x2000);
    layer->run();
    EXPECT_EQ(unit().debugState().dlr, 0x2001u);
    EXPECT_EQ(core()[15], 0x2000u);
    EXPECT_EQ(core()[16], 0x1F3u);
}

TEST_P(TaviskARMv8A, MemoryOfEveryWidthThroughTheCoreAndTheSystemBus)
{
    haltWith(0, 0x1D3);
    for (bool systemBus : {false, true}) {
        if (systemBus)
            layer->setSystemBusRange(7, 0, 0xFFFFFFFF);
        checkMemoryRoundTrip(*layer, unit().systemBus(), systemBus ? 0x6000 : 0x4000);
    }
    // An access the core's bus refuses is a failure; the error is cleared and the core goes on.
    layer->setSystemBusRange(0, 0, 0xFFFFFFFF);
    for (uint32_t count : {1u, 3u}) {
        uint32_t words[3] = {};
        EXPECT_FALSE(layer->readWords(0x40000000, count, words)) << count;
        EXPECT_FALSE(layer->readDebugRegister(Unit::EDSCR) & Unit::ERR);
    }
    const uint32_t word = 0x12345678;
    ASSERT_TRUE(layer->writeWords(0x4020, 1, &word));
    EXPECT_EQ(layer->peekWord(0x4020), word);
}

TEST_P(TaviskARMv8A, TheChannelCarriesWordsBothWays)
{
    haltWith(0, 0x1D3);
    layer->run();
    // Two words arrive while the core runs and the polls queue them; the third is read directly.
    for (uint32_t word : {11u, 21u}) {
        ASSERT_TRUE(unit().programSends(word));
        bool stopped = false;
        layer->pollStopped(stopped);
        ASSERT_FALSE(stopped);
    }
    EXPECT_EQ(layer->queuedChannelWords().size(), 2u);
    EXPECT_TRUE(layer->commDataAvailable());
    ASSERT_TRUE(unit().programSends(31));
    uint32_t answers[3] = {};
    layer->commReadWords(3, answers, 1000);
    EXPECT_EQ(std::vector<uint32_t>(answers, answers + 3), (std::vector<uint32_t>{11, 21, 31}));
    EXPECT_FALSE(layer->commDataAvailable());

    const uint32_t words[2] = {5, 6};
    layer->commWriteWords(1, words, 1000, false);
    uint32_t received = 0;
    ASSERT_TRUE(unit().programReceives(received));
    EXPECT_EQ(received, 5u);

    // Waits are bounded; with the core halted they end at once.
    layer->commWriteWords(1, words, 1000, false);
    EXPECT_EQ(thrownMessage([&] { layer->commWriteWords(1, words + 1, 1000, false); }),
              "Timeout in commWriteWords waiting for !RXfull_l");
    EXPECT_EQ(thrownMessage([&] { layer->commReadWords(1, answers, 1000); }), "Timeout in commReadWords waiting for TXfull_l");
    layer->stop();
    EXPECT_EQ(thrownMessage([&] { layer->commWriteWords(1, words + 1, 1000, false); }),
              "Entered debug state in commWriteWords waiting for !RXfull_l");
    EXPECT_EQ(thrownMessage([&] { layer->commReadWords(1, answers, 1000); }),
              "Entered debug state in commReadWords waiting for TXfull_l");
}

TEST_P(TaviskARMv8A, AnInstructionThatNeverCompletesIsAnErrorAndItsRegistersAreNotTrusted)
{
    haltWith(0x1000, 0x1D3);
    setReg(5, 0xBAD0BAD0);
    unit().instructionsStall = true;
    uint32_t value = 0;
    EXPECT_EQ(thrownMessage([&] { layer->readCoprocessorRegister(15, 0, 1, 0, 0, value); }),
              "Instruction through DBGITR did not complete: the core registers are not known");
    EXPECT_FALSE(layer->registerCacheTrusted());
    unit().instructionsStall = false;
    // Nothing of the untrusted cache goes back to the core; the next halt reads it again.
    layer->run();
    EXPECT_EQ(core()[5], 0x5A000500u);
    layer->stop();
    EXPECT_TRUE(layer->registerCacheTrusted());
    EXPECT_EQ(reg(5), 0x5A000500u);
    // A system register through the core once instructions complete again.
    ASSERT_TRUE(layer->readCoprocessorRegister(15, 0, 1, 0, 0, value));
    EXPECT_EQ(value, 0x00C50838u);
}

TEST_P(TaviskARMv8A, AnInstructionTheCoreDoesNotRunFailsAndClearsTheStickyError)
{
    haltWith(0x1000, 0x1D3);
    layer->openInstructionWindow();
    EXPECT_EQ(thrownMessage([&] { layer->executeARMInstruction(0xF7F0A000); }),  // UDF
              "Instruction through EDITR failed: the core set EDSCR.ERR");
    EXPECT_FALSE(layer->readDebugRegister(Unit::EDSCR) & Unit::ERR);
    // The core takes instructions again, and the register cache still holds the stop.
    EXPECT_TRUE(layer->registerCacheTrusted());
    layer->openInstructionWindow();
    layer->writeARMRegister(5, 0x55);
    EXPECT_EQ(core()[5], 0x55u);

    // An error pending when a write-back starts fails the resume rather than losing the write;
    // the next resume writes the register.
    setReg(6, 0x66);
    unit().raiseStickyError();
    EXPECT_EQ(thrownMessage([&] { layer->run(); }), "Instruction through EDITR failed: the core set EDSCR.ERR");
    EXPECT_TRUE(unit().halted());
    layer->run();
    EXPECT_FALSE(unit().halted());
    EXPECT_EQ(core()[6], 0x66u);
}

TEST_P(TaviskARMv8A, AnErrorPendingAtTheHaltIsClearedBeforeTheRegistersAreRead)
{
    unit().raiseStickyError();
    haltWith(0x1000, 0x1D3);
    EXPECT_FALSE(layer->readDebugRegister(Unit::EDSCR) & Unit::ERR);
    EXPECT_EQ(reg(5), 0x5A000500u);
    EXPECT_EQ(reg(16), 0x1D3u);
}

INSTANTIATE_TEST_SUITE_P(Wires, TaviskARMv8A, ::testing::Values(false, true),
                         [](const auto &info) { return std::string(info.param ? "SWD" : "JTAG"); });

} // namespace
