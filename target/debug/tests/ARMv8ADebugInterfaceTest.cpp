// The ARMv8-A architecture layer over the emulated ARMv8-A external debug interface (a register
// model reached as its APB-AP sees it): identification from the ROM table and its failures, halt
// and restart through the CTI, reset catch, stop reasons, breakpoint and watchpoint controls,
// vector catch, the system-bus ranges, the cycle counter, ITM trace, PC samples and the register
// view.
#include "ARMv8ABreakpoint.h"
#include "ARMv8ADebugInterface.h"
#include "BoundTargetFixture.h"
#include "EmulatedARMv8ADebugUnit.h"
#include "EmulatedCortexAR.h"

#include "debugger/breakpoints/DebuggerBreakpointFailure.h"

#include <gtest/gtest.h>

namespace {

using Unit = EmulatedARMv8ADebugUnit;
constexpr uint32_t NoValue = 0xFFFFFFFF;

// The layer with the unit's bus as its debug bus, the halt status taken at each halt, and memory
// and core registers left out.
class BusARMv8ALayer : public ARMv8ADebugInterface
{
public:
    // The bus is held by reference and must outlive the layer. The core may be null, in which case
    // the reset line has no effect.
    BusARMv8ALayer(ARMHardwareTargetInterface *owner, EmulatedBus &bus, uint32_t romTable, EmulatedCore *core)
        : ARMv8ADebugInterface(owner), bus(bus), romTable(romTable), core(core)
    {
    }
    void connect(bool identify, bool, bool) override { ARMv8ADebugInterface::identify(identify); }
    // The two low bits mark the base address as present and in the ADIv5 format.
    uint32_t readROMTableBase() override { return romTable | 3; }
    // Fixed answers take priority over the bus, word by word, so a test can change one
    // identification register and leave the rest to the unit. A failed bus read ends the block,
    // with earlier words already filled in.
    bool readDebugWords(uint32_t address, uint32_t count, uint32_t *words) override
    {
        for (uint32_t i = 0; i < count; ++i) {
            const auto answer = answers.find(address + 4 * i);
            if (answer != answers.end())
                words[i] = answer->second;
            else if (!bus.busRead(address + 4 * i, 4, words[i]))
                return false;
        }
        return true;
    }
    bool writeDebugWords(uint32_t address, uint32_t count, const uint32_t *words) override
    {
        for (uint32_t i = 0; i < count; ++i)
            if (!bus.busWrite(address + 4 * i, 4, words[i]))
                return false;
        return true;
    }
    // Stands in for the full state capture. It fails if the core is not halted, so callers cannot
    // mark a running core as stopped.
    bool enterDebugState() override
    {
        if (refuseEntry || !isHalted())
            return false;
        // The low six bits of EDSCR say why the core halted. They are saved now because stop
        // reasons and hit checks ask for them later through methodOfEntry().
        status = readDebugRegister(EDSCR) & 0x3F;
        halted = true;
        return true;
    }
    // Changes just the layer's own flag; the core itself is restarted by the trigger writes that
    // run() makes.
    void exitDebugState() override { halted = false; }
    bool hasSystemBusAccessPort() override { return true; }
    uint32_t methodOfEntry() override { return status; }
    void clearMethodOfEntry() override { status = 0; }
    uint32_t idcode() override { return 0; }
    // The reset line is active low, so a low level holds the core in reset.
    void setNSRST(bool level) override
    {
        if (core)
            core->setResetHeld(!level);
    }
    void runTestIdle() override {}
    void resetDebugInterfaceHardware() override {}
    void commWriteWords(uint32_t, const uint32_t *, uint32_t, bool) override {}
    void commReadWords(uint32_t, uint32_t *, uint32_t) override {}
    bool commDataAvailable() override { return false; }
    // Memory and coprocessor accesses report failure, so a test that came to depend on them would
    // not get invented data.
    bool writeBytes(uint32_t, uint32_t, const uint8_t *) override { return false; }
    bool readBytes(uint32_t, uint32_t, uint8_t *) override { return false; }
    bool writeByteBlock(uint32_t, uint32_t, const uint8_t *) override { return false; }
    bool readByteBlock(uint32_t, uint32_t, uint8_t *) override { return false; }
    bool writeHalfWords(uint32_t, uint32_t, const uint16_t *) override { return false; }
    bool readHalfWords(uint32_t, uint32_t, uint16_t *) override { return false; }
    bool writeWords(uint32_t, uint32_t, const uint32_t *) override { return false; }
    bool readWords(uint32_t, uint32_t, uint32_t *) override { return false; }
    bool writeCoprocessorRegister(int, int, int, int, int, uint32_t) override { return false; }
    bool readCoprocessorRegister(int, int, int, int, int, uint32_t &) override { return false; }
    bool executeCoprocessorTransfer(uint32_t, int, int, uint32_t &, uint32_t &) override { return false; }

