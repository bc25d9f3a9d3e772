/*
 * Checks the ARM debugger core against a scripted target: the names and tables an architecture
 * profile selects, how location numbers reach registers and memory, and how the disassembly
 * window's range and caches behave. Each test builds its own sessions, sets the target's public
 * fields, calls the debugger and then compares the answer or what the target recorded. No state
 * passes from one test to another.
 */
#include "ARMDebuggerSession.h"

#include <utility>
#include <gtest/gtest.h>

TEST(ARMDebuggerCoreTest, ProfileDecidesInstructionSetsAndDebugIOTypeItsKind)
{
    ARMDebuggerSession m(v7M);
    EXPECT_EQ(m.debugger.instructionSet, 2);
    EXPECT_TRUE(m.debugger.instructionSetNames().isEmpty());
    ARMDebuggerSession a(v7A);
    EXPECT_EQ(a.debugger.instructionSet, 1);
    EXPECT_EQ(a.debugger.instructionSetNames(), QStringList({"ARM", "Thumb"}));
    // 0x1002 is not word aligned, so no ARM instruction can start there; 2 is expected although
    // the session's own set is 1.
    EXPECT_EQ(a.debugger.instructionSetAt(0x1002), 2);

    const std::pair<const char *, int> kinds[] = {{"None", 0}, {"Breakpoint", 1}, {"DCC", 3}, {"Polling", 1}};
    for (const auto &[name, kind] : kinds)
        EXPECT_EQ(ARMDebuggerSession(v7M, name).debugger.debugIOKind, kind) << name;
}

TEST(ARMDebuggerCoreTest, VectorCatchFollowsTheTablesOfTheTargetKind)
{
    ARMDebuggerSession m(v7M);
    m.debugger.setVectorCatch("HardFault", true);
    // The scripted target reports catch kind 2 unless a test changes it, and there HardFault is
    // bit 10 of the mask.
    EXPECT_EQ(m.target.mask, 1u << 10);
    EXPECT_TRUE(m.debugger.isVectorCatchEnabled("HardFault"));
    EXPECT_FALSE(m.debugger.isVectorCatchEnabled("Nothing"));
    QStringList names;
    EXPECT_EQ(m.debugger.vectorCatchNames(names), "V7M Exceptions");
    EXPECT_EQ(names.size(), 8);

    ARMDebuggerSession v8m(v8M_Mainline);
    names.clear();
    EXPECT_EQ(v8m.debugger.vectorCatchNames(names), "V8M Exceptions");
    EXPECT_EQ(names.last(), "SecureFault");

    ARMDebuggerSession ar(v7A);
    ar.target.catchKind = 0;
    ar.target.mask = 0x5;
    // Under kind 0 this name changes no bit, so the mask stays 0x5, but the mask is still written
    // back: the last recorded call is setMask.
    ar.debugger.setVectorCatch("HardFault", true);
    EXPECT_EQ(ar.target.mask, 0x5u);
    EXPECT_EQ(ar.target.calls.back(), "setMask");
    // 0x18 sets bits 3 and 4, yet a single name is expected.
    ar.target.reason = 0x18;
    QString title;
    EXPECT_EQ(ar.debugger.stopExceptionName(title), "P_Abort");
    EXPECT_EQ(title, "ARM Exceptions");

    ARMDebuggerSession a8(v8A);
    a8.target.catchKind = 3;
    // Bit 16 is the one bit set, so under kind 3 it alone must make Reset count as enabled.
    a8.target.mask = 1u << 16;
    EXPECT_TRUE(a8.debugger.isVectorCatchEnabled("Reset"));
}

