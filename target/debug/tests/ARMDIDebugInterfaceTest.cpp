// The ARM7/ARM9 debug layer over a transport that keeps the EmbeddedICE registers, the core's
// registers and memory: connect, the ways of stopping a core, resets, vector catch, interrupts
// while running, the memory bracket, the script calls, the watchpoint units written in full or by
// their changes, the hardware breakpoints that claim them, and the run to an address.
#include "ARMDIDebugInterface.h"

#include "ARMDIHardwareBreakpoint.h"
#include "HException.h"
#include "BoundTargetFixture.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"
#include "target/arm/ARMRegisters.h"
#include "Crc32.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>

namespace {

// A transport whose core stops when asked by DBGRQ or by an enabled watchpoint unit that matches
// any instruction fetch, as the test allows; every EmbeddedICE write is logged.
class ICETransport : public ARMDIDebugInterface
{
public:
    using ARMDIDebugInterface::ARMDIDebugInterface;

    // Only the identify choice reaches the layer's own connection work, with the same device ID
    // that idcode() reports; the reset choices are ignored.
    void connect(bool identify, bool, bool) override { postConnect(identify, 0x3F0F0F0F); }
    void releaseDebug() override {}
    uint32_t idcode() override { return 0x3F0F0F0F; }
    void setNSRST(bool level) override { pins.push_back(level ? "srst released" : "srst asserted"); }
    void runTestIdle() override { pins.push_back("idle"); }

    // One write can change the core's state: the value is logged, perhaps spoilt, stored, and then
    // checked for the two ways of stopping the core. The stop happens inside the write, so the
    // layer's next status read already sees it.
    void writeICERegister(uint32_t number, uint32_t value) override
    {
        // Logged before the value can be spoilt below, so writes holds what the layer sent and ice
        // what the core kept.
        writes.push_back({number, value});
        // The pattern counter advances only while brokenReadBack is nonzero. With 2, the first
        // write to this register is kept as sent and the second is stored with bit 0 flipped.
        if (number == Watchpoint0 && brokenReadBack && ++pattern == brokenReadBack)
            value ^= 1;
        // Debug Status is worked out from the core's state on a read, so a write to it is logged
        // but not kept.
        if (number != DebugStatus)
            ice[number] = value;
        if (number == DebugControl && (value & DBGRQ) && stopsOnDBGRQ)
            enterDebug();
        // Only unit 0 stops the core, and its address is not compared: enabling it counts as a
        // hit. The counter is tested last, so it goes down only for enabling writes while
        // stopsOnFetch is on.
        if (number == Watchpoint0 + ControlValue && (value & UnitEnable) && stopsOnFetch && missedFetchStops-- <= 0)
            enterDebug();
    }
    // Counts the read before answering, so that a test can prove a call made no traffic. Status
    // has bit 0 for debug state and bit 4 for Thumb; a register that was never written reads as 0.
    uint32_t readICERegister(uint32_t number) override
    {
        ++reads;
        if (number == DebugStatus)
            return (debugState ? 1 : 0) | (thumb ? 0x10 : 0);
        return ice[number];
    }
    void resetTAP() override { pins.push_back("tap reset"); }
    void loadInstruction(uint32_t) override {}
    void selectScanChain(uint32_t) override {}
    // Copies the core's 37 registers into the layer's register file, whichever set is asked for;
    // the set number is only logged for the tests to compare.
    void saveCoreState(int set) override
    {
        savedAs.push_back(set);
        for (int n = 0; n < 37; ++n)
            registerFile().setRegisterValue(n, core[n]);
    }
    void restoreCoreState(int set) override
    {
        restoredAs.push_back(set);
        for (int n = 0; n < 37; ++n)
            core[n] = registerFile().registerValue(n);
        // Restoring the registers also restarts the core. With stopsOnRestart the core is back in
        // debug state at once, as if it had reached its breakpoint without any time passing.
        debugState = stopsOnRestart;
    }
    // The transfers below end in move or fetch with a length in bytes, so half-word counts are
    // doubled and word counts multiplied by 4. The name passed along records which path the layer
    // chose.
    bool storeBytes(uint32_t a, uint32_t n, const uint8_t *d) override { return move("storeBytes", a, n, d); }
    bool loadBytes(uint32_t a, uint32_t n, uint8_t *d) override { return fetch("loadBytes", a, n, d); }
    bool storeMemory(uint32_t a, uint32_t n, const uint8_t *d) override { return move("storeMemory", a, n, d); }
    bool loadMemory(uint32_t a, uint32_t n, uint8_t *d) override { return fetch("loadMemory", a, n, d); }
    bool storeHalfWords(uint32_t a, uint32_t n, const uint16_t *d) override
    {
        return move("storeHalfWords", a, 2 * n, reinterpret_cast<const uint8_t *>(d));
    }
    bool loadHalfWords(uint32_t a, uint32_t n, uint16_t *d) override
    {
        return fetch("loadHalfWords", a, 2 * n, reinterpret_cast<uint8_t *>(d));
    }
    bool storeWords(uint32_t a, uint32_t n, const uint32_t *d) override
    {
        return move("storeWords", a, 4 * n, reinterpret_cast<const uint8_t *>(d));
    }
    bool loadWords(uint32_t a, uint32_t n, uint32_t *d) override
    {
        return fetch("loadWords", a, 4 * n, reinterpret_cast<uint8_t *>(d));
    }
    // The host's messages, one entry per write; the target's words wait in `replies`.
    void commWriteWords(uint32_t count, const uint32_t *words, uint32_t, bool withoutHandshake) override
    {
        sent.emplace_back(words, words + count);
        unshaken.push_back(withoutHandshake);
    }
    bool commWordPending() override { return !replies.empty(); }
    void commReadWordsRaw(uint32_t count, uint32_t *words, uint32_t) override
    {
        // The word just taken is erased in the loop's step, so the next round's check sees only
        // what is left. Asking for two words with one reply waiting fills words[0] and then
        // throws, without waiting for the time-out.
        for (uint32_t i = 0; i < count; ++i, replies.erase(replies.begin())) {
            if (replies.empty())
                throw HException("Read from ARM debug comm port timed out");
            words[i] = replies.front();
        }
    }
    uint32_t readETMRegisterRaw(uint32_t) override { return 0; }
    void writeETMRegisterRaw(uint32_t, uint32_t) override {}
    uint32_t readRegister(int) override { return 0; }
    void writeRegister(int, uint32_t) override {}
    void readData(int, uint32_t *) override {}

