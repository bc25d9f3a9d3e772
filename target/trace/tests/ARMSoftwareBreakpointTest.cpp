#include "ARMArch5SoftwareBreakpoint.h"
#include "ARMDISoftwareBreakpoint.h"

#include "target/arm/tests/ARMTargetStubs.h"
#include "target/core/tests/TargetTestDoubles.h"

#include "HException.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Flash below 0x10000 and RAM at 0x20000000; writes to flash can be made to fail, as a flash
// that cannot be programmed would.
class FlashMemory : public RecordingMemory
{
public:
    FlashMemory()
    {
        segments.add(0x0, 0xFFFF, MemorySegment::ReadOnly, false, "FLASH");
        segments.add(0x20000000, 0x2000FFFF, MemorySegment::ReadWrite, false, "RAM");
    }
    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override
    {
        if (address < 0x10000 && flashFails)
            throw HException("flash programming failed");
        RecordingMemory::pokeBytes(address, count, data);
    }
    bool flashFails = false;
};

// An ARM target whose loads and breakpoints go through that memory.
class FlashTarget : public ARMTargetStubs<ARMTargetInterface>
{
public:
    explicit FlashTarget(TargetInterfaceHelperFunctions *helper)
        : ARMTargetStubs(QString(), QString(), 0, "flash", helper)
    {
    }
    void connect(const QString &, bool) override {}
    void disconnect() override {}
    TargetMemoryInterface *memoryInterface() override { return &memory; }
    void pokeBytes(uint64_t address, uint32_t count, const unsigned char *data) override
    {
        memory.pokeBytes(address, count, data);
    }
    bool peekBytes(uint64_t address, uint32_t count, unsigned char *buffer) override
    {
        return memory.peekBytes(address, count, buffer);
    }
    uint32_t word(uint64_t address) { return memory.peekUint32(address); }

    FlashMemory memory;
};

struct Session
{
    Session()
    {
        target.memory.pokeUint32(0x1000, 0x46C04770);     // BX LR; NOP
        target.memory.pokeUint32(0x20000100, 0xE3A00001); // MOV R0, #1
    }
    template <class Kind = ARMArch5SoftwareBreakpoint>
    std::unique_ptr<ARMSoftwareBreakpoint> breakpoint(uint32_t address, uint32_t flags = 0)
    {
        return std::make_unique<Kind>(flash, target, address, 0, 0, 0xFFFFFFFF, 0,
                                      ARMBreakpoint::Execute | flags);
    }
    RecordingHelper helper;
    FlashTarget target{&helper};
    FlashBreakpointList flash;
};

TEST(ARMSoftwareBreakpointTest, PlantsTheBreakpointInstructionOfItsKind)
{
    Session s;
    auto thumb = s.breakpoint(0x1000);
    EXPECT_FALSE(thumb->plantedAt(0x1000));
    thumb->insertIntoTarget();
    EXPECT_EQ(s.target.word(0x1000), 0x46C0BE00u); // BKPT #0 in the low halfword only
    EXPECT_TRUE(thumb->plantedAt(0x1000));
    EXPECT_FALSE(thumb->plantedAt(0x1002));
    uint32_t address, size, saved;
    thumb->plantInfo(address, size, saved);
    EXPECT_EQ(address, 0x1000u);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(saved, 0x4770u);
    EXPECT_TRUE(thumb->isInReadOnlyMemory());

    auto arm = s.breakpoint<ARMDISoftwareBreakpoint>(0x20000100, ARMBreakpoint::ARMInstruction);
    arm->insertIntoTarget();
    EXPECT_EQ(s.target.word(0x20000100), 0xDFFFDFFFu);
    EXPECT_FALSE(arm->isInReadOnlyMemory());
    arm->remove();
    EXPECT_EQ(s.target.word(0x20000100), 0xE3A00001u);
    EXPECT_FALSE(arm->isPlanted());
}

TEST(ARMSoftwareBreakpointTest, FlashBreakpointsAreTakenOutOfFlash)
{
    Session s;
    auto b = s.breakpoint(0x1000);
    b->insertIntoTarget();
    b->remove();
    EXPECT_EQ(s.target.word(0x1000), 0x46C04770u);
    EXPECT_TRUE(s.flash.empty());
}

TEST(ARMSoftwareBreakpointTest, EndingTheSessionRemovesEveryPlantedBreakpoint)
{
    Session s;
    {
        auto inFlash = s.breakpoint(0x1000);
        auto inRAM = s.breakpoint(0x20000100, ARMBreakpoint::ARMInstruction);
        inFlash->insertIntoTarget();
        inRAM->insertIntoTarget();
    } // the session's breakpoints go, on whatever path ends it
    EXPECT_EQ(s.target.word(0x1000), 0x46C04770u);
    EXPECT_EQ(s.target.word(0x20000100), 0xE3A00001u);
}

TEST(ARMSoftwareBreakpointTest, ABreakpointLeftInFlashIsAdoptedByTheNextSession)
{
    Session s;
    auto b = s.breakpoint(0x1000);
    b->insertIntoTarget();
    s.target.memory.flashFails = true;
    EXPECT_THROW(b->remove(), HException);
    ASSERT_EQ(s.flash.size(), 1u);
    EXPECT_EQ(s.flash[0].savedInstruction, 0x4770u);
    ASSERT_FALSE(s.helper.log.empty());
    EXPECT_EQ(s.helper.log.back(),
              "error: Cannot remove the breakpoint at 0x00001000: flash programming failed");
    b.reset();

    s.target.memory.flashFails = false;
    auto again = s.breakpoint(0x1000);
    EXPECT_TRUE(again->plantedAt(0x1000));
    EXPECT_TRUE(s.flash.empty());
    again->insertIntoTarget(); // already there: nothing is planted over it
    again.reset();
    EXPECT_EQ(s.target.word(0x1000), 0x46C04770u);
}

} // namespace
