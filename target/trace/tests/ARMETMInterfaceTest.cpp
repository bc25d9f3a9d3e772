/*
 * Checks ARMETMInterface against a register map held in memory, so no target is needed. A subclass
 * overrides the two register accessors, which lets a test look both at the unit's registers and,
 * through readRegister, at the interface's register cache. identify() has to run before
 * tracepoints or programming, because it finds the version and the number of comparators.
 * Tracepoints then show up in the cached registers, and programAndEnable carries these to the
 * unit. The register view is built from the same identification.
 */
#include "ARMETMInterface.h"
#include "DebuggerBreakpointFailure.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// An ETM behind its registers: the programming bit follows ETMCR bit 10, ETMCR keeps only the
// bits the unit implements, and ETMSYNCFR may be fixed.
class FakeETM : public ARMETMInterface
{
public:
    // The default controlMask lets each ETMCR bit stick. A narrower mask plays a unit that drops
    // the bits it does not implement.
    FakeETM(uint32_t ccr, uint32_t idr, uint32_t ccer = 0, uint32_t controlMask = 0xFFFFFFFF)
        : controlMask(controlMask)
    {
        registers[ETMCCR] = ccr;
        registers[ETMIDR] = idr;
        registers[ETMCCER] = ccer;
        registers[ETMCR] = 1; // powered down
    }
    uint32_t readETMRegister(int index) override
    {
        // Status is worked out from the control register at the time of the read, so code that
        // waits for the programming bit sees it change on its first poll. Without this the map
        // would return a stale 0.
        if (index == ETMSR)
            return (registers[ETMCR] & 0x400) ? 2 : 0;
        // A register that was never set reads as 0, because operator[] creates the missing entry.
        return registers[index];
    }
    void writeETMRegister(int index, uint32_t value) override
    {
        // The log takes the value as it was asked for, before the mask and the fixed frequency
        // change it; the registers map holds what stuck.
        writes.push_back({index, value});
        if (index == ETMCR)
            value &= controlMask;
        // Whatever is written reads back as 1024, which is how a unit with a fixed synchronisation
        // frequency shows itself to identify().
        if (index == ETMSYNCFR && fixedSync)
            value = 1024;
        registers[index] = value;
    }
    std::map<int, uint32_t> registers;
    std::vector<std::pair<int, uint32_t>> writes;
    uint32_t controlMask;
    bool fixedSync = false;
};

// With this bit set in ETMCCR the version is taken from ETMIDR; without it, from ETMCCR itself.
const uint32_t HasID = 0x80000000;