    // Only raises the core's flag. The layer learns of it when it next reads Debug Status, so
    // isHalted() does not change here.
    void enterDebug() { debugState = true; }
    // The writes to one unit's registers since the log was cleared, as (register offset, value).
    std::vector<std::pair<uint32_t, uint32_t>> unitWrites(int unit) const
    {
        // Offsets follow the order of UnitValues: 0 address value, 1 address mask, 2 data value, 3
        // data mask, 4 control value, 5 control mask. A write to register 12 therefore shows up as
        // offset 4 of unit 0, whose first register is 8.
        std::vector<std::pair<uint32_t, uint32_t>> out;
        const uint32_t base = unit ? Watchpoint1 : Watchpoint0;
        for (const auto &[number, value] : writes)
            if (number >= base && number < base + UnitValueCount)
                out.push_back({number - base, value});
        return out;
    }

    std::map<uint32_t, uint32_t> ice;
    std::vector<std::pair<uint32_t, uint32_t>> writes;
    int reads = 0;
    std::vector<std::string> pins, transfers;
    std::vector<int> savedAs, restoredAs;
    // What the core itself holds, apart from the layer's register file; the two meet only in
    // saveCoreState and restoreCoreState. Index 15 is the PC and 16 the CPSR.
    std::array<uint32_t, 37> core{};
    std::vector<std::vector<uint32_t>> sent;
    std::vector<bool> unshaken;
    std::vector<uint32_t> replies;
    bool corruptStores = false;
    // Addresses index this array directly, so a test whose transfers reach the transport has to
    // keep them below 0x100. Higher addresses appear only where a handler answers instead.
    std::array<uint8_t, 256> memory{};
    bool debugState = false, thumb = false, stopsOnDBGRQ = true, stopsOnRestart = false;
    // Whether enabling unit 0 stops the core, after how many enabling writes that it misses.
    bool stopsOnFetch = true;
    int missedFetchStops = 0;
    // brokenReadBack counts from 1, and 0 means that every pattern echoes.
    int brokenReadBack = 0, pattern = 0;
    // Whether the core runs at the time of a transfer.
    std::vector<bool> runningAtTransfer;

private:
    bool move(const char *what, uint32_t a, uint32_t n, const uint8_t *d)
    {
        transfers.push_back(what);
        runningAtTransfer.push_back(!isHalted());
        std::copy(d, d + n, memory.begin() + a);
        // One flipped bit in the first byte is enough to make a later comparison with the stored
        // data fail.
        if (corruptStores)
            memory[a] ^= 1;
        return true;
    }
    bool fetch(const char *what, uint32_t a, uint32_t n, uint8_t *d)
    {
        transfers.push_back(what);
        runningAtTransfer.push_back(!isHalted());
        std::copy(memory.begin() + a, memory.begin() + a + n, d);
        return true;
    }
};

using Writes = std::vector<std::pair<uint32_t, uint32_t>>;
using UnitValues = ARMDIDebugInterface::UnitValues;

// Binds an ICETransport to a target and gives the tests a plain pointer to it. Ownership goes to
// connectWith, and each connect replaces the pointer, so a test must not keep an old one across a
// second connect.
class ARMDILayer : public BoundTargetFixture
{
protected:
    // The short stop time-out keeps the tests whose core never stops from waiting long for their
    // error.
    void SetUp() override
    {
        BoundTargetFixture::SetUp();
        set("arm_target_processor_stop_timeout", "20");
    }
    // Connects over a new layer for the kind, with the stop method chosen.
    void connect(const char *kind = "ARM7TDI", bool dbgrq = false)
    {
        if (target.isConnected())
            target.disconnect();
        set("arm_target_debug_interface_type", kind);
        set("arm_target_stop_cpu_using_dbgrq", dbgrq ? "Yes" : "No");
        // The project is handed over again after the settings have changed, so that the new layer
        // is connected under them.
        target.setProject(project, debug);
        layer = connectWith(std::make_unique<ICETransport>(&target));
        // Connecting writes test patterns and Debug Control. Dropping them here lets a test expect
        // an empty log until it acts itself.
        layer->writes.clear();
    }
    ARMRegisters &file() { return *target.armRegisters(); }
    // Stops the running core through DBGRQ with the registers the core holds.
    void haltWith(uint32_t pc, uint32_t cpsr)
    {
        // The core's registers have to be in place before the poll, because the halt copies them
        // into the register file.
        layer->core[15] = pc;
        layer->core[16] = cpsr;
        // Debug state is raised directly, without a DBGRQ write, so it looks to the layer like a
        // stop that came from the core. The poll then finds it and does the halt entry.
        layer->enterDebug();
        bool stopped = false;
        layer->pollStopped(stopped);
        ASSERT_TRUE(stopped && layer->isHalted());
        // Removes the writes of the halt entry itself, such as the one that sets INTDIS. The read
        // counter is not reset, which is why tests compare it with an earlier copy.
        layer->writes.clear();
    }

    ICETransport *layer = nullptr;
};

} // namespace

TEST_F(ARMDILayer, ConnectChecksTheWatchpointRegistersEchoTheTestPatterns)
{
    connect();
    EXPECT_EQ(layer->identification(), "Device ID: 0x3F0F0F0F");
    EXPECT_EQ(layer->ice[ARMDIDebugInterface::DebugControl], 0u);

    // The first pattern echoes, the second write to register 8 does not.
    auto broken = std::make_unique<ICETransport>(&target);
    broken->brokenReadBack = 2;
    // postConnect is called directly on a transport that was never bound to the target, so the
    // failure leaves the connected layer alone.
    EXPECT_EQ(thrownMessage([&] { broken->postConnect(true, 0x3F0F0F0F); }), "Target not responding.");
    EXPECT_EQ(broken->writes.size(), 3u) << "Debug Control stays untouched";
}

TEST_F(ARMDILayer, AStopOfAHaltedCoreTouchesNothing)
{
    connect();
    haltWith(0x100, 0xD3);
    // Both counters matter: a stop of a halted core must not even ask for the status.
    const int reads = layer->reads;
    layer->stop();
    EXPECT_EQ(layer->reads, reads);
    EXPECT_TRUE(layer->writes.empty());
}

TEST_F(ARMDILayer, ADBGRQStopNamesTheInstructionAfterTheOneTheCoreFinished)
{
    // The expected PC is the core's 0x1000 plus the length of one instruction. CPSR 0xF3 has the
    // Thumb bit 0x20 set, giving 0x1002; 0xD3 has it clear, giving 0x1004. For the Feroceon
    // nothing is added, although its CPSR says Thumb too.
    struct Case {
        const char *kind;
        uint32_t cpsr, expectedPC;
    } cases[] = {
        {"ARM7TDI", 0xF3, 0x1002},   // Thumb
        {"ARM9TDI", 0xD3, 0x1004},   // ARM
        {"Feroceon", 0xF3, 0x1000},  // the core reports the PC itself
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        connect(c.kind, true);
        layer->core[15] = 0x1000;
        layer->core[16] = c.cpsr;
        layer->stop();
        EXPECT_TRUE(layer->isHalted());
        EXPECT_EQ(file().registerValue(15), c.expectedPC);
        // The mask 6 picks DBGRQ (2) and INTDIS (4). A request left set would stop the core again
        // as soon as it was restarted.
        EXPECT_EQ(layer->ice[ARMDIDebugInterface::DebugControl] & 6, 4u) << "DBGRQ dropped, INTDIS set";
        target.disconnect();
    }

    connect("ARM7TDI", true);
    // The core now ignores the request, so the stop has to end by its time-out, and the layer must
    // not claim a halt that never happened.
    layer->stopsOnDBGRQ = false;
    EXPECT_EQ(thrownMessage([&] { layer->stop(); }), "Cannot stop target");
    EXPECT_FALSE(layer->isHalted());
}