TEST(ARMDebuggerCoreTest, AddressTextsAndCores)
{
    ARMDebuggerSession s;
    SymbolicDebuggerInterface &interface = s.debugger;
    EXPECT_EQ(interface.codeAddressText(0x1235), "0x00001234");
    EXPECT_EQ(interface.codeAddressText(0x1A5), "0x000001A4") << "a Thumb address without its state bit";
    EXPECT_EQ(interface.dataAddressText(0xABCDEF01), "0xABCDEF00");
    s.target.cores = {"A"};
    // One core leaves nothing to choose, so the list is empty; from two on, "All" is added after
    // the names.
    EXPECT_TRUE(s.debugger.coreNames().isEmpty());
    s.target.cores = {"A", "B"};
    EXPECT_EQ(s.debugger.coreNames(), QStringList({"A", "B", "All"}));
    s.debugger.selectCore("B");
    EXPECT_EQ(s.debugger.selectedCore(), "B");
    EXPECT_EQ(s.debugger.selectedCoreId, 1);
    // An unknown name falls back to "All" with id 0 instead of keeping B.
    s.debugger.selectCore("C");
    EXPECT_EQ(s.debugger.selectedCore(), "All");
    EXPECT_EQ(s.debugger.selectedCoreId, 0);
    // The trace shows the records of the id the target reports; 0 would show every core.
    s.target.coreIds = {1, 2};
    // B got id 1 above because the target reports the index while coreIds is empty. A stands at
    // index 0 but now reports coreIds[0], which is 1, so an index used as the id would fail here.
    s.debugger.selectCore("A");
    EXPECT_EQ(s.debugger.selectedCoreId, 1);
}

TEST(ARMDebuggerCoreTest, LocationsReachRegisterBytesSlotsAndMemory)
{
    ARMDebuggerSession s;
    s.registers().write(19, 0x00A1B2C3);
    uint64_t value = 0;
    // Location 192 is 19 * 10 + 2, byte 2 of register 19: 0xA1 in 0x00A1B2C3. Location 190 is byte
    // 0, so writing 0x55 there must leave the upper three bytes alone, even though the size passed
    // is 4.
    ASSERT_TRUE(s.debugger.readLocation(nullptr, 192, 4, true, value));
    EXPECT_EQ(value, 0xA1u);
    ASSERT_TRUE(s.debugger.writeLocation(nullptr, 190, 4, 0x55, true));
    EXPECT_EQ(s.registers().read(19), 0x00A1B255u);
    EXPECT_FALSE(s.debugger.readLocation(nullptr, 115, 4, true, value)) << "a mode register needs a frame";
    ASSERT_TRUE(s.debugger.writeLocation(nullptr, 115, 4, 0x2000, true));
    EXPECT_EQ(s.registers().programCounter(), 0x2000u);
    EXPECT_TRUE(s.debugger.isProgramCounter(115));
    EXPECT_FALSE(s.debugger.readLocation(nullptr, 0xEE010F00, 4, true, value)) << "no coprocessor on this target";

    ASSERT_TRUE(s.debugger.writeLocation(nullptr, 0x20000000, 4, 0x11223344, false));
    // Memory is little-endian, so at the same address kind 2 gives the low half 0x3344 and kind 1
    // the low byte 0x44. Kind 0 reads a whole word just as 4 does, while 3 is refused with false.
    const std::pair<int, uint64_t> reads[] = {{4, 0x11223344}, {0, 0x11223344}, {2, 0x3344}, {1, 0x44}};
    for (const auto &[kind, expected] : reads) {
        ASSERT_TRUE(s.debugger.readLocation(nullptr, 0x20000000, kind, false, value)) << kind;
        EXPECT_EQ(value, expected) << kind;
    }
    EXPECT_FALSE(s.debugger.readLocation(nullptr, 0x20000000, 3, false, value));
}