    EmulatedBus &bus;
    uint32_t romTable;
    EmulatedCore *core;
    // Maps a debug bus address to the word to return for it. Writes do not consult it.
    std::map<uint32_t, uint32_t> answers;
    uint32_t status = 0;
    // Debug-state entry fails although the core reports itself halted.
    bool refuseEntry = false;
};

class ARMv8ALayer : public BoundTargetFixture
{
protected:
    // The properties are set before the layer is connected, since identification compares the core
    // type with what it finds. The fixture takes the layer over, and the member pointer does not
    // own it.
    void connect(bool hypervisor = false)
    {
        set("arm_core_type", "Cortex-A53");
        set("arm_has_hypervisor_mode", hypervisor ? "Yes" : "No");
        host.core = &unit;
        layer = connectWith(std::make_unique<BusARMv8ALayer>(&target, unit, Unit::romTableBase, &unit));
    }
    uint32_t control(const std::unique_ptr<ARMRangedBreakpoint> &b) const
    {
        // Casting to a reference throws if the breakpoint is of another kind, so the test fails
        // instead of reading through a null pointer.
        return dynamic_cast<ARMDebugPairBreakpoint &>(*b).controlValue;
    }
    // The caller owns the result. Tests that disconnect must drop it first, as the hypervisor loop
    // below does.
    std::unique_ptr<ARMRangedBreakpoint> breakpoint(uint32_t address, uint32_t length, uint32_t flags,
                                                    uint32_t mask = NoValue)
    {
        return std::unique_ptr<ARMRangedBreakpoint>(layer->setHardwareBreakpoint(address, length, 0, mask, 0, flags));
    }
    // Gives the message of a refused write watchpoint. An accepted one is destroyed as soon as the
    // call returns.
    std::string refusal(uint32_t address, uint32_t length)
    {
        try {
            breakpoint(address, length, ARMBreakpoint::DataWrite);
        } catch (const DebuggerBreakpointFailure &e) {
            return e.message;
        }
        return "accepted";
    }