TEST_F(ARMDILayer, AStopByBreakpointRetriesOnceAfterResettingTheInterface)
{
    connect();
    // The first enabling write finds 1 in the counter and is ignored, leaving 0; the enabling
    // write after the interface reset finds 0 and stops the core.
    layer->missedFetchStops = 1;
    layer->stop();
    EXPECT_TRUE(layer->isHalted());
    EXPECT_EQ(std::count(layer->pins.begin(), layer->pins.end(), "tap reset"), 1);
    // After the reset the unit is written in full; the stop leaves it switched off.
    const Writes all = layer->unitWrites(0);
    // Seven writes program the unit and an eighth switches it off. The control value goes to 0
    // first and gets 0x100 last, so the unit cannot match on half-written values. Address and data
    // masks of all ones make it match any fetch.
    const Writes second(all.end() - 8, all.end());
    EXPECT_EQ(second, (Writes{{4, 0}, {0, 0}, {1, 0xFFFFFFFF}, {2, 0}, {3, 0xFFFFFFFF}, {5, 0xF7}, {4, 0x100}, {4, 0}}));
    // The request has to be off as well as the register; otherwise the next run would program the
    // unit again and stop at its first fetch.
    EXPECT_EQ(layer->requestedUnit(0)[ARMDIDebugInterface::ControlValue], 0u);

    target.disconnect();
    connect();
    layer->stopsOnFetch = false;
    EXPECT_EQ(thrownMessage([&] { layer->stop(); }), "Cannot stop target");
}

TEST_F(ARMDILayer, ResetsHaltTheCoreOrSaySoWithinTheirBound)
{
    connect();
    // The core comes out of reset running and is stopped by unit 0, as no DBGRQ method was chosen.
    // The pin log also fixes the order: the TAP is reset only after the reset line is released.
    layer->haltAfterReset(0);
    EXPECT_TRUE(layer->isHalted());
    EXPECT_EQ(layer->pins, (std::vector<std::string>{"srst asserted", "srst released", "tap reset"}));
    EXPECT_FALSE(layer->programmedUnit(0)[ARMDIDebugInterface::ControlValue] & 0x100);

    // The fetch from address 0 is set before the reset; the core never stops.
    target.disconnect();
    connect();
    layer->stopsOnFetch = false;
    EXPECT_EQ(thrownMessage([&] { layer->resetAndStopAtZero(0); }), "Cannot halt target after reset");
    // Even before a reset the unit is switched off first and then given its values.
    EXPECT_EQ(layer->unitWrites(0).front(), (std::pair<uint32_t, uint32_t>{4, 0}));
    // In the final values the address is 0 but its mask is all ones, so the address no longer
    // matters: the unit waits for any fetch, not for the one from 0.
    EXPECT_EQ(layer->programmedUnit(0), (UnitValues{0, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0x100, 0xF7}))
        << "the reset asked for any fetch after the fetch from 0";
}

TEST_F(ARMDILayer, VectorCatchAndTheStopReasonOfARM9Cores)
{
    connect("ARM9TDI");
    layer->setVectorCatch(0x5F);
    EXPECT_EQ(layer->ice[ARMDIDebugInterface::VectorCatchControl], 0x5Fu);
    // The vectors lie 4 bytes apart and have one catch bit each: 0x18 / 4 is 6, and bit 6 is 0x40,
    // which the mask 0x5F includes.
    haltWith(0x18, 0xD3);
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
    EXPECT_EQ(layer->vectorCatchReason(), 0x40u);
    // 0x20 is the first address past the eight vectors, so the same halt no longer counts as a
    // vector catch.
    file().setRegisterValue(15, 0x20);
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::BreakpointOrRequest);
    EXPECT_EQ(layer->vectorCatchReason(), 0u);

    target.disconnect();
    connect("ARM7TDI");
    EXPECT_FALSE(layer->hasVectorCatch());
    // On a core without vector catch the call is accepted and does nothing, so a caller need not
    // ask hasVectorCatch first.
    layer->setVectorCatch(0xFF);
    EXPECT_TRUE(layer->writes.empty());
}

TEST_F(ARMDILayer, InterruptsFollowTheStepSettingAtOnceOnlyWhileRunning)
{
    connect();
    // Debug Control 4 is INTDIS alone. The core runs here, so the change is written at once and
    // not kept for the next halt.
    layer->setStepInterruptsEnabled(false);
    EXPECT_EQ(layer->ice[ARMDIDebugInterface::DebugControl], 4u);
    layer->setStepInterruptsEnabled(true);
    EXPECT_EQ(layer->ice[ARMDIDebugInterface::DebugControl], 0u);

    haltWith(0x100, 0xD3);
    // INTDIS is set at the entry even though stepping with interrupts is allowed, so this bit does
    // not show the setting while the core is halted.
    EXPECT_EQ(layer->ice[ARMDIDebugInterface::DebugControl], 4u) << "set at the entry";
    // Changed while halted, the setting is only remembered; run() acts on it. With interrupts
    // enabled the exit would have to clear INTDIS, with them disabled the 4 stays.
    layer->setStepInterruptsEnabled(false);
    EXPECT_TRUE(layer->writes.empty());
    layer->run();
    EXPECT_EQ(layer->ice[ARMDIDebugInterface::DebugControl], 4u) << "left alone at the exit";
    EXPECT_FALSE(layer->isHalted());
}

TEST_F(ARMDILayer, WordTransfersStopARunningCoreButBlockTransfersDoNot)
{
    connect();
    uint8_t bytes[4] = {};
    ASSERT_TRUE(layer->readByteBlock(0x10, 4, bytes));
    // This path needs the core halted, so the layer stops it, transfers and restarts it. The one
    // restore counted below belongs to this bracket; the block read before it caused none.
    ASSERT_TRUE(layer->readBytes(0x10, 4, bytes));
    EXPECT_EQ(layer->transfers, (std::vector<std::string>{"loadMemory", "loadBytes"}));
    EXPECT_EQ(layer->runningAtTransfer, (std::vector<bool>{true, false}));
    EXPECT_FALSE(layer->isHalted()) << "the core runs again after the bracket";
    EXPECT_EQ(layer->restoredAs.size(), 1u);

    // The bytes 78 56 34 12 at rising addresses make the word 0x12345678, least significant byte
    // first.
    layer->memory[0x20] = 0x78;
    layer->memory[0x21] = 0x56;
    layer->memory[0x22] = 0x34;
    layer->memory[0x23] = 0x12;
    EXPECT_EQ(layer->peekWord(0x20), 0x12345678u);
}

