// The Cortex-A/R architecture layer over an emulated core's debug APB, with no debug port in
// between: identification from the ROM table and its failures, the breakpoint, watchpoint and run
// control values it programs, vector catch, PC samples, ITM trace, the system-bus ranges, cache
// maintenance after an instruction write and the register view.
#include "ARMv7ARBreakpoint.h"
#include "BoundTargetFixture.h"
#include "BusARMv7ARLayer.h"
#include "EmulatedCortexAR.h"
#include "CoreSightIdentity.h"
#include "EmulatedCortexM.h"
#include "EmulatedFaults.h"

#include "debugger/breakpoints/DebuggerBreakpointFailure.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Core = EmulatedCortexAR;
// As a mask this asks for no data value compare. breakpoint() passes it by default; any other
// mask, such as the 0xFF tried below, is refused on this architecture.
constexpr uint32_t NoValue = 0xFFFFFFFF;

// The core's debug APB with an ITM beside its debug unit: the ITM's identification and registers.
class DebugBusWithITM : public EmulatedBus
{
public:
    static constexpr uint32_t itmBase = 0x80020000u;
    explicit DebugBusWithITM(EmulatedBus &core) : core(core)
    {
        // The identity has to be complete before the first read, as the layer finds the ITM from
        // these values while it identifies.
        identity.part = 0x913;
        identity.componentClass = CoreSightIdentity::CoreSightComponent;
        identity.devtype = 0x43;
    }
    bool busRead(uint32_t address, unsigned size, uint32_t &value) override
    {
        // One unsigned compare tests both ends of the 4 KB window: an address below itmBase wraps
        // to a huge offset, so 0x8001FFFC gives 0xFFFFFFFC and goes to the core.
        if (address - itmBase >= 0x1000)
            return core.busRead(address, size, value);
        // The identity answers the offsets it knows; the rest come from the map, where a register
        // nobody wrote reads as 0. The identity takes byte offsets, the map word indices.
        if (!identity.read(address - itmBase, value))
            value = registers[(address - itmBase) / 4];
        return true;
    }
    bool busWrite(uint32_t address, unsigned size, uint32_t value) override
    {
        if (address - itmBase >= 0x1000)
            return core.busWrite(address, size, value);
        // A write to an identification offset lands here too but does not show in a read, because
        // busRead() asks the identity first.
        registers[(address - itmBase) / 4] = value;
        return true;
    }
    // Keyed by word index within the window, not by address: offset 0xE80 is entry 928.
    std::map<uint32_t, uint32_t> registers;

private:
    // Not owned. The fixture declares its core before this bus, so the bus is destroyed first.
    EmulatedBus &core;
    CoreSightIdentity identity;
};

// Holds one emulated core and the layer bound to it. connect() covers the usual case; tests that
// need another bus, or identification to fail, build the layer by hand.
class ARMv7ARLayer : public BoundTargetFixture
{
protected:
    // coreType is what the project claims and model is what is emulated. They are independent, so
    // a test can run the Cortex-R4 rules over the cortex-a9 model.
    void connect(const char *coreType = "Cortex-A9", const char *model = "cortex-a9")
    {
        set("arm_core_type", coreType);
        // This destroys the core of an earlier connect(), on which the previous layer was built,
        // so a test that connects twice calls target.disconnect() in between.
        core = std::make_unique<Core>(Core::model(model));
        // The core spins at its reset vector.
        core->systemBus().busWrite(0, 4, 0xEAFFFFFE);
        host.core = core.get();
        // The core itself serves as the debug bus, while its systemBus() is the separate path to
        // memory.
        auto made = std::make_unique<BusARMv7ARLayer>(&target, *core, Core::romTableBase, core->systemBus());
        // Has to be set before connectWith() takes the layer over; the script functions that reset
        // the core work through it.
        made->resetLine = core.get();
        layer = connectWith(std::move(made));
    }
    uint32_t callScript(int id, const QStringList &arguments) { return BoundTargetFixture::callScript(*layer, id, arguments); }
    // The caller owns the result, and destroying it gives the pair back. A refusal comes out as
    // DebuggerBreakpointFailure.
    std::unique_ptr<ARMRangedBreakpoint> breakpoint(uint32_t address, uint32_t length, uint32_t flags,
                                                    uint32_t mask = NoValue)
    {
        return std::unique_ptr<ARMRangedBreakpoint>(layer->setHardwareBreakpoint(address, length, 0, mask, 0, flags));
    }
    uint32_t control(const std::unique_ptr<ARMRangedBreakpoint> &b)
    {
        // The cast to a reference throws on a breakpoint of another kind, which fails the test
        // instead of dereferencing null. The value exists before insertIntoTarget() is called.
        return dynamic_cast<ARMDebugPairBreakpoint &>(*b).controlValue;
    }

