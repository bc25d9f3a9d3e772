// The unit choice of the M-profile breakpoint mixin and what each breakpoint kind writes into its
// comparators, over a register map that can say which features a DWT comparator has.
#include "ARMv7MBreakpoints.h"
#include "ARMv7MDataBreakpoint.h"
#include "ARMv7MInstructionBreakpoint.h"
#include "ARMv8MDataBreakpoint.h"

#include "debugger/breakpoints/DebuggerBreakpointFailure.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace {

// As a mask this asks for no data value compare, whereas a mask of 0 asks for the whole value to
// match.
constexpr uint32_t NoValue = 0xFFFFFFFF;
constexpr uint32_t Read = ARMBreakpoint::DataRead, Write = ARMBreakpoint::DataWrite, Exec = ARMBreakpoint::Execute;

// Gives the mixin its register access from a map, so that the choice of units and the values
// written can be checked without a core. Insertion writes the map, and tests plant bits in it to
// stand for what the hardware reports.
class Units : public ARMv7MBreakpoints
{
public:
    // Sets the fields the mixin chooses by: architecture, unit counts and FPB revision.
    Units(bool v8, uint32_t codeComparators, uint32_t watchpoints, uint32_t revision)
    {
        armv8M = v8;
        numCodeComparators = codeComparators;
        numWatchpoints = watchpoints;
        fpbRevision = revision;
    }
    void writeUnitRegister(uint32_t address, uint32_t value) override
    {
        // A comparator 1 without data-value matching drops DATAVMATCH.
        if (address == 0xE0001038 && !dataValueMatch)
            value &= ~0x100u;
        words[address] = value;
    }
    // A register never written reads as 0, which also means that no feature is reported until a
    // test plants one.
    uint32_t readUnitRegister(uint32_t address) override { return words[address]; }
    void writeUnitRegisters(uint32_t address, const uint32_t *values) override
    {
        // The three words are a DWT comparator's value, mask and function: 0xE0001050, 54 and 58
        // for comparator 3.
        for (int i = 0; i < 3; ++i)
            words[address + 4 * i] = values[i];
    }
    std::unique_ptr<ARMRangedBreakpoint> make(uint32_t address, uint32_t length, uint32_t flags,
                                              uint32_t value = 0, uint32_t mask = NoValue)
    {
        return std::unique_ptr<ARMRangedBreakpoint>(createBreakpoint(address, length, value, mask, 0, flags));
    }
    // An accepted breakpoint is destroyed at once, so asking leaves no unit taken.
    std::string refusal(uint32_t address, uint32_t length, uint32_t flags, uint32_t value = 0, uint32_t mask = NoValue)
    {
        try {
            make(address, length, flags, value, mask);
        } catch (const DebuggerBreakpointFailure &e) {
            return e.message;
        }
        return "accepted";
    }
    // DWT comparators are 16 bytes apart: the function register of comparator 3 is 0xE0001058.
    uint32_t function(uint32_t n) { return words[0xE0001028 + 16 * n]; }

    std::map<uint32_t, uint32_t> words;
    bool dataValueMatch = true;
};

TEST(ARMv7MBreakpointsTest, InstructionBreakpointsTakeFPBComparatorsUntilNoneIsFree)
{
    Units units(false, 4, 4, 0);
    std::vector<std::unique_ptr<ARMRangedBreakpoint>> taken;
    // 0x100 and 0x102 lie in one word and still take a comparator each.
    for (uint32_t a : {0x100u, 0x102u, 0x200u, 0x300u})
        taken.push_back(units.make(a, 2, Exec));
    EXPECT_EQ(units.codeComparatorsUsed, 0xFu);
    EXPECT_EQ(units.refusal(0x400, 2, Exec), "Not enough hardware instruction breakpoints");
    // Revision 0 replaces the lower or the upper halfword of the word it matches.
    taken[0]->insertIntoTarget();
    taken[1]->insertIntoTarget();
    // The top two bits choose the halfword, 01 the lower and 10 the upper, and bit 0 enables:
    // 0x40000000 + 0x100 + 1, then 0x80000000 + 0x102 + 1.
    EXPECT_EQ(units.words[0xE0002008], 0x40000101u);
    EXPECT_EQ(units.words[0xE000200C], 0x80000103u);
    EXPECT_TRUE(taken[0]->matches(0x100));
    EXPECT_FALSE(taken[0]->matches(0x102));
    taken[0]->removeFromTarget();
    EXPECT_EQ(units.words[0xE0002008], 0u);
    // With the object gone its bit 0 is free, and 0xF becomes 0xE.
    taken.erase(taken.begin());
    EXPECT_EQ(units.codeComparatorsUsed, 0xEu);
    EXPECT_NE(units.refusal(0x400, 2, Exec), "Not enough hardware instruction breakpoints");

    // Revision 1 takes the whole address, in any region.
    Units v2(false, 8, 4, 1);
    auto code = v2.make(0x08000000, 2, Exec), ram = v2.make(0x20000100, 2, Exec);
    EXPECT_EQ(v2.codeComparatorsUsed, 3u);
    ram->insertIntoTarget();
    // No halfword choice in the top bits here: the value is the address with the enable bit.
    EXPECT_EQ(v2.words[0xE000200C], 0x20000101u);
}