TEST_F(ARMDILayer, ScriptCallsReachTheEmbeddedICERegistersByDesignator)
{
    connect();
    // The list is emptied first so that it holds only what this one call registers. The name is
    // the second space-separated field of an entry.
    host.registered.clear();
    layer->registerScriptFunctions(nullptr, nullptr);
    QStringList names;
    for (const QString &entry : host.registered)
        names << entry.section(' ', 1, 1);
    EXPECT_EQ(names.mid(0, 8), (QStringList{"stopAndReset", "resetAndStop", "resetAndStopAtZero",
                                            "setICEBreakerBreakpoint", "getICEBreakerRegister",
                                            "setICEBreakerRegister", "setDBGRQ", "setNSRST"}));
    // Call 51 writes a register and returns the value written; call 52 reads it back. Both take
    // the designator as their first argument.
    EXPECT_EQ(callScript(*layer, 51, {"0x8", "0xABCD"}), 0xABCDu);
    EXPECT_EQ(layer->ice[8], 0xABCDu);
    EXPECT_EQ(callScript(*layer, 52, {"0x8"}), 0xABCDu);
    layer->writes.clear();
    const int reads = layer->reads;
    // The designator ends in the same 8 as the register above, but its upper digits select another
    // page. The answer is 0, and the unchanged read count shows that it did not come from register
    // 8.
    EXPECT_EQ(callScript(*layer, 52, {"0x9990008"}), 0u) << "another page gives nothing back";
    EXPECT_EQ(layer->reads, reads);
    callScript(*layer, 60, {"1"});
    EXPECT_EQ(layer->ice[ARMDIDebugInterface::DebugControl] & 2, 2u);
    // The first argument is the unit, and the other six are its values in UnitValues order.
    callScript(*layer, 50, {"1", "0x400", "0", "0", "0xFFFFFFFF", "0x100", "0xF7"});
    EXPECT_EQ(layer->programmedUnit(1), (UnitValues{0x400, 0, 0, 0xFFFFFFFF, 0x100, 0xF7}));
    callScript(*layer, 66, {"has_etm", "true"});
    EXPECT_TRUE(layer->etmTraceEnabled());
}

TEST_F(ARMDILayer, TheRegisterViewNamesBothWatchpointUnits)
{
    connect();
    const DebuggerRegisterList *view = layer->registerViewByName("Debug");
    // The positions checked fit two runs of six entries, one for each unit, ending at 14: the
    // control value of unit 0 is at 3 + 4 = 7 and the control mask of unit 1 at 9 + 5 = 14.
    ASSERT_EQ(view->size(), 15u);
    EXPECT_STREQ(view->at(1)->name, "Debug Status");
    EXPECT_STREQ(view->at(7)->name, "Watchpoint 0 Control Value");
    EXPECT_STREQ(view->at(14)->name, "Watchpoint 1 Control Mask");
    EXPECT_EQ(view->at(1)->access, int(DebuggerRegister::ReadOnly));
}

// ---- The watchpoint units ----

TEST_F(ARMDILayer, ARunningCoreGetsOnlyTheChangedRegistersOfAUnit)
{
    connect();
    // Enabling unit 0 would otherwise stop the core, and a halted core gets its units only when it
    // next runs. These tests need it to keep running so that the writes appear at once.
    layer->stopsOnFetch = false;
    const UnitValues first{0x1000, 3, 0, 0xFFFFFFFF, 0x100, 0xF7};
    ASSERT_TRUE(layer->setWatchpointUnit(0, first));
    EXPECT_EQ(layer->unitWrites(0).size(), 7u) << "the first programming is complete";

    // Each case starts from the values the one before it left, so their order matters. Changing
    // anything but the control value is enclosed by switching the unit off and on again, while a
    // new control value alone takes one write.
    struct Case {
        const char *what;
        UnitValues values;
        Writes expected;
    } cases[] = {
        {"the same again", first, {}},
        {"only the control mask", {0x1000, 3, 0, 0xFFFFFFFF, 0x100, 0xFFFFFFF7}, {{4, 0}, {5, 0xFFFFFFF7}, {4, 0x100}}},
        {"an address under an all-ones mask", {0x2000, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0x100, 0xFFFFFFF7},
         {{4, 0}, {1, 0xFFFFFFFF}, {4, 0x100}}},
        {"the data value", {0x2000, 0xFFFFFFFF, 0x55, 0xFF, 0x100, 0xFFFFFFF7}, {{4, 0}, {2, 0x55}, {3, 0xFF}, {4, 0x100}}},
        {"only the control value", {0x2000, 0xFFFFFFFF, 0x55, 0xFF, 0x108, 0xFFFFFFF7}, {{4, 0x108}}},
        {"switched off", {0x2000, 0xFFFFFFFF, 0x55, 0xFF, 0, 0xFFFFFFF7}, {{4, 0}}},
        {"off again", {0x2000, 0xFFFFFFFF, 0x55, 0xFF, 0, 0xFFFFFFF7}, {}},
    };
    // In the third case the address changes from 0x1000 to 0x2000, yet only the mask is written:
    // under a mask of all ones no address bit is compared, so the stale 0x1000 has no effect.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        layer->writes.clear();
        ASSERT_TRUE(layer->setWatchpointUnit(0, c.values));
        EXPECT_EQ(layer->unitWrites(0), c.expected);
    }
    // Units are numbered 0 and 1; another number is refused by the return value, not by an
    // exception.
    EXPECT_FALSE(layer->setWatchpointUnit(2, first));
    EXPECT_FALSE(layer->clearWatchpointUnit(2));
}

TEST_F(ARMDILayer, DisablingWritesOnlyTheControlOfAnEnabledUnit)
{
    connect();
    layer->stopsOnFetch = false;
    // The unit was never enabled, so there is nothing to switch off and no write is made.
    layer->disableWatchpointUnit(1);
    EXPECT_TRUE(layer->unitWrites(1).empty());
    layer->setWatchpointUnit(1, {0x40, 0, 0, 0xFFFFFFFF, 0x100, 0xF7});
    layer->writes.clear();
    ASSERT_TRUE(layer->clearWatchpointUnit(1));
    EXPECT_EQ(layer->unitWrites(1), (Writes{{4, 0}}));
    // Clearing changes only the control part of the request; the address asked for earlier stays
    // in it.
    EXPECT_EQ(layer->requestedUnit(1)[ARMDIDebugInterface::AddressValue], 0x40u);
}