    std::unique_ptr<Core> core;
    std::unique_ptr<DebugBusWithITM> withITM;
    // Not owned here: connect() moves the layer into connectWith() and keeps this pointer for the
    // tests.
    BusARMv7ARLayer *layer = nullptr;
};

TEST_F(ARMv7ARLayer, IdentifiesTheCoreFromTheROMTableAndEnablesHaltingDebug)
{
    connect();
    ASSERT_TRUE(layer->coreIdentified());
    for (const char *line : {"Cortex-A9 r3p2", "WRPs 1 BRPs 5 CTX_CMPs 1", "ARMv7, Debug architecture - No Extended CP14 interface",
                             "DEVID_imp 0 nSUSHD_imp 0, PCSR_imp 0, SE_imp 1"})
        EXPECT_TRUE(host.messages.contains(line)) << line << "\n" << host.messages.join("\n").toStdString();
    EXPECT_EQ(layer->identification(), "Cortex-A9 r3p2");
    // The BRPs and WRPs fields printed above hold the number of pairs less one: 5 means 6
    // breakpoint pairs and 1 means 2 watchpoint pairs.
    EXPECT_EQ(layer->numBreakpointPairs, 6u);
    EXPECT_EQ(layer->numWatchpointPairs, 2u);
    // Comparing the whole list also proves that the key is written just once.
    EXPECT_EQ(layer->writesTo(Core::DBGLAR), std::vector<uint32_t>{0xC5ACCE55}) << "the software lock is opened";
    EXPECT_TRUE(layer->readDebugRegister(Core::DBGDSCR) & Core::HDBGen);
    EXPECT_TRUE(layer->secureDebugIsAvailable());
    EXPECT_FALSE(layer->targetConnectionLost());
    // The answer replaces the core's own value for this register, so the reads still succeed and
    // only the changed identity can report the loss.
    layer->answers[Core::DBGDIDR] = 0x15141033;
    EXPECT_TRUE(layer->targetConnectionLost()) << "another DBGDIDR is another core";

    layer->releaseDebug();
    EXPECT_FALSE(layer->readDebugRegister(Core::DBGDSCR) & Core::HDBGen);
}

// These layers are not bound through connectWith(); identify() is called directly so that its
// exception reaches the test.
TEST_F(ARMv7ARLayer, IdentificationFailuresNameTheirCause)
{
    // A debug unit whose DBGEN is low keeps halting debug off.
    core = std::make_unique<Core>(Core::model("cortex-a9"));
    set("arm_core_type", "Cortex-A9");
    auto dbgenLow = std::make_unique<BusARMv7ARLayer>(&target, *core, Core::romTableBase, core->systemBus());
    dbgenLow->noHaltingDebug = true;
    // EXPECT_THROW checks the type alone, so the inner handler checks the text first.
    EXPECT_THROW(
        try { dbgenLow->identify(true); } catch (const HException &e) {
            EXPECT_EQ(e.message, "Failed to set halt mode debug - is DBGEN enabled?");
            // Without the rethrow EXPECT_THROW would see no exception and fail.
            throw;
        },
        HException);

    // An M-profile system: the ROM table's core debug component is an SCS.
    EmulatedFaults faults;
    EmulatedCortexM cortexM(EmulatedCortexM::model("cortex-m3"), faults);
    // The M-profile core serves as both debug and system bus, and its own ROM table is the one
    // searched.
    BusARMv7ARLayer onCortexM(&target, cortexM, EmulatedCortexM::ROM_TABLE, cortexM);
    // A listed component base with nothing there.
    BusARMv7ARLayer nothing(&target, *core, Core::romTableBase, core->systemBus());
    // The same core and ROM table identify without trouble in the other tests; a base listed
    // beforehand is what makes the search fail here.
    nothing.componentBases().push_back(0x90000000);
    const std::pair<BusARMv7ARLayer *, std::string> cases[] = {
        {&onCortexM, "Detected core type doesn't agree with debug interface type project property"},
        {&nothing, "Cannot find debug component in ROM Table"}};
    for (const auto &[failing, text] : cases)
        EXPECT_EQ(thrownMessage([&] { failing->identify(true); }), text);
}