TEST(ARMv7MBreakpointsTest, ARevisionZeroFPBLeavesUpperAddressesToTheDWT)
{
    // A revision 0 comparator uses the top bits for the halfword choice, so it cannot hold
    // 0x20000100.
    Units v7(false, 4, 4, 0);
    auto bp = v7.make(0x20000100, 2, Exec);
    ASSERT_NE(dynamic_cast<ARMv7MDataBreakpoint *>(bp.get()), nullptr);
    EXPECT_EQ(v7.codeComparatorsUsed, 0u);
    EXPECT_EQ(v7.watchpointsUsed, 8u);  // the highest comparator
    bp->insertIntoTarget();
    EXPECT_EQ(v7.words[0xE0001050], 0x20000100u);
    EXPECT_EQ(v7.words[0xE0001054], 0u);
    EXPECT_EQ(v7.function(3), 4u);

    Units v8(true, 4, 4, 0);
    auto pc = v8.make(0x20000100, 2, Exec);
    // ARMv8-M starts from the lowest free comparator, ARMv7-M above from the highest.
    EXPECT_EQ(v8.watchpointsUsed, 1u);
    pc->insertIntoTarget();
    EXPECT_EQ(v8.function(0), 0x12u);
}

TEST(ARMv7MBreakpointsTest, ARMv7WatchpointsCheckLengthAlignmentAndDataValues)
{
    Units units(false, 4, 4, 0);
    // 0x20000004 is aligned to 4 but not to its length of 8.
    EXPECT_EQ(units.refusal(0x20000004, 8, Read | Write), "Invalid ranged hardware breakpoint address");
    EXPECT_EQ(units.refusal(0x20000000, 6, Read), "Invalid ranged hardware breakpoint length");
    EXPECT_EQ(units.refusal(0x20000000, 3, Read), "Invalid ranged hardware breakpoint length");
    EXPECT_EQ(units.watchpointsUsed, 0u);
    {
        auto range = units.make(0x20000008, 8, Write);
        range->insertIntoTarget();
        EXPECT_EQ(units.watchpointsUsed, 8u);
        EXPECT_EQ(units.words[0xE0001054], 3u);  // MASK: log2 of the length
        EXPECT_EQ(units.function(3), 6u);
    }
    EXPECT_EQ(units.watchpointsUsed, 0u);

    auto valued = units.make(0x20000000, 4, Read | Write, 0x1234, 0);
    // The value needs comparator 1, so the address goes to another one and the two are taken
    // together.
    EXPECT_EQ(units.watchpointsUsed, 0xAu);  // comparator 3 for the address, 1 for the value
    valued->insertIntoTarget();
    EXPECT_EQ(units.words[0xE0001050], 0x20000000u);
    EXPECT_EQ(units.function(3), 7u);
    EXPECT_EQ(units.words[0xE0001030], 0x1234u);
    // The value comparator is linked to comparator 3 twice, 0x33000; word size adds 0x800, value
    // matching 0x100, and 7 is read or write.
    EXPECT_EQ(units.function(1), 0x33907u);
    // Comparators 0 and 2 are still free, but only comparator 1 can match a value.
    EXPECT_EQ(units.refusal(0x20000010, 4, Read, 1, 0), "Not enough hardware data breakpoints");
    // The hit is comparator 1's MATCHED bit when a value is matched.
    bool ignored = false;
    EXPECT_FALSE(valued->checkHit(0, ignored));
    units.words[0xE0001038] |= 1u << 24;
    EXPECT_TRUE(valued->checkHit(0, ignored));
    valued->removeFromTarget();
    EXPECT_EQ(units.function(3), 0u);
    EXPECT_EQ(units.function(1), 0u);

    // Comparator 1 is still taken here, yet the mask is what gets reported: it is checked before a
    // unit is sought.
    EXPECT_EQ(units.refusal(0x20000000, 4, Read, 1, 0xFF), "Masked data values not supported");
    Units plain(false, 4, 4, 0);
    plain.dataValueMatch = false;
    EXPECT_EQ(plain.refusal(0x20000000, 4, Read, 1, 0), "Data value match breakpoints not supported");
    Units one(false, 4, 1, 0);
    // With a single comparator there is no comparator 1 to match the value, though a plain
    // watchpoint still fits.
    EXPECT_EQ(one.refusal(0x20000000, 4, Read, 1, 0), "Data value match breakpoints not supported");
    auto a = one.make(0x20000000, 4, Read);
    EXPECT_EQ(one.refusal(0x20000004, 4, Read), "Not enough hardware data breakpoints");
}