TEST(ARMETMInterfaceTest, IdentificationReadsVersionAndFeatures)
{
    // Without HasID the top digit of ETMCCR decides, and both 2 and 4 give version 2. With it,
    // 0x1n0 in ETMIDR gives 4 + n and 0x2n0 gives 6 + n, so 0x250 is version 11.
    const struct
    {
        uint32_t ccr, idr;
        int version;
    } cases[] = {
        {0x00000000, 0, 0}, {0x10000000, 0, 1}, {0x20000000, 0, 2}, {0x40000000, 0, 2},
        {0x30000000, 0, 3}, {HasID, 0x100, 4},  {HasID, 0x110, 5},  {HasID, 0x200, 6},
        {HasID, 0x210, 7},  {HasID, 0x220, 8},  {HasID, 0x230, 9},  {HasID, 0x240, 10},
        {HasID, 0x250, 11},
    };
    for (const auto &c : cases) {
        FakeETM etm(c.ccr, c.idr);
        etm.identify();
        EXPECT_EQ(etm.version(), c.version) << std::hex << c.ccr << " " << c.idr;
        // The CoreSight style starts at ETMIDR 0x200 (version 6), but the lock register joins the
        // cache two versions later, at 0x220 (version 8).
        EXPECT_EQ(etm.isCoreSightStyle(), c.version > 5);
        EXPECT_EQ(etm.isRegisterCached(ARMETMInterface::ETMLAR), c.version > 7);
    }
    // ETMCCR 0x12022 reads from the bottom as 2 comparator pairs, 2 data comparators, 1 counter
    // (bits 13 to 15) and a sequencer (bit 16). The mask 0xFFE3FFF1 drops bits 1 to 3 and 18 to 20
    // of ETMCR, so writes to these do not stick.
    FakeETM etm(HasID | 0x00012022, 0x4114F250, 0x00000800, 0xFFE3FFF1);
    etm.fixedSync = true;
    etm.registers[ARMETMInterface::ETMSCR] = 0x005;
    etm.identify();
    EXPECT_FALSE(etm.isDataTraceSupported()); // none of the data-access bits stuck
    EXPECT_TRUE(etm.hasFixedSyncFrequency());
    EXPECT_EQ(etm.registers[ARMETMInterface::ETMCR] & 1, 0u); // powered up
    EXPECT_EQ(etm.addressComparatorPairCount(), 2);
    EXPECT_EQ(etm.dataComparatorCount(), 2);
    EXPECT_EQ(etm.counterCount(), 1);
    EXPECT_TRUE(etm.hasSequencer());
    // The low three bits of ETMSCR hold code 5, which stands for 48.
    EXPECT_EQ(etm.maximumPortSize(), 48);
    etm.registers[ARMETMInterface::ETMSCR] = 0x201; // the fourth bit makes code 9: no size
    // The size is worked out during identify(), so a changed ETMSCR counts only after another run.
    etm.identify();
    EXPECT_EQ(etm.maximumPortSize(), 0);
    uint32_t value = 0;
    // Bit 11 of ETMCCER grants this. IdentifiedETM leaves ETMCCER at 0, and there a dropped ETMLAR
    // cannot be read.
    EXPECT_TRUE(etm.readRegister(60, value)); // every register is readable on this one
}

struct IdentifiedETM : FakeETM
{
    // ETMv3.5 with two comparator pairs and two data comparators.
    IdentifiedETM() : FakeETM(HasID | 0x22, 0x4114F250) { identify(); }
    // Returns the message of a refused tracepoint, or an empty string when it was accepted. An
    // accepted one stays set and keeps its comparators.
    std::string failure(uint32_t address, uint32_t size, uint32_t mask, uint32_t flags)
    {
        try {
            setTracepoint(address, size, 0, mask, 0, flags);
        } catch (const DebuggerBreakpointFailure &e) {
            return e.message;
        }
        return "";
    }
    // The cache answers first, so this shows what programming would write. The result of
    // readRegister is ignored, so use it for registers that the cache holds.
    uint32_t cached(int index)
    {
        uint32_t value = 0;
        readRegister(index, value);
        return value;
    }
};

const uint32_t Include = ARMBreakpoint::TraceInclude, Exclude = ARMBreakpoint::TraceExclude,
               Execute = ARMBreakpoint::Execute;

TEST(ARMETMInterfaceTest, TracepointsTakeComparators)
{
    IdentifiedETM etm;
    ARMETMTracepoint *range = etm.setTracepoint(0x1000, 0x100, 0, 0xFFFFFFFF, 0, Execute | Include);
    EXPECT_EQ(range->comparator, 0);
    // A range takes both comparators of a pair: the first holds the start, the second the end,
    // 0x1000 + 0x100 = 0x1100, which is one past the last byte.
    EXPECT_EQ(etm.cached(16), 0x1000u);
    EXPECT_EQ(etm.cached(17), 0x1100u);
    EXPECT_EQ(etm.cached(32), 9u); // Thumb instruction executed
    EXPECT_EQ(etm.cached(ARMETMInterface::ETMTECR1) & 1, 1u);
    // The second range uses up the last of the two pairs, which sets up the three refusals below.
    etm.setTracepoint(0x2000, 0x100, 0, 0xFFFFFFFF, 0, Execute | Include);
    EXPECT_EQ(etm.failure(0x3000, 0x100, 0xFFFFFFFF, Execute | Include),
              "Not enough address range comparators.");
    // No pair is free here either, yet the mix is what gets reported, so that rule is checked
    // before comparators are looked for.
    EXPECT_EQ(etm.failure(0x3000, 0x100, 0xFFFFFFFF, Execute | Exclude),
              "Cannot mix include/exclude ranges.");
    // Single comparators are the halves of the same pairs. Two ranges hold all four, so not even
    // one address fits.
    EXPECT_EQ(etm.failure(0x3000, 4, 0xFFFFFFFF, Execute | ARMBreakpoint::TraceStart),
              "Not enough single address comparators.");
    // Clearing frees the pair for the next range.
    etm.clearTracepoint(range);
    EXPECT_EQ(etm.cached(ARMETMInterface::ETMTECR1) & 1, 0u);
    // The lowest free pair is taken, although the range at 0x2000 still holds the second one.
    EXPECT_EQ(etm.setTracepoint(0x4000, 0x40, 0, 0xFFFFFFFF, 0, Execute | Include)->comparator, 0);
}

