/*
 * Drives ARM breakpoints and their list against a fake target, a map from address to the number of
 * plantings there. PlantedBreakpoint raises the count when inserted and lowers it when removed, so
 * a count of 1 means planted once and 0 means nothing is left behind. The first tests ask single
 * breakpoints about ranges, ignore counts and inversion; the later ones hand heap breakpoints to a
 * list, which owns them until they are removed from it.
 */
#include "ARMBreakpointList.h"
#include "DebuggerBreakpointFailure.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// A breakpoint that plants itself in a counted set of target addresses, as a patched instruction would.
class PlantedBreakpoint : public ARMRangedBreakpoint
{
public:
    // The map is held by reference and has to outlive the breakpoint. `deleted`, when given, is
    // set by the destructor, which lets a test see the deletion without touching the freed object.
    PlantedBreakpoint(std::map<uint32_t, int> &target, uint32_t start, uint32_t length, uint32_t flags,
                      int ignoreCount = 0, bool *deleted = nullptr)
        : ARMRangedBreakpoint(start, length, 0, 0xFFFFFFFF, ignoreCount, flags), target(target), deleted(deleted)
    {
    }
    ~PlantedBreakpoint() override
    {
        if (deleted)
            *deleted = true;
    }
    void removeFromTarget() override
    {
        // Throws before the count is lowered, so a refused removal leaves the address counted as
        // planted.
        if (failRemoval)
            throw DebuggerBreakpointFailure("cannot remove");
        --target[start];
    }
    void insertIntoTarget() override { ++target[start]; }
    bool matches(uint32_t address) override { return address == start; }

    std::map<uint32_t, int> &target;
    bool *deleted;
    bool failRemoval = false;
};

constexpr uint32_t Exec = ARMBreakpoint::Execute;
constexpr uint32_t Temp = ARMBreakpoint::Execute | ARMBreakpoint::Temporary;

TEST(ARMBreakpointTest, AddressTextAndRange)
{
    std::map<uint32_t, int> target;
    EXPECT_EQ(PlantedBreakpoint(target, 0x1000, 1, Exec).addressText(), "0x00001000");
    EXPECT_EQ(PlantedBreakpoint(target, 0x1000, 4, Exec).addressText(), "0x00001000-0x00001003");

    // Built by the default constructor, so this shows the state of a breakpoint that was given no
    // range: it contains no address, not even its own start of 0xFFFFFFFF.
    struct Empty : ARMRangedBreakpoint {
        void removeFromTarget() override {}
        void insertIntoTarget() override {}
        bool matches(uint32_t) override { return false; }
    } empty;
    EXPECT_EQ(empty.start, 0xFFFFFFFFu);
    EXPECT_EQ(empty.mask, 0xFFFFFFFFu);
    for (uint32_t address : {0u, 0xFFFFFFFFu})
        EXPECT_FALSE(empty.contains(address));
    // Two bytes from 0xFFFFFFFF would run past the top of the 32-bit space to address 0. Such a
    // range contains nothing, neither the wrapped addresses nor its own start.
    PlantedBreakpoint wrapping(target, 0xFFFFFFFF, 2, Exec);
    for (uint32_t address : {0u, 1u, 0xFFFFFFFFu})
        EXPECT_FALSE(wrapping.contains(address));
    // A breakpoint does not count as being at the same address as itself, so a search for others
    // at its address can include it.
    EXPECT_FALSE(wrapping.sameAddress(&wrapping));
    // Every kind answers through the ARM breakpoint handle itself.
    PlantedBreakpoint twin(target, 0xFFFFFFFF, 4, Exec);
    const ARMBreakpoint *handle = &twin;
    // Start addresses decide: the lengths 4 and 2 differ, yet both start at 0xFFFFFFFF.
    EXPECT_TRUE(handle->sameAddress(&wrapping));
    EXPECT_FALSE(handle->sameAddress(handle));
    EXPECT_FALSE(handle->contains(0));
    EXPECT_TRUE(empty.isPrimaryFlagSet());
    EXPECT_TRUE(empty.isSet);
    EXPECT_FALSE(empty.isPermanent());
    empty.flags |= ARMBreakpoint::Permanent;
    EXPECT_TRUE(empty.isPermanent());
}