TEST_F(ARMDILayer, AHaltedCoreGetsItsUnitsJustBeforeItRuns)
{
    connect();
    haltWith(0x100, 0xD3);
    // With the core halted this only records the request; the registers follow in run(). Unit 1 is
    // used because enabling unit 0 would make the transport's core stop again.
    layer->setWatchpointUnit(1, {0x40, 0, 0, 0xFFFFFFFF, 0x100, 0xF7});
    EXPECT_TRUE(layer->unitWrites(1).empty());
    layer->run();
    EXPECT_EQ(layer->programmedUnit(1), (UnitValues{0x40, 0, 0, 0xFFFFFFFF, 0x100, 0xF7}));
}

TEST_F(ARMDILayer, ARM7DICoresGetTheControlPairReencoded)
{
    connect("ARM7DI");
    layer->stopsOnFetch = false;
    layer->setWatchpointUnit(0, ARMDIDebugInterface::anyFetch);
    // The positions rely on the full programming of a unit new to the layer: control off, address
    // value and mask, data value and mask, then the control mask at index 5 and the control value
    // at index 6.
    const Writes writes = layer->unitWrites(0);
    // The ARM7DI control pair is laid out one bit lower here: the enable bit 0x100 becomes 0x80,
    // and the compared bit 3, clear in the mask 0xF7, becomes bit 2, clear in 0xFB.
    EXPECT_EQ(writes[5], (std::pair<uint32_t, uint32_t>{5, 0xFFFFFFFB}));
    EXPECT_EQ(writes[6], (std::pair<uint32_t, uint32_t>{4, 0x80}));
    // The layer reports what was programmed in the common layout, not the ARM7DI one, so callers
    // can compare it with their request on every kind of core.
    EXPECT_EQ(layer->programmedUnit(0), ARMDIDebugInterface::anyFetch);
}

TEST_F(ARMDILayer, HardwareBreakpointRequestsAndTheirRefusals)
{
    connect();
    // The first request has no execute, read or write flag. Length 3 is not a power of two, so no
    // mask of low address bits can describe it. 0x1004 is not a multiple of its length 8.
    struct Refusal {
        uint32_t address, length, flags;
        const char *text;
    } refusals[] = {
        {0x1000, 4, 0x2, "Breakpoint must be execute, data read or data write"},
        {0x1000, 3, 0x8, "Invalid ranged hardware breakpoint length"},
        {0x1004, 8, 0x10, "Invalid ranged hardware breakpoint address"},
    };
    for (const Refusal &r : refusals) {
        try {
            // The result is deleted in case a request is wrongly accepted, so that its unit does
            // not stay claimed and spoil the count below.
            delete layer->setHardwareBreakpoint(r.address, r.length, 0, 0, 0, r.flags);
            ADD_FAILURE() << r.text;
        } catch (const DebuggerBreakpointFailure &e) {
            EXPECT_EQ(e.message, r.text);
        }
    }
    EXPECT_EQ(layer->unitsTaken(), 0u);

    // The address mask is the length less one: 4 gives 3, 2 gives 1, 1 gives 0, and length 0 gives
    // all ones, any address. Flag 0x8 is a read and 0x10 a write, told apart by control bit 0;
    // with both, 0x18, that bit is masked out (0xFFFFFFF7 instead of 0xFFFFFFF6).
    struct Made {
        uint32_t address, length, value, mask, flags;
        uint32_t addressMask, dataValue, dataMask, control, controlMask;
    } made[] = {
        {0x1004, 4, 0, 0, 0x18, 3, 0, 0, 0x108, 0xFFFFFFF7},
        {0x1001, 1, 0x5A, 0, 0x8, 0, 0x005A0000, 0xFF00FFFF, 0x108, 0xFFFFFFF6},
        {0x1002, 2, 0x1234, 0, 0x10, 1, 0x12340000, 0x0000FFFF, 0x109, 0xFFFFFFF6},
        {0, 0, 0xE1200070, 0, 0x4, 0xFFFFFFFF, 0xE1200070, 0, 0x100, 0xFFFFFFF7},
        {0x2000, 4, 0, 0xFFFFFFFF, 0x24, 3, 0, 0xFFFFFFFF, 0x100, 0xFFFFFFF7},
        {0x2000, 4, 0, 0xFFFFFFFF, 0x4 | 0x100, 1, 0, 0xFFFFFFFF, 0x140, 0xFFFFFFB7},
    };
    for (const Made &m : made) {
        SCOPED_TRACE(m.address);
        // The pointer is local to the round, so the unit is given back before the next request.
        // Six breakpoints kept alive together would need more than the two units.
        std::unique_ptr<ARMRangedBreakpoint> b(layer->setHardwareBreakpoint(m.address, m.length, m.value, m.mask, 0, m.flags));
        auto *unit = dynamic_cast<ARMDIHardwareBreakpoint *>(b.get());
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->addressMask, m.addressMask);
        EXPECT_EQ(unit->value, m.dataValue);
        EXPECT_EQ(unit->mask, m.dataMask);
        EXPECT_EQ(unit->controlValue, m.control);
        EXPECT_EQ(unit->controlMask, m.controlMask);
    }
    EXPECT_EQ(layer->unitsTaken(), 0u) << "each breakpoint gave its unit back";
}

TEST_F(ARMDILayer, BreakpointsClaimTheTwoUnitsUntilTheyGo)
{
    connect();
    layer->stopsOnFetch = false;
    std::unique_ptr<ARMRangedBreakpoint> first(layer->setHardwareBreakpoint(0x100, 4, 0, 0xFFFFFFFF, 0, 0x24));
    std::unique_ptr<ARMRangedBreakpoint> second(layer->setHardwareBreakpoint(0x200, 4, 0, 0xFFFFFFFF, 0, 0x24));
    // unitsTaken is a bit mask, not a count: bit 0 and bit 1 together give 3.
    EXPECT_EQ(layer->unitsTaken(), 3u);
    EXPECT_EQ(dynamic_cast<ARMDIHardwareBreakpoint &>(*second).unit, 1);
    EXPECT_THROW(delete layer->setHardwareBreakpoint(0x300, 4, 0, 0, 0, 0x4), DebuggerBreakpointFailure);
    EXPECT_THROW(delete layer->setHardwareBreakpoint(0x300, 4, 0, 0, 0, 0x84), DebuggerBreakpointFailure);
    // The request covers 0x100 to 0x103, since its address mask 3 ignores the low two bits; 0x104
    // is the next word.
    EXPECT_TRUE(first->matches(0x102)) << "ARM word";
    EXPECT_FALSE(first->matches(0x104));

    // Creating a breakpoint only claims a unit. The registers are written on insertion and
    // switched off on removal, and the claim lasts beyond both.
    second->insertIntoTarget();
    EXPECT_EQ(layer->programmedUnit(1), (UnitValues{0x200, 3, 0, 0xFFFFFFFF, 0x100, 0xFFFFFFF7}));
    second->removeFromTarget();
    EXPECT_EQ(layer->programmedUnit(1)[ARMDIDebugInterface::ControlValue], 0u);

    // This gives back the claims although first and second still exist, so the next request gets
    // unit 0 again.
    layer->clearHardwareBreakpoints();
    std::unique_ptr<ARMRangedBreakpoint> third(layer->setHardwareBreakpoint(0x300, 2, 0, 0xFFFFFFFF, 0, 0x4));
    EXPECT_EQ(dynamic_cast<ARMDIHardwareBreakpoint &>(*third).unit, 0);
}