TEST_F(ARMv7ARLayer, ProgramsBreakpointAndWatchpointPairs)
{
    set("arm_has_hypervisor_mode", "No");
    connect();
    // Thumb: the halfword's byte-address select; it matches the halfword it was set on only.
    auto thumb = breakpoint(0x80000102, 2, ARMBreakpoint::Execute);
    // The value register holds a word address, so 0x80000102 becomes 0x80000100 and the halfword
    // is told by the control value alone.
    EXPECT_EQ(thumb->start, 0x80000100u);
    // Upper halfword: byte select 0b1100 at bit 5 gives 0x180, and the enable bit with both
    // privilege bits adds 7.
    EXPECT_EQ(control(thumb), 0x187u);
    EXPECT_EQ(thumb->startAddress(), 0x80000102u);
    EXPECT_TRUE(thumb->matches(0x80000102));
    EXPECT_FALSE(thumb->matches(0x80000100));
    thumb->insertIntoTarget();
    EXPECT_EQ(layer->readDebugRegister(Core::DBGBVR), 0x80000100u);
    EXPECT_EQ(layer->readDebugRegister(Core::DBGBCR), 0x187u);
    thumb->removeFromTarget();
    // Clearing the control register is what disables the pair.
    EXPECT_EQ(layer->readDebugRegister(Core::DBGBCR), 0u);

    auto arm = breakpoint(0x8000, 4, ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction);
    // An ARM instruction selects all four bytes: 0b1111 at bit 5 is 0x1E0, plus 7.
    EXPECT_EQ(control(arm), 0x1E7u);
    EXPECT_TRUE(arm->matches(0x8000));
    EXPECT_FALSE(arm->matches(0x8002));

    // Each control value is the byte select at bit 5, the access kind at bit 3 (1 read, 2 write, 3
    // both) and 7 to enable. Writing 2 bytes at 0x20000002 gives 0x180 + 0x10 + 7 = 0x197. The
    // 16-byte range selects all eight bytes, 0x1FE0, and puts log2 of its length, 4, at bit 24.
    const struct {
        uint32_t address, length, flags, control;
    } watchpoints[] = {
        {0x20000010, 16, ARMBreakpoint::DataWrite, 0x04001FF7},
        {0x20000003, 1, ARMBreakpoint::DataRead, 0x10F},
        {0x20000002, 2, ARMBreakpoint::DataWrite, 0x197},
        {0x20000004, 4, ARMBreakpoint::DataRead | ARMBreakpoint::DataWrite, 0x1FF},
    };
    for (const auto &w : watchpoints) {
        // The breakpoint goes out of scope on each turn and frees its pair; otherwise the third of
        // these four cases would find both watchpoint pairs taken.
        auto unit = breakpoint(w.address, w.length, w.flags);
        EXPECT_EQ(control(unit), w.control) << std::hex << w.address;
        EXPECT_EQ(unit->start, w.address & ~3u);
    }
    // A range has to be a power of two long and start on a multiple of its length: 0x20000008 is
    // no multiple of 16, and 3 and 6 are no powers of two. The last row has a valid range, so its
    // mask alone is refused.
    const struct {
        uint32_t address, length, mask;
        const char *text;
    } refused[] = {
        {0x20000008, 16, NoValue, "Invalid ranged hardware breakpoint address"},
        {0x20000000, 3, NoValue, "Invalid ranged hardware breakpoint length"},
        {0x20000000, 6, NoValue, "Invalid ranged hardware breakpoint length"},
        {0x20000000, 4, 0xFF, "Data valued breakpoints not supported"},
    };
    for (const auto &r : refused) {
        try {
            // The returned breakpoint is dropped; the next line runs only if nothing was thrown.
            breakpoint(r.address, r.length, ARMBreakpoint::DataWrite, r.mask);
            ADD_FAILURE() << r.text;
        } catch (const DebuggerBreakpointFailure &e) {
            EXPECT_EQ(e.message, r.text);
        }
    }
}