    Unit unit;
    BusARMv8ALayer *layer = nullptr;
};

TEST_F(ARMv8ALayer, IdentifiesTheCoreAndPreparesItsDebugLogic)
{
    connect();
    ASSERT_TRUE(layer->coreIdentified());
    for (const char *line : {"Cortex-A53 r0p4", "WRPs 3 BRPs 5 CTX_CMPs 1", "ARMv8, v8 Debug architecture"})
        EXPECT_TRUE(host.messages.contains(line)) << line << "\n" << host.messages.join("\n").toStdString();
    // The logged fields hold the number of pairs less one, so 5 means six breakpoint pairs and 3
    // means four watchpoint pairs.
    EXPECT_EQ(layer->numBreakpointPairs, 6u);
    EXPECT_EQ(layer->numWatchpointPairs, 4u);
    EXPECT_TRUE(layer->readDebugRegister(Unit::EDSCR) & ARMv8ADebugInterface::HDE);
    EXPECT_FALSE(layer->readDebugRegister(Unit::EDPRSR) & 0x20) << "the OS lock is released";
    EXPECT_TRUE(layer->secureDebugIsAvailable());
    EXPECT_TRUE(layer->canCycleCount());
    // The CTI routes channel 0 to the debug request and channel 1 to the restart, inside this CTI.
    EXPECT_EQ(unit.ctiRegister(Unit::CTICONTROL), 1u);
    // 0xFC closes the gate for channels 0 and 1, so halting or restarting this core does not
    // spread to others. The output enables are channel masks: 1 is channel 0, 2 is channel 1.
    EXPECT_EQ(unit.ctiRegister(Unit::CTIGATE), 0xFCu);
    EXPECT_EQ(unit.ctiRegister(Unit::CTIOUTEN0), 1u);
    EXPECT_EQ(unit.ctiRegister(Unit::CTIOUTEN1), 2u);
    // Register numbers count words: 258 is byte offset 0x408, the control of pair 0, and each
    // further pair is four words on. Clearing all six keeps breakpoints left from before from
    // stopping the core.
    for (uint32_t n = 0; n < 6; ++n)
        EXPECT_TRUE(std::count(unit.writes.begin(), unit.writes.end(),
                               std::pair<uint32_t, uint32_t>{Unit::debugBase + 4 * (258 + 4 * n), 0}))
            << "breakpoint control " << n << " cleared";

    layer->releaseDebug();
    // Halting debug must be off again after release, or a debug event could still stop the core
    // with no debugger to restart it.
    EXPECT_FALSE(layer->readDebugRegister(Unit::EDSCR) & ARMv8ADebugInterface::HDE);
}

TEST_F(ARMv8ALayer, IdentificationFailuresNameTheirCause)
{
    set("arm_core_type", "Cortex-A53");
    EmulatedCortexAR cortexA9(EmulatedCortexAR::model("cortex-a9"));
    Unit withoutDBGEN;
    withoutDBGEN.debugDisabled = true;
    Unit unknownArchitecture;
    // These layers are built directly, not through connect(), so that the exception from
    // identify() reaches the test.
    BusARMv8ALayer onA9(&target, cortexA9, EmulatedCortexAR::romTableBase, nullptr);
    BusARMv8ALayer low(&target, withoutDBGEN, Unit::romTableBase, nullptr);
    BusARMv8ALayer nothing(&target, unit, Unit::romTableBase, nullptr);
    // A component base given by script is used in the search. Nothing useful answers at this
    // address, so identification fails although the unit itself is sound.
    callScript(nothing, 66, {"component_base", "0x90000000"});
    const std::pair<BusARMv8ALayer *, std::string> cases[] = {
        {&onA9, "Detected core type doesn't agree with debug interface type project property"},
        {&low, "Failed to set halt mode debug - is DBGEN enabled?"},
        {&nothing, "Cannot find debug component in ROM Table"}};
    for (const auto &[failing, text] : cases)
        EXPECT_EQ(thrownMessage([&] { failing->identify(true); }), text);
    BusARMv8ALayer unknown(&target, unknownArchitecture, Unit::romTableBase, nullptr);
    // Just this one register is replaced; the rest still comes from the unit. An unknown
    // architecture is logged and does not throw, unlike the three cases above.
    unknown.answers[Unit::debugBase + 4 * ARMv8ADebugInterface::EDDEVARCH] = 0x47705A15;
    host.messages.clear();
    unknown.identify(true);
    EXPECT_TRUE(host.messages.contains("Unknown Debug architecture version"));
}

TEST_F(ARMv8ALayer, HaltsAndRestartsThroughTheCrossTriggerInterface)
{
    connect();
    layer->stop();
    EXPECT_TRUE(unit.halted());
    EXPECT_EQ(layer->methodOfEntry(), uint32_t(Unit::ExternalRequest));
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::BreakpointOrRequest);
    unit.writes.clear();
    layer->run();
    EXPECT_FALSE(unit.halted());
    // The halt request has to be acknowledged before channel 1 is pulsed. It stays asserted until
    // then, and the core would halt again after the restart. The exact list also shows that
    // nothing else is written.
    EXPECT_EQ(unit.writes, (std::vector<std::pair<uint32_t, uint32_t>>{{Unit::ctiBase + 4 * Unit::CTIINTACK, 1},
                                                                       {Unit::ctiBase + 4 * Unit::CTIAPPPULSE, 2}}));

    // Reset and halt: the reset catch stops the core, and its event is cleared by the stop reason.
    layer->haltAfterReset(0);
    EXPECT_EQ(layer->methodOfEntry(), uint32_t(Unit::ResetCatch));
    // The reset catch event stays pending in bit 1 of EDESR after the halt. Asking for the stop
    // reason clears it, so the order of these checks matters.
    EXPECT_EQ(layer->readDebugRegister(Unit::EDESR) & 2, 2u);
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
    EXPECT_EQ(layer->readDebugRegister(Unit::EDESR) & 2, 0u);
    layer->run();
    unit.haltFor(Unit::Watchpoint);
    bool stopped = false;
    // Here the core stops by itself, and polling has to notice it and take the status before
    // stopReason() can tell a watchpoint from other causes.
    layer->pollStopped(stopped);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::Watchpoint);
    layer->run();
    unit.haltFor(Unit::ExceptionCatch);
    EXPECT_TRUE(layer->waitForDebugState(1000));
    // An exception catch and a reset catch are both reported as VectorCatch.
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
}