TEST_F(ARMDILayer, ARunToAnAddressBorrowsBothUnitsAndPutsTheRequestsBack)
{
    connect();
    haltWith(0x100, 0xF3);
    const UnitValues wanted{0x400, 0, 0, 0xFFFFFFFF, 0x100, 0xF7};
    layer->setWatchpointUnit(1, wanted);
    // Makes the restart end in debug state at once, so the run reaches its address without
    // waiting.
    layer->stopsOnRestart = true;
    EXPECT_TRUE(layer->runToAddress(0x103, 100));
    // The odd address 0x103 becomes 0x102 with mask 1: one Thumb halfword, as the CPSR 0xF3 has
    // the Thumb bit set.
    EXPECT_EQ(layer->programmedUnit(0), (UnitValues{0x102, 1, 0, 0xFFFFFFFF, 0x100, 0xF7}));
    // The application's own watchpoint is off during the run, so a stop can only mean the address
    // was reached. Its request survives, as checked below, and returns at the next ordinary run.
    EXPECT_EQ(layer->programmedUnit(1)[ARMDIDebugInterface::ControlValue], 0u);
    EXPECT_EQ(layer->restoredAs, (std::vector<int>{2}));
    EXPECT_EQ(layer->requestedUnit(1), wanted);

    layer->stopsOnRestart = false;
    // Nothing stops the core now, so the 5 ms pass and the result is false.
    EXPECT_FALSE(layer->runToAddress(0x200, 5));
    EXPECT_EQ(layer->savedAs.back(), 2) << "the state is read after a time-out too";
    EXPECT_EQ(layer->requestedUnit(1), wanted);
    EXPECT_TRUE(layer->isHalted()) << "the halted flag stays as it was";
}

// ---- The debug handler ----

namespace {

using Messages = std::vector<std::vector<uint32_t>>;
constexpr uint32_t handlerID = ARMDIDebugInterface::handlerIdentification;

// Plays the handler's side of the channel by script: a test puts the answers into replies, in the
// order the layer will read them, before the call that needs them, and then compares sent with the
// expected commands. A missing answer appears as a time-out, a surplus one as a word left in
// replies.
class ARMDIHandler : public ARMDILayer
{
protected:
    // Connected to a halted core, as the target knows it after a stop.
    void connectHalted()
    {
        connect();
        target.session()->runState = 1;
    }
    // A resident handler serving the memory of a running core, or one loaded from a file.
    void connectWithHandler(const QByteArray &file = QByteArray(), const char *address = "")
    {
        set("arm_target_use_debug_handler", "Yes");
        set("arm_target_monitor_mode_memory", file.isNull() ? "Yes" : "No");
        set("arm_target_debug_handler_load_address", address);
        set("arm_target_debug_handler_file_path", file.isNull() ? QString() : writeFile("handler.bin", file));
        // The settings have to be complete before this, as connecting hands the project to the
        // target; debugBegin then prepares the handler from them. A null file stands for the
        // resident handler, so a loaded one needs a real byte array.
        connectHalted();
        layer->debugBegin();
    }
};

} // namespace

TEST_F(ARMDIHandler, RequestsTravelAsTheHandlersCommandWords)
{
    connect();
    EXPECT_EQ(layer->callFunction(0x100, 1, 2, 3, 4, 0x8000, 100, nullptr), 0u);
    EXPECT_TRUE(layer->sent.empty()) << "no handler, no traffic";

    connectWithHandler();
    // The target reports the core stopped, so the resident handler starts at once.
    layer->replies = {handlerID};
    // The start succeeds only if the handler answers with its identification word, which is why
    // the reply is queued beforehand.
    layer->startDebugMonitor();
    ASSERT_EQ(layer->mode(), 1u);
    uint8_t none[1];
    ASSERT_TRUE(layer->readBytes(0x2000, 0, none));
    uint32_t words[1];
    // A read of no words still sends its command, with 0x2002 rounded down to 0x2000: the first
    // message below. The read of no bytes before it sends nothing.
    ASSERT_TRUE(layer->readWords(0x2002, 0, words));
    const uint8_t bytes[5] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(layer->writeBytes(0x2001, 5, bytes));
    const uint16_t halves[3] = {0x1111, 0x2222, 0x3333};
    ASSERT_TRUE(layer->writeHalfWords(0x3003, 3, halves));
    layer->replies = {0x00000078, 0xE1A0};
    uint32_t value = 0;
    ASSERT_TRUE(layer->readCoprocessorRegister(15, 0, 1, 0, 0, value));
    EXPECT_EQ(value, 0x78u);
    uint16_t half = 0;
    ASSERT_TRUE(layer->readHalfWords(0x4002, 1, &half));
    EXPECT_EQ(half, 0xE1A0);
    // A write goes out as two messages: the command alone, then address, count and data packed
    // into words from the low end. Five bytes thus take two words, 0x04030201 and 0x00000005, and
    // the half-word address 0x3003 is rounded down to 0x3002. 0xEE110F10 is the ARM instruction
    // MRC p15, 0, r0, c1, c0, 0.
    EXPECT_EQ(layer->sent, (Messages{{0, 0x2000, 0},
                                     {5}, {0x2001, 5, 0x04030201, 0x00000005},
                                     {4}, {0x3002, 3, 0x22221111, 0x00003333},
                                     {7, 0x100, 0xEE110F10},
                                     {1, 0x4002, 1}}));
    EXPECT_TRUE(layer->transfers.empty()) << "nothing went to the transport";

    // The handler's CRC stands for reading the range back.
    layer->sent.clear();
    layer->replies = {crc32(bytes, 5)};
    EXPECT_TRUE(layer->verifyBytes(0x2001, 5, bytes));
    EXPECT_EQ(layer->sent, (Messages{{6, 0x2001, 5, 0xFFFFFFFF, 0x04C11DB7}}));
    // A CRC over only four of the bytes stands for memory that differs, so the same request must
    // now report a mismatch.
    layer->replies = {crc32(bytes, 4)};
    EXPECT_FALSE(layer->verifyBytes(0x2001, 5, bytes));
}