TEST_F(ARMv7ARLayer, PairsAreHeldWhileTheirBreakpointsExistAndHypervisorMatchingIsAsked)
{
    set("arm_has_hypervisor_mode", "Yes");
    connect();
    std::vector<std::unique_ptr<ARMRangedBreakpoint>> held;
    // Six is the number of breakpoint pairs identification finds on this core, so the loop takes
    // them all.
    for (uint32_t n = 0; n < 6; ++n)
        held.push_back(breakpoint(0x1000 + 4 * n, 4, ARMBreakpoint::Execute));
    // The lower halfword selects 0b0011, giving 0x60 + 7 = 0x67; the hypervisor bit adds 0x2000.
    EXPECT_EQ(control(held[0]), 0x2067u) << "HMC with hypervisor mode";
    EXPECT_THROW(breakpoint(0x2000, 4, ARMBreakpoint::Execute), DebuggerBreakpointFailure);
    // Destroying the third breakpoint frees pair 2, the only free one, so the next request has to
    // get that index.
    held.erase(held.begin() + 2);
    auto again = breakpoint(0x2000, 4, ARMBreakpoint::Execute);
    EXPECT_EQ(dynamic_cast<ARMDebugPairBreakpoint &>(*again).unitIndex, 2u);

    // Both watchpoints fit although all six breakpoint pairs are taken: the two kinds are counted
    // separately.
    auto first = breakpoint(0x20000000, 4, ARMBreakpoint::DataWrite);
    auto second = breakpoint(0x20000004, 4, ARMBreakpoint::DataWrite);
    try {
        breakpoint(0x20000008, 4, ARMBreakpoint::DataWrite);
        ADD_FAILURE();
    } catch (const DebuggerBreakpointFailure &e) {
        EXPECT_EQ(e.message, "Not enough hardware data breakpoints");
    }
    // A watchpoint hits on either watchpoint entry, and stops at the access only on a synchronous one.
    bool ignored = false;
    layer->entry = 2;
    EXPECT_TRUE(first->checkHit(0, ignored));
    // 0x1234 has nothing to do with the watched 0x20000000, so the answer depends on the method of
    // entry and not on the address.
    EXPECT_FALSE(first->matches(0x1234));
    layer->entry = 10;
    EXPECT_TRUE(first->checkHit(0, ignored));
    EXPECT_TRUE(first->matches(0x1234));
    // matches() uses the entry up, so it has to come after checkHit() in a stop, and a test that
    // needs another stop sets entry again.
    EXPECT_EQ(layer->methodOfEntry(), 0u) << "the match takes the entry";
    layer->entry = 1;
    // Entry 1 is neither of the two watchpoint entries, so an armed watchpoint does not claim the
    // stop.
    EXPECT_FALSE(first->checkHit(0, ignored));
    // The marks are dropped even though the breakpoint objects above still exist.
    layer->clearHardwareBreakpoints();
    EXPECT_EQ(layer->breakpointPairsUsed | layer->watchpointPairsUsed, 0u);
}

TEST_F(ARMv7ARLayer, RunToAddressBorrowsPairZeroAndClearsItWhetherOrNotTheCoreStops)
{
    connect();
    const struct {
        // Bit 0 of the address asks for Thumb: 0x80000101 selects the lower halfword (0x60 + 7),
        // 0x80000103 the upper one (0x180 + 7). With bit 0 clear it is an ARM instruction and all
        // four bytes are selected (0x1E0 + 7).
        uint32_t address, value, control;
    } cases[] = {{0x80000101, 0x80000100, 0x67}, {0x80000103, 0x80000100, 0x187}, {0x80000100, 0x80000100, 0x1E7}};
    for (const auto &c : cases) {
        // Drops the writes of connecting and of the previous case, so the lists below hold this
        // call's writes alone.
        layer->writes.clear();
        EXPECT_FALSE(layer->runToAddress(c.address, 0)) << "no code there: the core never stops";
        // The second write, 0, shows that the pair is cleared after a run that timed out as well.
        EXPECT_EQ(layer->writesTo(Core::DBGBVR), (std::vector<uint32_t>{c.value, 0}));
        EXPECT_EQ(layer->writesTo(Core::DBGBCR), (std::vector<uint32_t>{c.control, 0}));
    }
}