TEST(ARMDebuggerCoreTest, RegisterNamesAndGroupsOfTheProfileAndTheTarget)
{
    for (ARMArchitecture architecture : {v7M, v7A}) {
        ARMDebuggerSession s(architecture);
        const QStringList names = s.debugger.registerNames();
        ASSERT_EQ(names.size(), 17);
        for (int number = 0; number < 17; ++number)
            EXPECT_EQ(std::as_const(s.debugger).registerNumber(names[number]), number) << names[number].toStdString();
        // The windows ask through the base: the names and the program counter are the profile's.
        SymbolicDebuggerInterface &windows = s.debugger;
        EXPECT_EQ(windows.registerName(20), architecture == v7M ? "unknown" : "r11_fiq");
        EXPECT_EQ(windows.registerName(15), names[15]);
        // 115 is the program counter's number plus 100, and it must count as the program counter
        // just like 15; 14 and 114 must not.
        for (const auto &[number, isPC] : {std::pair{15u, true}, {115u, true}, {14u, false}, {114u, false}})
            EXPECT_EQ(windows.isProgramCounterRegister(number), isPC) << number;
    }
    // Without a register description only the target's components are groups.
    ARMDebuggerSession s;
    EXPECT_EQ(s.debugger.registerGroupNames(), QStringList({"DWT"}));
    EXPECT_EQ(s.debugger.componentRegisterNames("DWT"), QStringList({"CTRL", "CYCCNT"}));
    EXPECT_TRUE(s.debugger.componentRegisterNames("None").isEmpty());
    // The windows take a listed component's registers as its group.
    SymbolicDebuggerInterface &windows = s.debugger;
    // The address is compared, not the contents: the group has to be the target's own list rather
    // than a copy.
    EXPECT_EQ(windows.registerGroup("DWT"), &s.target.componentRegisters);
    EXPECT_EQ(windows.registerGroup("None"), nullptr);
    EXPECT_EQ(static_cast<SymbolicDebuggerInterface &>(s.debugger).registerNumber(QStringLiteral("sp")), 13u);
    // The mask is the complement of the given bits within 32 bits: 0xFFFF0000 leaves 0xFFFF, and
    // no bit above 31 may appear.
    for (const auto &[bits, mask] : {std::pair{0u, 0xFFFFFFFFull}, {0xFFFF0000u, 0xFFFFull}, {0xFFFFFFFFu, 0ull}})
        EXPECT_EQ(windows.registerWriteMask(bits), mask) << bits;
}

TEST(ARMDebuggerCoreTest, TheDisassemblyWindowScrollsBy256BytesAndListsAtMost64KiB)
{
    ARMDebuggerSession s;
    s.debugger.rangeStart = 0x100;
    s.debugger.rangeEnd = 0xFFFFFF80;
    // True moves the start down by 0x100 to 0, false moves the end up by 0x100. In 32 bits that
    // end would wrap to 0x80, below where it began.
    s.debugger.scrollDisassembly(true);
    s.debugger.scrollDisassembly(false);
    EXPECT_EQ(s.debugger.rangeStart, 0u);
    EXPECT_EQ(s.debugger.rangeEnd, 0x100000080u) << "the end moves on 64-bit addresses";
    // A window scrolled out over the whole address space is not read whole.
    EXPECT_EQ(s.debugger.disassembleRange()->end, 0x10000u);
    ASSERT_EQ(s.debugger.disassemblyCache.size(), 1u);
    s.debugger.resetState(false);
    EXPECT_TRUE(s.debugger.disassemblyCache.empty());
    EXPECT_TRUE(s.debugger.codeCache.empty());
}

TEST(ARMDebuggerCoreTest, ChoosingTheOtherInstructionSetDropsTheListingDecodedInTheFirst)
{
    ARMDebuggerSession s(v7A);
    s.debugger.rangeStart = 0x1000;
    s.debugger.rangeEnd = 0x10FF;
    s.debugger.disassembleRange();
    // The session already decodes as ARM, so this call changes nothing and the cached listing has
    // to survive it.
    s.debugger.setInstructionSet("ARM");
    EXPECT_EQ(s.debugger.disassemblyCache.size(), 1u) << "the same instruction set keeps the listing";
    s.debugger.setInstructionSet("Thumb");
    EXPECT_EQ(s.debugger.instructionSetName(), "Thumb");
    EXPECT_TRUE(s.debugger.disassemblyCache.empty());
    EXPECT_TRUE(s.debugger.codeCache.empty());
}