TEST_F(ARMDIHandler, ALoadedHandlerStartsAtEachStopAndLeavesTheApplicationsWordWaiting)
{
    const QByteArray program(16, char(0x5A));
    connectWithHandler(program, "0x80");
    EXPECT_EQ(layer->mode(), 1u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(layer->memory.data()) + 0x80, 16), program);

    // The application has left a word for the host when the core stops.
    layer->replies = {0xA77, handlerID};
    // While waiting for the identification word the layer meets 0xA77 first. It belongs to the
    // application, so it has to be put aside rather than taken for a wrong answer.
    haltWith(0x1230, 0xD3);
    EXPECT_EQ(layer->core[15], 0x80u) << "the core runs the handler";
    // 0xD7 is Abort mode in ARM state with IRQ and FIQ disabled, which is why the application's
    // CPSR is found in that mode's SPSR.
    EXPECT_EQ(layer->core[16], 0xD7u);
    EXPECT_EQ(layer->core[30], 0xD3u) << "spsr_abt holds the application's CPSR";
    EXPECT_EQ(file().registerValue(15), 0x1230u) << "the application's registers are untouched";

    // The word comes over the channel, not out of the transport's memory, which shows that the
    // handler now serves reads.
    layer->replies = {0xCAFE};
    EXPECT_EQ(layer->peekWord(0x40), 0xCAFEu);
    layer->replies = {0};  // the handler's answer to its return
    // The layer sends the return command 8, takes the answer, waits until the core is back in
    // debug state and only then restores the application's registers.
    layer->run();
    EXPECT_EQ(layer->sent.back(), (std::vector<uint32_t>{8}));
    EXPECT_EQ(layer->core[15], 0x1230u) << "the application runs on from its own registers";
    uint32_t word = 0;
    // replies is empty by now, so the word can only come from the layer's own buffer, where it has
    // been since the stop.
    layer->commReadWords(1, &word, 100);
    EXPECT_EQ(word, 0xA77u);
}

TEST_F(ARMDIHandler, ALoadedHandlerThatDoesNotGiveTheCoreBackIsReported)
{
    connectWithHandler(QByteArray(16, char(0x5A)), "0x80");
    layer->replies = {0xA77, handlerID};
    haltWith(0x1230, 0xD3);

    // The handler answers its return, but the core never comes back to debug state.
    layer->stopsOnFetch = false;
    layer->replies = {0};
    EXPECT_EQ(thrownMessage([&] { layer->run(); }), "Debug handler has not returned");
    EXPECT_EQ(file().registerValue(15), 0x1230u) << "the application's registers are untouched";
}

TEST_F(ARMDIHandler, AWordTheApplicationLeftBeforeAStopStaysWhileTheResidentHandlerStarts)
{
    connectWithHandler();
    layer->replies = {handlerID};
    layer->startDebugMonitor();
    ASSERT_EQ(layer->mode(), 1u);

    // The poll finds the application's word on the channel, then the core in debug state.
    layer->replies = {0xA77, handlerID};
    // Bit 1 of the channel's control register says that the target has left a word, so the poll
    // reads the channel before it finds the core halted.
    layer->ice[ARMDIDebugInterface::DCCControl] = 2;
    layer->core[15] = 0x1230;
    layer->enterDebug();
    bool stopped = false;
    layer->pollStopped(stopped);
    EXPECT_TRUE(stopped && layer->isHalted());
    EXPECT_EQ(layer->mode(), 1u) << "the handler's identification word was its own answer";
    // Both words were consumed, but for different ends: the identification started the handler and
    // 0xA77 went to the buffer.
    EXPECT_TRUE(layer->replies.empty());
    EXPECT_TRUE(layer->commDataAvailable()) << "the application's word is still buffered";
    EXPECT_EQ(file().registerValue(15), 0x1230u);
}

TEST_F(ARMDIHandler, AHandlerThatDoesNotVerifyOrAnswerIsNotUsed)
{
    set("arm_target_debug_handler_file_path", writeFile("handler.bin", QByteArray(8, char(1))));
    set("arm_target_use_debug_handler", "Yes");
    set("arm_target_debug_handler_load_address", "0x80");
    connectHalted();
    // Set only after connecting, so that the first store it spoils is the handler image written by
    // debugBegin. The byte 0x01 at 0x80 then becomes 0x00 and the comparison fails.
    layer->corruptStores = true;
    EXPECT_EQ(thrownMessage([&] { layer->debugBegin(); }), "Debug handler verify failed");
    EXPECT_EQ(layer->mode(), 0u);

    set("arm_target_debug_handler_load_address", "");
    // Handing the project over again makes the changed settings count without a new connection;
    // the parts below do the same.
    target.setProject(project, debug);
    EXPECT_EQ(thrownMessage([&] { layer->debugBegin(); }), "No debug handler load address specified");
    set("arm_target_debug_handler_load_address", "0x80");
    set("arm_target_debug_handler_file_path", directory.filePath("missing.bin"));
    target.setProject(project, debug);
    EXPECT_EQ(thrownMessage([&] { layer->debugBegin(); }), "Cannot open file: " + directory.filePath("missing.bin").toStdString());

    // A resident handler without a load address starts at 12; silence means it is not there.
    set("arm_target_debug_handler_file_path", "");
    set("arm_target_debug_handler_load_address", "");
    target.setProject(project, debug);
    layer->debugBegin();
    file().setRegisterValue(15, 0x1230);
    // No reply is queued, so the wait for the identification word runs out. The core's own PC has
    // moved to the handler's entry by then, but the register file still has the application's
    // 0x1230.
    EXPECT_EQ(thrownMessage([&] { layer->startDebugMonitor(); }), "Debug handler has not started");
    EXPECT_EQ(layer->core[15], 12u);
    EXPECT_EQ(layer->mode(), 0u);
    EXPECT_EQ(file().registerValue(15), 0x1230u);
    layer->replies = {0x1234};
    // An answer that is not the identification word gives a message of its own, apart from the one
    // for silence.
    EXPECT_EQ(thrownMessage([&] { layer->startDebugMonitor(); }), "Debug handler has not started (invalid ID)");

    // Both settings mean that no handler is used, and both calls then return quietly instead of
    // throwing.
    for (const char *setting : {"Default", "No"}) {
        set("arm_target_use_debug_handler", setting);
        target.setProject(project, debug);
        layer->debugBegin();
        layer->startDebugMonitor();
        EXPECT_EQ(layer->mode(), 0u) << setting;
    }
}