TEST_F(ARMv7ARLayer, VectorCatchRepeatsTheSecureCatchesOnlyWhereTheCoreHasNonSecureOnes)
{
    // Where there are non-secure catches the same bits are repeated 24 places higher: 0x1A << 24 |
    // 0x1A = 0x1A00001A.
    const std::pair<const char *, uint32_t> cases[] = {{"Cortex-A9", 0x1A00001A}, {"Cortex-R4", 0x1A}};
    for (const auto &[coreType, written] : cases) {
        // The emulated model stays cortex-a9 in both cases, so the difference comes from the
        // project's core type.
        connect(coreType);
        layer->setVectorCatch(0x1A);
        // Only the last write counts, as connecting may have written the register before.
        EXPECT_EQ(layer->writesTo(Core::DBGVCR).back(), written) << coreType;
        target.disconnect();
    }
}

TEST_F(ARMv7ARLayer, PCSamplesTakeOffThePipelineOffsetOfTheirState)
{
    connect();
    layer->setPCSamplingEnabled(true);
    // Bit 0 of the sample tells the state. A Thumb sample is 4 ahead, and 0x80000109 - 4 =
    // 0x80000105 keeps its bit 0; an ARM sample is 8 ahead, so 0x80000108 becomes 0x80000100.
    for (const auto &[sample, address] : {std::pair<uint32_t, uint32_t>{0x80000109, 0x80000105}, {0x80000108, 0x80000100}}) {
        layer->answers[Core::DBGPCSR] = sample;
        // Each case starts from an empty list, so the one sample found is the one this poll took.
        layer->clearTraceSamples();
        bool stopped = false;
        layer->pollStopped(stopped);
        EXPECT_FALSE(stopped);
        ASSERT_EQ(layer->traceSamples().size(), 1u);
        EXPECT_EQ(layer->traceSamples().at(0).address, address);
    }
}

TEST_F(ARMv7ARLayer, SystemBusRangesDecideBySizeAndNewestEntryFirst)
{
    connect();
    EXPECT_FALSE(layer->useSystemBus(0x1000, 4)) << "no entry: everything through the core";
    // The mask is made of access sizes in bytes: 4 sends only word accesses over the system bus,
    // so the byte access below stays with the core.
    callScript(66, {"use_adiv5_AHB", "4"});
    EXPECT_TRUE(layer->useSystemBus(0x1000, 4));
    EXPECT_FALSE(layer->useSystemBus(0x1000, 1));
    // Start and length follow the mask. This newer entry covers 0x20000000 to 0x2000FFFF and its
    // mask of 0 keeps every size off the system bus there; beyond it the older entry for all
    // addresses applies again.
    callScript(66, {"use_adiv5_AHB", "0", "0x20000000", "0x10000"});
    EXPECT_FALSE(layer->useSystemBus(0x20000100, 4));
    EXPECT_TRUE(layer->useSystemBus(0x20010000, 4)) << "past the range's end";
    // This call takes the last address, not a length. The mask 7 is 1 + 2 + 4, so byte accesses
    // pass as well.
    layer->setSystemBusRange(7, 0x20000000, 0x2000FFFF);
    EXPECT_TRUE(layer->useSystemBus(0x20000100, 1)) << "the same range takes the new mask";
}

TEST_F(ARMv7ARLayer, InstructionWritesCleanAndInvalidateTheirCacheLines)
{
    connect();
    layer->sctlr = 0x1004;      // data and instruction caches on
    // The fields hold log2 of the line length in words: 3 means 8 words, or 32 bytes.
    layer->ctr = 0x00030003;    // 32-byte lines
    layer->writeInstruction(0x1234, 0xE1A00000, true);
    using W = BusARMv7ARLayer::CoprocessorWrite;
    // 0x1234 rounded down to a 32-byte line is 0x1220. The data line is cleaned first, so that the
    // new word has left the data cache before the instruction line and the branch prediction for
    // it are invalidated; the other order could fetch the old word again.
    EXPECT_EQ(layer->coprocessorWrites, (std::vector<W>{{15, 0, 7, 10, 1, 0x1220}, {15, 0, 7, 5, 1, 0x1220},
                                                        {15, 0, 7, 5, 7, 0x1220}}));
    uint32_t word = 0;
    core->systemBus().busRead(0x1234, 4, word);
    EXPECT_EQ(word, 0xE1A00000u);
    target.disconnect();

    connect("Cortex-R52");
    // The caches are reported on here too, so the missing maintenance is due to the core type.
    layer->sctlr = 0x1004;
    layer->writeInstruction(0x1234, 0xBF00, false);
    EXPECT_TRUE(layer->coprocessorReads.empty()) << "no maintenance on a core without these operations";
    EXPECT_TRUE(layer->coprocessorWrites.empty());
}