// A halt whose state could not be captured must not pass for a stop: the cached registers would be stale.
TEST_F(ARMv8ALayer, AHaltWithoutDebugStateEntryIsNotAStop)
{
    connect();
    layer->refuseEntry = true;
    // The unit is really halted here, so the false result can only come from the refused entry.
    unit.haltFor(Unit::Breakpoint);
    EXPECT_FALSE(layer->waitForDebugState(0));
}

TEST_F(ARMv8ALayer, ProgramsBreakpointAndWatchpointPairs)
{
    for (bool hypervisor : {false, true}) {
        connect(hypervisor);
        const uint32_t hmc = hypervisor ? 0x2000 : 0;
        auto t32 = breakpoint(0x80000102, 2, ARMBreakpoint::Execute);
        EXPECT_EQ(t32->start, 0x80000100u);
        // 0x187 selects bytes 2 and 3 of the word in bits 8:5, since the T32 instruction is in the
        // upper halfword. The compare address stays word aligned, and startAddress() puts the 2
        // back. Bit 13 extends the match to hypervisor mode.
        EXPECT_EQ(control(t32), 0x187u | hmc);
        EXPECT_EQ(t32->startAddress(), 0x80000102u);
        EXPECT_TRUE(t32->matches(0x80000102));
        EXPECT_FALSE(t32->matches(0x80000100));
        auto a32 = breakpoint(0x8000, 4, ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction);
        // An A32 instruction fills the word, so all four byte bits are set and 0x187 becomes
        // 0x1E7.
        EXPECT_EQ(control(a32), 0x1E7u | hmc);
        EXPECT_TRUE(a32->matches(0x8000));
        EXPECT_FALSE(a32->matches(0x8002));
        t32.reset();
        a32.reset();
        target.disconnect();
    }
    connect();
    auto ranged = breakpoint(0x20000010, 16, ARMBreakpoint::DataRead | ARMBreakpoint::DataWrite);
    // The mask field in bits 28:24 is 4, so 2 to the power of 4, or 16 bytes, are watched. Bits
    // 4:3 are both set for loads and stores.
    EXPECT_EQ(control(ranged), 0x040001FFu);
    auto byte = breakpoint(0x20000003, 1, ARMBreakpoint::DataWrite);
    // Byte 3 of the word gives bit 8 alone in the byte select, and a store alone sets bit 4
    // without bit 3.
    EXPECT_EQ(control(byte), 0x117u);
    // A range must start at a multiple of its length, and 8 is not a multiple of 16. The lengths 3
    // and 6 fail because they are not powers of two.
    EXPECT_EQ(refusal(0x20000008, 16), "Invalid ranged hardware breakpoint address");
    EXPECT_EQ(refusal(0x20000000, 3), "Invalid ranged hardware breakpoint length");
    EXPECT_EQ(refusal(0x20000000, 6), "Invalid ranged hardware breakpoint length");
    byte->insertIntoTarget();
    // The ranged watchpoint still holds pair 0, so this one uses pair 1, four register numbers
    // further on. The address is rounded down to its word.
    EXPECT_EQ(layer->readDebugRegister(ARMv8ADebugInterface::DBGWVR + 4), 0x20000000u);
    EXPECT_EQ(layer->readDebugRegister(ARMv8ADebugInterface::DBGWCR + 4), 0x117u);

    bool ignored = false;
    // The halt status is set by hand. A watchpoint claims the halt from this status, so the
    // breakpoint status must give no hit.
    layer->status = Unit::Breakpoint;
    EXPECT_FALSE(byte->checkHit(0, ignored));
    EXPECT_FALSE(byte->matches(0));
    layer->status = Unit::Watchpoint;
    EXPECT_TRUE(byte->checkHit(0, ignored));
    EXPECT_TRUE(byte->matches(0));
    // A reported hit uses up the recorded status, which reads 0 after these calls.
    EXPECT_EQ(layer->methodOfEntry(), 0u);

    unit.writes.clear();
    // The Thumb bit is dropped, so the control value is the 0x187 seen for 0x80000102. With no
    // time to wait the run fails, and pair 0 must be cleared all the same; the write log is then
    // the sole trace of its use.
    EXPECT_FALSE(layer->runToAddress(0x80000103, 0));
    EXPECT_EQ(layer->readDebugRegister(ARMv8ADebugInterface::DBGBCR), 0u) << "pair 0 is cleared after the run";
    EXPECT_TRUE(std::count(unit.writes.begin(), unit.writes.end(),
                           std::pair<uint32_t, uint32_t>{Unit::debugBase + 4 * ARMv8ADebugInterface::DBGBCR, 0x187}));
}