TEST_F(ARMDIHandler, AMonitorStopsTheApplicationAtItsStopAddressAndResumesIt)
{
    set("arm_target_monitor_mode_debug", "Yes");
    connectWithHandler(QByteArray(), "0x40");
    layer->replies = {handlerID};
    layer->startDebugMonitor();
    ASSERT_EQ(layer->mode(), 2u);
    EXPECT_EQ(layer->ice[ARMDIDebugInterface::DebugControl] & 0x10, 0x10u) << "Monitor Mode Enable";
    EXPECT_EQ(layer->core[15], 0x40u);

    // The application stopped on a breakpoint: the save area says so in its word 28.
    std::vector<uint32_t> area(ARMDIDebugInterface::saveAreaWords, 0);
    // The save area is indexed like the register file: word 15 is the PC and 16 the CPSR. Word 28
    // gives the reason for the stop: 1 is reported as catch bit 3, value 8, and 2 as bit 4, value
    // 16.
    area[15] = 0x2000;
    area[16] = 0x10;
    area[28] = 1;
    // The first two words answer commands 10 and 11: the save area's address 0x100 and the
    // monitor's stop address 0x44. The identification word then announces that the monitor has the
    // application.
    layer->replies = {0x100, 0x44, handlerID};
    // This way of stopping reads the save area twice, so one copy would end in a time-out; the
    // empty replies at the end prove that both were used.
    for (int copy = 0; copy < 2; ++copy)
        layer->replies.insert(layer->replies.end(), area.begin(), area.end());
    layer->ice[ARMDIDebugInterface::DCCControl] = 2;
    layer->sent.clear();
    layer->stop();
    EXPECT_TRUE(layer->isHalted());
    EXPECT_EQ(file().registerValue(15), 0x2000u);
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
    EXPECT_EQ(layer->vectorCatchReason(), 8u);
    EXPECT_EQ(layer->programmedUnit(0)[ARMDIDebugInterface::AddressValue], 0x44u) << "the monitor's stop address";
    EXPECT_EQ((Messages(layer->sent.begin(), layer->sent.begin() + 3)), (Messages{{10}, {11}, {0, 0x100, 43}}));
    EXPECT_TRUE(layer->replies.empty());

    layer->sent.clear();
    file().setRegisterValue(15, 0x2004);
    layer->run();
    ASSERT_EQ(layer->sent.size(), 4u);
    EXPECT_EQ(layer->sent[0], (std::vector<uint32_t>{3}));
    // The second message holds the address, the count and the 43 words of the save area, 45 in
    // all, so the PC is at 2 + 15.
    EXPECT_EQ(layer->sent[1].size(), 45u);
    EXPECT_EQ(layer->sent[1][2 + 15], 0x2004u) << "the application's registers go back to the save area";
    EXPECT_EQ((Messages(layer->sent.begin() + 2, layer->sent.end())), (Messages{{12}, {8}}));
    EXPECT_FALSE(layer->isHalted());

    // Anything but the identification word at a stop is an error.
    layer->replies = {0x1234};
    EXPECT_EQ(thrownMessage([&] { layer->stop(); }), "unexpected response from debug monitor");
}

TEST_F(ARMDIHandler, AMonitorAnnouncesItsStopOnTheChannelServesCallsAndEndsWithTheApplicationRunning)
{
    set("arm_target_monitor_mode_debug", "Yes");
    connectWithHandler(QByteArray(), "0x40");
    layer->replies = {handlerID};
    layer->startDebugMonitor();
    ASSERT_EQ(layer->mode(), 2u);

    // A word the application sends while it runs is kept for the host's next read.
    layer->ice[ARMDIDebugInterface::DCCControl] = 2;
    layer->replies = {0xA77};
    bool stopped = false;
    // The poll finds a word that is not the identification word, so it belongs to the application:
    // the target keeps running and the word is buffered.
    layer->pollStopped(stopped);
    EXPECT_FALSE(stopped);
    EXPECT_FALSE(layer->isHalted());
    uint32_t word = 0;
    layer->commReadWords(1, &word, 100);
    EXPECT_EQ(word, 0xA77u);

    // The monitor parked the application after a data abort and says so with its identification word.
    std::vector<uint32_t> area(ARMDIDebugInterface::saveAreaWords, 0);
    area[15] = 0x2468;
    area[16] = 0x10;
    area[28] = 2;
    // Here the identification comes first, because it is what the poll reads; the answers to
    // commands 10 and 11 and a single copy of the save area follow.
    layer->replies = {handlerID, 0x100, 0x44};
    layer->replies.insert(layer->replies.end(), area.begin(), area.end());
    layer->sent.clear();
    layer->pollStopped(stopped);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(layer->isHalted());
    EXPECT_EQ(file().registerValue(15), 0x2468u);
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
    EXPECT_EQ(layer->vectorCatchReason(), 16u);
    EXPECT_EQ(layer->sent, (Messages{{10}, {11}, {0, 0x100, 43}}));
    EXPECT_TRUE(layer->replies.empty()) << "the save area is read once";

    layer->sent.clear();
    layer->replies = {0x11, 0x22};
    uint32_t second = 0;
    ASSERT_TRUE(layer->canCallFunction());
    // The command carries the four arguments, then 0x8000 and the function's address last. The
    // first reply is the return value, the second goes out through the pointer.
    EXPECT_EQ(layer->callFunction(0x300, 1, 2, 3, 4, 0x8000, 100, &second), 0x11u);
    EXPECT_EQ(second, 0x22u);
    EXPECT_EQ(layer->sent, (Messages{{9, 1, 2, 3, 4, 0x8000, 0x300}}));

    // Ending the monitor gives the application its registers back and lets it run.
    layer->sent.clear();
    layer->pins.clear();
    file().setRegisterValue(15, 0x246C);
    // The end sends the same four messages as a run: the registers go back to the save area, then
    // commands 12 and 8. The PC changed while halted, 0x246C, must therefore be in the second
    // message.
    layer->stopDebugMonitor();
    EXPECT_EQ(layer->mode(), 0u);
    EXPECT_FALSE(layer->isHalted());
    EXPECT_EQ(layer->ice[ARMDIDebugInterface::DebugControl] & 0x10, 0u) << "Monitor Mode Enable cleared";
    ASSERT_EQ(layer->sent.size(), 4u);
    EXPECT_EQ(layer->sent[0], (std::vector<uint32_t>{3}));
    EXPECT_EQ(layer->sent[1][2 + 15], 0x246Cu);
    EXPECT_EQ((Messages(layer->sent.begin() + 2, layer->sent.end())), (Messages{{12}, {8}}));
    EXPECT_EQ(layer->pins, (std::vector<std::string>{"idle", "idle"}));
    EXPECT_FALSE(layer->canCallFunction());
    // Without a monitor the call returns 0 instead of throwing, so callers have to ask
    // canCallFunction to tell this from a function that returned 0.
    EXPECT_EQ(layer->callFunction(0x300, 1, 2, 3, 4, 0x8000, 100, &second), 0u);
}
