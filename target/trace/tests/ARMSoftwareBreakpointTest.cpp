/*
 * Plants and removes software breakpoints and checks memory, the layer's calls and the flash list.
 * A breakpoint in RAM is written to the target at once, while one in flash only adds entries to a
 * FlashBreakpointList shared by all breakpoints of the test. Each test connects to a device before
 * it makes breakpoints.
 */
#include "ARMArch5SoftwareBreakpoint.h"
#include "ARMDISoftwareBreakpoint.h"
#include "BreakpointTestFixture.h"

#include <memory>

namespace {

class ARMSoftwareBreakpointTest : public BreakpointFixture
{
protected:
    // Makes a breakpoint without planting it; insert() does that. The breakpoint adds to the
    // fixture's flash list even from its destructor, so the list must outlive it.
    template <class Kind = ARMArch5SoftwareBreakpoint>
    std::unique_ptr<ARMSoftwareBreakpoint> make(uint32_t address, uint32_t flags = 0)
    {
        return std::make_unique<Kind>(flash, target, address, 0, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute | flags);
    }
    FlashBreakpointList flash;
};

TEST_F(ARMSoftwareBreakpointTest, PlantsTheBreakpointInstructionOfItsKind)
{
    struct Case {
        bool di;
        uint32_t flags;
        uint32_t planted;
    };
    // The word in RAM starts as 0xE3A00001. A two-byte breakpoint replaces 0x0001 only, leaving
    // 0xE3A0 above it; with ARMInstruction all four bytes go.
    const Case cases[] = {
        {false, 0, 0xE3A0BE00},                          // BKPT #0 in the low halfword only
        {false, ARMBreakpoint::ARMInstruction, 0xE1200070}, // BKPT #0
        {true, 0, 0xE3A0DFFF},
        {true, ARMBreakpoint::ARMInstruction, 0xDFFFDFFF},
    };
    connectTo("Cortex-A9");
    for (const Case &c : cases) {
        auto b = c.di ? make<ARMDISoftwareBreakpoint>(Ram, c.flags) : make(Ram, c.flags);
        EXPECT_FALSE(b->plantedAt(Ram)); // not even at its own address before planting
        b->insert();
        EXPECT_EQ(word(Ram), c.planted) << c.di << " " << c.flags;
        EXPECT_TRUE(b->plantedAt(Ram));
        // Only the exact start address matches, even when the breakpoint covers four bytes and so
        // includes Ram + 2.
        EXPECT_FALSE(b->plantedAt(Ram + 2));
        uint32_t address, size, saved;
        b->plantInfo(address, size, saved);
        EXPECT_EQ(address, Ram);
        EXPECT_EQ(size, c.flags ? 4u : 2u);
        // The saved instruction is as wide as the planted one: a halfword or the whole word.
        EXPECT_EQ(saved, c.flags ? 0xE3A00001u : 0x0001u);
        b->remove();
        EXPECT_EQ(word(Ram), 0xE3A00001u);
        EXPECT_FALSE(b->isPlanted());
    }
    EXPECT_TRUE(flash.empty());
}

TEST_F(ARMSoftwareBreakpointTest, FlashWritesWaitInTheListAndRAMWritesGoAtOnce)
{
    ImageLayer &layer = connectTo("Cortex-M4");
    auto inFlash = make(Flash);
    auto inRAM = make(Ram, ARMBreakpoint::ARMInstruction);
    EXPECT_TRUE(inFlash->isInReadOnlyMemory());
    EXPECT_FALSE(inRAM->isInReadOnlyMemory());
    inFlash->insert();
    inFlash->insert(); // planted already: nothing more
    // Flash itself is unchanged. The low halfword, 0x4770, is what the breakpoint has to put back
    // later.
    EXPECT_EQ(word(Flash), 0x46C04770u);
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0].address, Flash);
    EXPECT_EQ(flash[0].size, 2u);
    EXPECT_EQ(flash[0].savedInstruction, 0xBE00u);
    EXPECT_TRUE(flash[0].planting);
    inFlash->remove();
    inFlash->remove();
    // Removing adds a second entry with the old instruction instead of deleting the first, so the
    // list is a sequence of writes in order.
    ASSERT_EQ(flash.size(), 2u);
    EXPECT_EQ(flash[1].savedInstruction, 0x4770u);

    layer.calls.clear();
    inRAM->insert();
    inRAM->insert();
    inRAM->remove();
    inRAM->remove();
    // Four calls lead to two writes, because inserting twice or removing twice does nothing more.
    EXPECT_EQ(layer.calls, QStringList({"writeInstruction 0x20000100 0xe1200070 4",
                                        "writeInstruction 0x20000100 0xe3a00001 4"}));
}

TEST_F(ARMSoftwareBreakpointTest, DestroyingAPlantedBreakpointPutsTheInstructionBack)
{
    connectTo("Cortex-M4");
    {
        auto inFlash = make(Flash);
        auto inRAM = make(Ram, ARMBreakpoint::ARMInstruction);
        inFlash->insert();
        inRAM->insert();
    }
    EXPECT_EQ(word(Ram), 0xE3A00001u);
    // One entry comes from insert() and one from the destructor at the end of the block above.
    ASSERT_EQ(flash.size(), 2u);
    EXPECT_EQ(flash.back().savedInstruction, 0x4770u);
}

TEST_F(ARMSoftwareBreakpointTest, ABreakpointLeftInFlashIsAdopted)
{
    connectTo("Cortex-M4");
    flash.push_back({Flash, 2, 0xBE00, true}); // a breakpoint write still to be programmed
    flash.push_back({Flash, 2, 0x4770}); // and the instruction it replaced, waiting to go back
    // The constructor finds the waiting restore at its address, takes it off the list and keeps
    // 0x4770 as its saved instruction. The breakpoint therefore counts as planted before any
    // insert().
    auto again = make(Flash);
    EXPECT_TRUE(again->plantedAt(Flash));
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0].savedInstruction, 0xBE00u);
    again->insert(); // already there: nothing is planted over it
    EXPECT_EQ(flash.size(), 1u);
    uint32_t address, size, saved;
    again->plantInfo(address, size, saved);
    EXPECT_EQ(saved, 0x4770u);

    // Only read-only memory adopts, and only at the listed address.
    flash.push_back({Ram, 4, 0x12345678});
    // This entry lies two bytes beyond the breakpoint made at Flash + 2, so it does not match.
    flash.push_back({Flash + 4, 2, 0x4770});
    EXPECT_FALSE(make(Ram, ARMBreakpoint::ARMInstruction)->isPlanted());
    EXPECT_FALSE(make(Flash + 2)->isPlanted());
}

TEST_F(ARMSoftwareBreakpointTest, AFailedRestoreIsReportedAndThrown)
{
    set("target_poke_instruction_script", "poke($(address))");
    connectTo("Cortex-M4");
    auto b = make(Ram, ARMBreakpoint::ARMInstruction);
    b->insert();
    // Fails only the restore: the breakpoint is already planted through the same script.
    host.failScripts = true;
    EXPECT_THROW(b->remove(), HException);
    EXPECT_TRUE(host.messages.contains("Cannot remove the breakpoint at 0x20000100: "
                                       "Poke instruction script failed at 0x20000100"));
    // The destructor puts back an instruction that is still planted and could run the script
    // again, so scripts must work before b goes out of scope.
    host.failScripts = false;
}

} // namespace