TEST_F(ARMv8ALayer, VectorCatchSystemBusCycleCountAndITMTrace)
{
    connect();
    // The mask is split over two registers: bit 16 becomes the reset catch, bit 1 of EDECR, and
    // the low bits go to EDECCR. Leaving bit 16 out later must switch the reset catch off again.
    layer->setVectorCatch(0x10003);
    EXPECT_EQ(layer->readDebugRegister(ARMv8ADebugInterface::EDECR), 2u);
    EXPECT_EQ(layer->readDebugRegister(ARMv8ADebugInterface::EDECCR), 3u);
    layer->setVectorCatch(0x3);
    EXPECT_EQ(layer->readDebugRegister(ARMv8ADebugInterface::EDECR), 0u);

    EXPECT_FALSE(layer->useSystemBus(0x1000, 4));
    // A flag without a range sets the general choice. The later call with a range overrides it for
    // 0x20000000 to 0x20000FFF.
    callScript(*layer, 66, {"use_adiv5_AHB", "1"});
    EXPECT_TRUE(layer->useSystemBus(0x1000, 1));
    EXPECT_TRUE(layer->useSystemBus(0x1000, 4));
    callScript(*layer, 66, {"use_adiv5_AHB", "0", "0x20000000", "0x1000"});
    EXPECT_FALSE(layer->useSystemBus(0x20000800, 4)) << "a range with use flag 0 goes through the core";

    layer->enableCycleCount(true, true);
    EXPECT_TRUE(layer->cycleCountEnabled());
    unit.advance(1000);
    EXPECT_EQ(layer->cycleCount(), 1000u);
    // Switching off without a reset keeps the count, so another 1000 cycles leave it at 1000.
    layer->enableCycleCount(false, false);
    unit.advance(1000);
    EXPECT_EQ(layer->cycleCount(), 1000u);

    layer->startITMTrace(1, 2, 0xF, 0, 0, false, false, 0);
    // The ITM is addressed by word number: 928 is offset 0xE80, the trace control, and 896 is
    // 0xE00, the stimulus port enables.
    EXPECT_EQ(unit.itmRegister(928), 0x10C0Bu);
    EXPECT_EQ(unit.itmRegister(896), 0xFu);
    layer->stopITMTrace();
    EXPECT_EQ(unit.itmRegister(928), 0u);

    layer->setPCSamplingEnabled(true);
    unit.pcSample = 0x80000109;
    bool stopped = false;
    layer->pollStopped(stopped);
    ASSERT_EQ(layer->traceSamples().size(), 1u);
    // The sampled value runs 4 ahead of the instruction, so 4 is taken off and the Thumb bit is
    // kept: 0x80000109 becomes 0x80000105.
    EXPECT_EQ(layer->traceSamples().at(0).address, 0x80000105u);
}

TEST_F(ARMv8ALayer, RegisterViewAndScriptFunctions)
{
    connect();
    const QStringList names = registerViewNames(*layer);
    for (const char *name : {"EDSCR", "EDPRSR", "DBGBVR5_EL1[63:32]", "DBGBCR5_EL1", "DBGWCR3_EL1", "MIDR_EL1", "EDDEVTYPE"})
        EXPECT_TRUE(names.contains(name)) << name;
    // The view follows the number of pairs found, so with six pairs the last is 5 and a sixth must
    // not appear.
    EXPECT_FALSE(names.contains("DBGBCR6_EL1"));
    host.registered.clear();
    layer->registerScriptFunctions(nullptr, nullptr);
    // The layer's own functions come first, in this order, then the base's.
    QStringList functions;
    for (const QString &line : host.registered.mid(0, 6))
        functions << line.section(' ', 0, 1);
    EXPECT_EQ(functions.join(", ").toStdString(), "62 stopAndReset, 63 resetAndStop, 69 getDebugRegister, "
                                                  "70 setDebugRegister, 51 setICEBreakerRegister, "
                                                  "52 getICEBreakerRegister");
    // Function 63 is resetAndStop in the list above, so the halt it leaves must come from the
    // reset catch.
    callScript(*layer, 63, {"0"});
    EXPECT_EQ(layer->methodOfEntry(), uint32_t(Unit::ResetCatch));
}

} // namespace