TEST(ARMETMInterfaceTest, DataTracepointsCompareValuesAndFilter)
{
    IdentifiedETM etm;
    const uint32_t flags = ARMBreakpoint::DataWrite | ARMBreakpoint::TraceData;
    ARMETMTracepoint *t = etm.setTracepoint(0x20000000, 4, 0x55, 0xFF00, 0, flags);
    EXPECT_EQ(t->comparator, 0);
    // Value and mask go unchanged into registers 48 and 64, which belong to comparator 0 just as
    // access type register 32 does.
    EXPECT_EQ(etm.cached(48), 0x55u);
    EXPECT_EQ(etm.cached(64), 0xFF00u);
    EXPECT_EQ(etm.cached(32), 6u + 24 + 32); // store, word, value compared
    EXPECT_EQ(etm.cached(ARMETMInterface::ETMVDCR1), 1u);
    // Two data comparators allow one value comparison on an even comparator.
    EXPECT_EQ(etm.failure(0x20000010, 4, 0xFF, flags), "Not enough address range comparators.");
    // Up to here just the cache was looked at. Programming also sets bits 2 and 3 of ETMCR for the
    // data tracepoint, so the unit's own registers are checked from here on.
    etm.programAndEnable(4, 0x10, false);
    EXPECT_EQ(etm.registers[ARMETMInterface::ETMVDEVR], 0x6Fu);
    EXPECT_EQ(etm.registers[ARMETMInterface::ETMCR] & 0xC, 0xCu);
}

TEST(ARMETMInterfaceTest, ProgrammingWritesTheCacheAndTheControlRegister)
{
    // The port size code is split: its low three bits sit in ETMCR bits 4 to 6, its fourth in bit
    // 21. Size 2 is code 9 and gives 0x200010; size 32 is code 4 and gives 0x40. A size without a
    // code, such as 7, ends up as 0, the same as size 4.
    const struct
    {
        int portSize;
        bool timestamps;
        uint32_t portBits, timestampBit;
    } cases[] = {{4, false, 0, 0}, {8, true, 0x10, 0x10000000}, {1, false, 0x200000, 0},
                 {2, false, 0x200010, 0}, {32, false, 0x40, 0}, {7, false, 0, 0}};
    for (const auto &c : cases) {
        IdentifiedETM etm;
        // identify() ran in the constructor and wrote to the unit as well; those writes must not
        // count in the order check.
        etm.writes.clear();
        etm.programAndEnable(c.portSize, 0x22, c.timestamps);
        const uint32_t control = etm.registers[ARMETMInterface::ETMCR];
        EXPECT_EQ(control & 0x200070, c.portBits) << c.portSize;
        EXPECT_EQ(control & 0x10000000, c.timestampBit);
        EXPECT_EQ(control & 0x2800, 0x800u); // CoreSight style: ETMEN without half-rate
        EXPECT_EQ(control & 0x400, 0u);       // programming left
        EXPECT_EQ(etm.registers[ARMETMInterface::ETMTRACEIDR], 0x22u);
        EXPECT_EQ(etm.registers[ARMETMInterface::ETMTECR1] & (1u << 24), 1u << 24); // trace all
        // Version 11 caches the lock register, so the key goes out with the other cached
        // registers.
        EXPECT_EQ(etm.registers[ARMETMInterface::ETMLAR], 0xC5ACCE55u);
        // ETMCR is left out of the comparison; the other registers must go out in rising index.
        // Equal neighbours also count as sorted, so this does not show that a register is written
        // just once.
        std::vector<int> order;
        for (const auto &w : etm.writes)
            if (w.first != ARMETMInterface::ETMCR)
                order.push_back(w.first);
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    }
}