TEST(ARMv7MBreakpointsTest, ARMv8WatchpointsPairComparatorsForRangesAndValues)
{
    Units units(true, 4, 4, 1);
    // Comparators 1 and 3 report data address limit and data value matching.
    units.words[0xE0001038] = units.words[0xE0001058] = 0xA0000000;
    {
        // The pair holds the first and the last address of the range: 0x20000000 + 0x100 - 1 =
        // 0x200000FF.
        auto range = units.make(0x20000000, 0x100, Read | Write);
        EXPECT_EQ(units.watchpointsUsed, 3u);
        range->insertIntoTarget();
        // The first comparator of a pair only matches. The stop comes from the second, whose
        // function has the halt action 0x10 set.
        EXPECT_EQ(units.function(0), 0x04u);
        EXPECT_EQ(units.words[0xE0001030], 0x200000FFu);
        EXPECT_EQ(units.function(1), 0x17u);
    }
    EXPECT_EQ(units.watchpointsUsed, 0u);

    auto word = units.make(0x20000040, 4, Write);
    EXPECT_EQ(units.watchpointsUsed, 1u);
    word->insertIntoTarget();
    // Word size 0x800, halt action 0x10 and 5 for a write.
    EXPECT_EQ(units.function(0), 0x815u);
    auto valued = units.make(0x20000044, 2, Read, 0xBEEF, 0xFFFF);
    EXPECT_EQ(units.watchpointsUsed, 0xDu);  // the pair 2-3: 1 is free but 0 is taken
    valued->insertIntoTarget();
    EXPECT_EQ(units.function(2), 0x406u);
    EXPECT_EQ(units.words[0xE0001050], 0xBEEFu);
    // Halfword size 0x400, halt action 0x10 and 0xB, the value match linked to the comparator
    // before it.
    EXPECT_EQ(units.function(3), 0x41Bu);
    EXPECT_EQ(units.words[0xE000105C], 0xFFFFu);
    // Only comparator 1 is free, and a pair needs its even neighbour 0, which the word watchpoint
    // holds.
    EXPECT_EQ(units.refusal(0x20000080, 4, Read, 1, 0), "Not enough hardware data value breakpoints");
    EXPECT_EQ(units.refusal(0x20000080, 64, Read), "Not enough hardware data address limit breakpoints");
    Units single(true, 4, 1, 1);
    EXPECT_EQ(single.refusal(0x20000080, 64, Read), "Not enough hardware data address limit breakpoints");
    // Both breakpoints still exist; the call drops their marks all the same.
    units.clearAllUnits();
    EXPECT_EQ(units.watchpointsUsed, 0u);
}

TEST(ARMv7MBreakpointsTest, ADataBreakpointIsHitByItsMatchedBitThroughTheIgnoreCount)
{
    Units units(false, 4, 4, 0);
    // Made directly because make() always passes an ignore count of 0; here it is 1.
    std::unique_ptr<ARMRangedBreakpoint> bp(units.createBreakpoint(0x20000000, 4, 0, NoValue, 1, Write));
    bool ignored = false;
    // The map keeps the bit after it is read, so both calls below see a hit.
    units.words[0xE0001058] = 1u << 24;
    EXPECT_FALSE(bp->checkHit(0, ignored));  // the first hit is ignored
    EXPECT_TRUE(ignored);
    EXPECT_TRUE(bp->checkHit(0, ignored));
    // A data breakpoint does not claim a stop by address, not even by the one it watches;
    // checkHit() decides.
    EXPECT_FALSE(bp->matches(0x20000000));
}

} // namespace