TEST_F(ARMv7ARLayer, ScriptFunctionsResetListComponentsAndReachNoAccessPortHere)
{
    connect();
    // Connecting may have registered functions already; clearing the list lets the check below
    // demand exactly one entry for each name.
    host.registered.clear();
    layer->registerScriptFunctions(nullptr, nullptr);
    for (const char *name : {"stopAndReset", "resetAndStop", "getDebugRegister", "setDebugRegister"})
        EXPECT_TRUE(host.registered.filter(QString(" %1 ").arg(name)).size() == 1) << name << "\n"
                                                                                     << host.registered.join("\n").toStdString();
    callScript(66, {"component_base", "0x80010000"});
    EXPECT_EQ(layer->componentBases(), std::vector<uint32_t>{0x80010000});
    // A non-zero result is planted so that a value passed on by mistake would differ from the
    // expected 0.
    host.result = 0x1234;
    EXPECT_EQ(callScript(69, {"0x010000FC"}), 0u) << "the architecture layer has no access port: undefined";
    // Reset and stop: the reset vector catch stops the core at its first instruction.
    callScript(63, {"0"});
    EXPECT_TRUE(core->halted());
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
}

// The vector base comes through the target, which executes the MRC when the transport cannot read
// it: a reset caught at 0 under a VBAR of 0xFFFFFFF8 is the catch of the third vector (8), not the reset's.
TEST_F(ARMv7ARLayer, AVectorCatchTakesTheVectorBaseTheTargetReads)
{
    connect();
    // The offset is taken modulo 2^32: 0 - 0xFFFFFFF8 = 8.
    layer->executedMRCValue = 0xFFFFFFF8;
    callScript(63, {"0"});
    ASSERT_TRUE(core->halted());
    EXPECT_EQ(layer->stopReason(), ARMDebugInterface::VectorCatch);
    // The reason is a bit mask by vector number: offset 8 is vector 2, so 1 << 2 = 4. The reset
    // vector would give 1.
    EXPECT_EQ(layer->vectorCatchReason(), 4u);
}

// Built without connect(), because the bus with the ITM has to stand between the layer and the
// core.
TEST_F(ARMv7ARLayer, ITMTraceStartsWithTheTimeStampModesControlAndStops)
{
    set("arm_core_type", "Cortex-A9");
    core = std::make_unique<Core>(Core::model("cortex-a9"));
    withITM = std::make_unique<DebugBusWithITM>(*core);
    DebugBusWithITM &bus = *withITM;
    auto made = std::make_unique<BusARMv7ARLayer>(&target, bus, Core::romTableBase, core->systemBus());
    // The list has to be filled before connectWith(), which identifies from it; it names the ITM
    // that this bus adds to the core's own debug unit.
    made->componentBases() = {Core::debugBase, DebugBusWithITM::itmBase};
    layer = connectWith(std::move(made));
    ASSERT_TRUE(layer->coreIdentified());
    // Word indices into the bus's register map: byte offsets 0xE00 and 0xE80.
    constexpr uint32_t TER = 896, TCR = 928;
    for (const auto &[mode, control] : {std::pair<int, uint32_t>{0, 9}, {1, 0xB}, {2, 0xC0B}}) {
        layer->startITMTrace(3, mode, 0x8000000F, 0, 0, false, false, 0);
        // The first argument, 3, goes to bit 16 and gives 0x30000. Mode 1 adds bit 1 to mode 0's
        // 9, and mode 2 adds 0xC00 to that.
        EXPECT_EQ(bus.registers[TCR], 0x30000u | control) << "mode " << mode;
        EXPECT_EQ(bus.registers[TER], 0x8000000Fu);
    }
    layer->stopITMTrace();
    EXPECT_EQ(bus.registers[TCR], 0u);
}

// The numbered names have to stop at the identified counts: six breakpoint pairs end at 5 and two
// watchpoint pairs at 1.
TEST_F(ARMv7ARLayer, RegisterViewListsThePairsTheUnitHas)
{
    connect();
    const QStringList names = registerViewNames(*layer);
    for (const char *name : {"DBGDIDR", "DBGVCR", "DBGPRSR", "DBGBVR5", "DBGBCR5", "DBGWCR1"})
        EXPECT_TRUE(names.contains(name)) << name;
    EXPECT_FALSE(names.contains("DBGBVR6"));
    EXPECT_FALSE(names.contains("DBGWVR2"));
}

} // namespace