TEST(ARMETMInterfaceTest, AnInvalidatedEntryIsReadFromTheUnitAndNoLongerProgrammed)
{
    IdentifiedETM etm;
    uint32_t value = 0;
    // setRegister changes the cache alone. Giving the unit another value afterwards makes the two
    // sources distinguishable: 0x1234 from the cache, 0x77 from the unit.
    etm.setRegister(ARMETMInterface::ETMSCR, 0x1234);
    etm.registers[ARMETMInterface::ETMSCR] = 0x77;
    ASSERT_TRUE(etm.readRegister(ARMETMInterface::ETMSCR, value));
    EXPECT_EQ(value, 0x1234u) << "the cache answers first";
    etm.invalidateRegister(ARMETMInterface::ETMSCR);
    EXPECT_FALSE(etm.isRegisterCached(ARMETMInterface::ETMSCR));
    // Reading a dropped register must not bring its entry back into the cache; the loop at the end
    // checks that ETMSCR is not written.
    ASSERT_TRUE(etm.readRegister(ARMETMInterface::ETMSCR, value));
    EXPECT_EQ(value, 0x77u) << "a register every unit can read comes from the unit";

    // The lock key is not readable on this unit: once dropped it is neither read nor written.
    etm.invalidateRegister(ARMETMInterface::ETMLAR);
    EXPECT_FALSE(etm.readRegister(ARMETMInterface::ETMLAR, value));
    etm.writes.clear();
    etm.programAndEnable(0, 1, false);
    for (const auto &w : etm.writes) {
        EXPECT_NE(w.first, int(ARMETMInterface::ETMLAR));
        EXPECT_NE(w.first, int(ARMETMInterface::ETMSCR));
    }
}

TEST(ARMETMInterfaceTest, StartStopPointsEnableTheStartStopBlock)
{
    IdentifiedETM etm;
    etm.setTracepoint(0x1000, 2, 0, 0xFFFFFFFF, 0, Execute | ARMBreakpoint::TraceStart);
    etm.setTracepoint(0x1100, 2, 0, 0xFFFFFFFF, 0, Execute | ARMBreakpoint::TraceStop);
    etm.programAndEnable(0, 1, false);
    // The start point got comparator 0 and sets bit 0; the stop point got comparator 1 and sets
    // bit 16 + 1.
    EXPECT_EQ(etm.registers[ARMETMInterface::ETMTSSCR], 0x00020001u);
    // Bit 25 hands control to the start/stop block and takes the place of bit 24, which would
    // trace everything.
    EXPECT_EQ(etm.registers[ARMETMInterface::ETMTECR1] & (3u << 24), 1u << 25);
    etm.clearTracepoints();
    EXPECT_TRUE(etm.tracepointList().empty());
    // The unit is programmed again before it is checked. With no tracepoint left it goes back to
    // tracing everything.
    etm.programAndEnable(0, 1, false);
    EXPECT_EQ(etm.registers[ARMETMInterface::ETMTSSCR], 0u);
    EXPECT_EQ(etm.registers[ARMETMInterface::ETMTECR1] & (3u << 24), 1u << 24);
}

std::vector<std::string> namesOf(const DebuggerRegisterList &view)
{
    std::vector<std::string> names;
    for (const auto &r : view)
        names.push_back(r->name);
    return names;
}