TEST(ARMBreakpointTest, IgnoreCountInversionAndDataBreakpoints)
{
    std::map<uint32_t, int> target;
    // With an ignore count of 2, hits one and two are ignored and the third stands. The count then
    // starts again, so hits four and five are ignored too.
    PlantedBreakpoint counted(target, 0x100, 2, Exec, 2);
    std::vector<bool> stood, ignored;
    for (int stop = 0; stop < 5; ++stop) {
        bool ignoredHit = false;
        stood.push_back(counted.checkHit(0x100, ignoredHit));
        ignored.push_back(ignoredHit);
    }
    EXPECT_EQ(stood, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(ignored, (std::vector<bool>{true, true, false, true, true}));

    bool ignoredHit = false;
    PlantedBreakpoint inverted(target, 0x100, 2, Exec | ARMBreakpoint::Inverted);
    // The range covers 0x100 and 0x101. Inverted, a hit at 0x101 does not stand, while 0x102, just
    // past the end, does.
    EXPECT_FALSE(inverted.checkHit(0x101, ignoredHit));
    EXPECT_TRUE(inverted.checkHit(0x102, ignoredHit));
    PlantedBreakpoint data(target, 0x100, 4, ARMBreakpoint::DataWrite);
    // A data breakpoint is not hit by executing at its address, and such a stop is not reported as
    // an ignored hit either.
    EXPECT_FALSE(data.checkHit(0x100, ignoredHit));
    EXPECT_FALSE(ignoredHit);
}

TEST(ARMBreakpointListTest, HitsFindAndRemove)
{
    std::map<uint32_t, int> target;
    ARMBreakpointList list;
    auto *temporary = new PlantedBreakpoint(target, 0x200, 2, Temp);
    auto *user = new PlantedBreakpoint(target, 0x200, 2, Exec);
    list.add(temporary);
    list.add(user);
    // Adding the same pointer again changes nothing; a second entry would put one object under two
    // owners' slots.
    list.add(user);
    EXPECT_EQ(list.all().size(), 2u);

    bool ignoredHit = false;
    EXPECT_TRUE(list.collectHits(0x200, ignoredHit));
    // Both breakpoints lie at 0x200, but the temporary one stays out of the hit list.
    EXPECT_EQ(list.hitList(), std::vector<ARMRangedBreakpoint *>{user});
    // The first one added wins here. In findContaining the flag decides whether temporaries are
    // considered: with false the search passes over the temporary and gives the user breakpoint.
    EXPECT_EQ(list.find(0x200), temporary);
    EXPECT_EQ(list.findContaining(0x201, false), user);
    EXPECT_EQ(list.findContaining(0x201, true), temporary);
    EXPECT_EQ(list.findContaining(0x202, true), nullptr);

    // Removal also takes the breakpoint off the hit list and gives it back to the caller, who
    // deletes it below. A second removal finds nothing and returns false.
    EXPECT_TRUE(list.remove(user));
    EXPECT_TRUE(list.hitList().empty());
    EXPECT_FALSE(list.remove(user));
    delete user;
    list.deleteAll(false);
    EXPECT_TRUE(list.all().empty());
}

TEST(ARMBreakpointListTest, EachAddressIsPlantedAndRemovedOnce)
{
    std::map<uint32_t, int> target;
    ARMBreakpointList list;
    bool temporaryDeleted = false;
    list.add(new PlantedBreakpoint(target, 0x300, 2, Exec));
    list.add(new PlantedBreakpoint(target, 0x300, 2, Temp, 0, &temporaryDeleted));
    // Two temporaries of their own on one address, as a step may make: planted and removed once.
    list.add(new PlantedBreakpoint(target, 0x400, 2, Temp));
    list.add(new PlantedBreakpoint(target, 0x400, 2, Temp));
    list.insertAllIntoTarget();
    EXPECT_EQ(target[0x300], 1);
    EXPECT_EQ(target[0x400], 1);

    // True limits the removal to temporaries. At 0x300 the user breakpoint still needs the
    // planting, so the count stays 1 although the temporary there is deleted.
    list.removeAllFromTarget(true);
    EXPECT_TRUE(temporaryDeleted);
    EXPECT_EQ(target[0x300], 1) << "the user breakpoint stays planted";
    EXPECT_EQ(target[0x400], 0) << "no planting left behind";
    ASSERT_EQ(list.all().size(), 1u);
    EXPECT_FALSE(list.all().front()->isTemporary());
}

TEST(ARMBreakpointListTest, AFailedRemovalStillDeletesTheBreakpoints)
{
    std::map<uint32_t, int> target;
    ARMBreakpointList list;
    bool deleted = false;
    auto *failing = new PlantedBreakpoint(target, 0x500, 2, Exec, 0, &deleted);
    failing->failRemoval = true;
    list.add(failing);
    // The exception reaches the caller, but the breakpoint is deleted and the list emptied all the
    // same.
    EXPECT_THROW(list.removeAllFromTarget(false), DebuggerBreakpointFailure);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(list.all().empty());
}

} // namespace