// The view keeps ownership of the register. The result is null when no entry has the name.
const DebuggerRegister *find(const DebuggerRegisterList &view, const std::string &name)
{
    for (const auto &r : view)
        if (r->name == name)
            return r.get();
    return nullptr;
}

TEST(ARMETMInterfaceTest, RegisterViewAdaptsToTheUnit)
{
    // Without identify() there is nothing to fit a view to, so none is built.
    FakeETM never(HasID, 0x230);
    EXPECT_EQ(never.registerView(), nullptr);

    FakeETM etm(HasID | 0x0001A002, 0x230); // ETMv3.3, two pairs, one counter, sequencer
    etm.identify();
    const DebuggerRegisterList *view = etm.registerView();
    ASSERT_NE(view, nullptr);
    const auto names = namesOf(*view);
    for (const char *name : {"ETMACVR1", "ETMACVR4", "ETMACTR1", "ETMACTR4", "ETMCNTRLDVR1",
                             "ETMSQ13EVR", "ETMSQR", "ETMTRACEIDR", "ETMPDSR"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    // Two pairs make four single comparators, so ETMACVR5 is absent, and the data comparator digit
    // of ETMCCR is 0, so ETMDCVR1 is too.
    for (const char *name : {"ETMACVR5", "ETMDCVR1", "ETMTSEVR", "ETMTESSEICR"})
        EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(names.front(), "ETMCR");

    auto *tsscr = const_cast<DebuggerRegister *>(find(*view, "ETMTSSCR"));
    ASSERT_NE(tsscr, nullptr);
    // Four comparators with a start and a stop field each make eight. They alternate, so index 1
    // is the stop field of comparator 1, in the upper half at bit 16.
    EXPECT_EQ(tsscr->fieldDescriptions().size(), 8u);
    EXPECT_EQ(std::string(tsscr->fieldDescriptions()[1].name), "Stop address comparator 1");
    EXPECT_EQ(tsscr->fieldDescriptions()[1].start, 16u);
    // The upper half names the component, 0x910, and the lower half is the ETM register index.
    EXPECT_EQ(tsscr->number, 0x910u << 16 | 6);

    auto *control = const_cast<DebuggerRegister *>(find(*view, "ETMCR"));
    const DebuggerRegisterField *portSize = nullptr;
    for (const auto &f : control->fieldDescriptions())
        if (std::string(f.name) == "Port size")
            portSize = &f;
    ASSERT_NE(portSize, nullptr);
    EXPECT_EQ(portSize->enums.size(), 11u);
    // The second part of the field is the single bit 21, the fourth bit of the port size code.
    EXPECT_EQ(portSize->start2, 21u);
    EXPECT_EQ(portSize->size2, 1u);

    // Event registers name the unit's resources.
    auto *event = const_cast<DebuggerRegister *>(find(*view, "ETMTEEVR"));
    // List positions run on without gaps but the values do not: after four single comparators at 0
    // to 3, the first range comparator is entry 4 with value 16.
    const auto &resources = event->fieldDescriptions()[0].enums;
    EXPECT_EQ(std::string(resources[3].name), "Single address comparator 4");
    EXPECT_EQ(std::string(resources[4].name), "Address range comparator 1");
    EXPECT_EQ(resources[4].value, 16u);
    EXPECT_EQ(std::string(resources.back().name), "Hard-wired input (always true)");

    EXPECT_EQ(find(*view, "ETMCCR")->access, DebuggerRegister::ReadOnly);
    EXPECT_EQ(find(*view, "ETMSR")->access, DebuggerRegister::ReadWrite);
    // ETMCCR now reports eight pairs. The view keeps its address and its size, so it still
    // describes the unit as first identified.
    etm.registers[ARMETMInterface::ETMCCR] = HasID | 0x8;
    etm.identify();
    EXPECT_EQ(etm.registerView(), view); // built once
    EXPECT_EQ(view->size(), names.size());
}

} // namespace
