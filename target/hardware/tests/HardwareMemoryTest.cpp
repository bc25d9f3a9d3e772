// Memory access of a hardware target: restricted to the project's segments when the project asks,
// refused bytes reading as 0xFE, and the part of a block read that a segment permits read for real.
#include "BreakpointTestFixture.h"

#include "settings/PropertyClass.h"
#include "target/options/ARMHardwarePropertyClasses.h"
#include "target/options/TargetPropertyRun.h"

namespace {

class HardwareMemoryTest : public BreakpointFixture
{
protected:
    ImageLayer &connectRestricted(const char *restrict)
    {
        // Not among the classes a hardware target registers: a project that restricts its
        // accesses registers it itself.
        const auto &rows = ARMHardwarePropertyClasses::classes();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->name() == "arm_target_restrict_memory_accesses")
                registerPropertyRun(system.get(), rows, int(i), 1, false, AnyArchitecture);
        set("arm_target_restrict_memory_accesses", restrict);
        ImageLayer &layer = connectTo("Cortex-M4");
        target.memorySegments().add(0x40000000, 0x400000FF, MemorySegment::WriteOnly, false, "FIFO");
        layer.putLittleEndian(0x20000000, 0x11223344, 4);
        layer.putLittleEndian(0x40000000, 0x55667788, 4);
        layer.putLittleEndian(0x2000FFFC, 0xAABBCCDD, 4);
        layer.putLittleEndian(0x20010000, 0x99999999, 4);
        return layer;
    }
};

TEST_F(HardwareMemoryTest, RestrictedAccessesStayInsideTheSegmentsThatPermitThem)
{
    ImageLayer &layer = connectRestricted("Yes");
    TargetMemoryInterface &memory = *target.memoryInterface();
    // A write into read-only memory is not attempted; one into RAM is.
    const uint8_t bytes[4] = {1, 2, 3, 4};
    layer.byteWrites.clear();
    target.pokeBytes(Flash, 4, bytes);
    EXPECT_TRUE(layer.byteWrites.isEmpty());
    EXPECT_EQ(word(Flash), 0x46C04770u);
    target.pokeBytes(0x20000010, 4, bytes);
    EXPECT_EQ(word(0x20000010), 0x04030201u);
    // A read of write-only memory gives 0xFE bytes.
    uint8_t read[8] = {};
    EXPECT_FALSE(target.peekBytes(0x40000000, 4, read));
    EXPECT_EQ(read[0], 0xFE);
    EXPECT_EQ(memory.peekUint32(0x40000000), 0xFEFEFEFEu);
    // A block read from RAM into unmapped memory reads the RAM part only.
    memory.readBytes(0x2000FFFC, 8, read);
    EXPECT_EQ(std::vector<uint8_t>(read, read + 8), std::vector<uint8_t>({0xDD, 0xCC, 0xBB, 0xAA, 0xFE, 0xFE, 0xFE, 0xFE}));
    uint32_t words[2] = {};
    EXPECT_FALSE(target.peekWords(0x2000FFFC, 2, words));
    EXPECT_EQ(words[0], 0xFEFEFEFEu) << "only the block read is read in part";
    EXPECT_FALSE(memory.verify(0x40000000, 4, bytes));
}

// A range the memory map forbids is never read through the probe: the host shows what it has
// there, in the read's own units, and a host without anything leaves the 0xFE fill refused.
TEST_F(HardwareMemoryTest, ARangeOfAccessNoneIsShownByTheHost)
{
    ImageLayer &layer = connectRestricted("Yes");
    target.memorySegments().add(0x50000000, 0x500000FF, 3 /* None */, false, "Secure");
    layer.putLittleEndian(0x50000000, 0x12345678, 4);
    TargetMemoryInterface &memory = *target.memoryInterface();
    uint8_t bytes[4] = {};
    uint16_t halves[2] = {};
    uint32_t words[2] = {};
    EXPECT_FALSE(target.peekBytes(0x50000000, 4, bytes));
    EXPECT_EQ(bytes[0], 0xFE);
    EXPECT_EQ(memory.peekUint32(0x50000010), 0xFEFEFEFEu);

    host.servesNoAccess = true;
    host.noAccessReads.clear();
    ASSERT_TRUE(target.peekBytes(0x50000004, 4, bytes));
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), std::vector<uint8_t>({0x04, 0x05, 0x06, 0x07}));
    ASSERT_TRUE(target.peekHalfWords(0x50000010, 2, halves));
    EXPECT_EQ(halves[1], 0x12);
    ASSERT_TRUE(target.peekWords(0x50000020, 2, words));
    EXPECT_EQ(words[1], 0x24u);
    EXPECT_EQ(memory.peekUint32(0x50000040), 0x40u);
    uint8_t block[8] = {};
    ASSERT_TRUE(memory.readBytes(0x50000080, 8, block));
    EXPECT_EQ(block[7], 0x87);
    EXPECT_EQ(host.noAccessReads, QStringList({"1 0x50000004 4", "2 0x50000010 2", "4 0x50000020 2",
                                               "4 0x50000040 1", "1 0x50000080 8"}));
    // Refusals of other kinds are not the host's: write-only memory, and a range only partly None.
    host.noAccessReads.clear();
    EXPECT_FALSE(target.peekBytes(0x40000000, 4, bytes));
    EXPECT_FALSE(target.peekBytes(0x500000FE, 4, bytes));
    EXPECT_EQ(bytes[0], 0xFE);
    EXPECT_TRUE(host.noAccessReads.isEmpty());
}

// A single word is one 32-bit access, refused, shown by the host or with breakpoints hidden as the
// wider reads are.
TEST_F(HardwareMemoryTest, AWordIsOneAccessOfItsOwn)
{
    ImageLayer &layer = connectRestricted("Yes");
    target.memorySegments().add(0x50000000, 0x500000FF, 3 /* None */, false, "Secure");
    TargetMemoryInterface &memory = *target.memoryInterface();
    layer.byteWrites.clear();
    memory.pokeWord(0x20000020, 0xCAFEF00D);
    EXPECT_EQ(word(0x20000020), 0xCAFEF00Du);
    EXPECT_TRUE(layer.byteWrites.isEmpty()) << layer.byteWrites.join(";").toStdString();
    memory.pokeWord(Flash, 0x12345678);
    EXPECT_EQ(word(Flash), 0x46C04770u) << "read-only memory is not written";

    EXPECT_EQ(memory.peekWord(0x40000000), 0xFEFEFEFEu);
    EXPECT_EQ(memory.peekWord(0x50000040), 0xFEFEFEFEu) << "a host with nothing there";
    host.servesNoAccess = true;
    host.noAccessReads.clear();
    EXPECT_EQ(memory.peekWord(0x50000040), 0x40u);
    EXPECT_EQ(host.noAccessReads, QStringList({"4 0x50000040 1"}));

    software(Ram);
    target.insertBreakpoints();
    EXPECT_EQ(memory.peekWord(Ram), 0xE3A00001u);
}

TEST_F(HardwareMemoryTest, WithoutRestrictionNoSegmentIsConsulted)
{
    ImageLayer &layer = connectRestricted("No");
    TargetMemoryInterface &memory = *target.memoryInterface();
    EXPECT_EQ(memory.peekUint32(0x40000000), 0x55667788u);
    uint8_t read[8] = {};
    ASSERT_TRUE(memory.readBytes(0x2000FFFC, 8, read));
    EXPECT_EQ(read[4], 0x99);
    const uint8_t bytes[4] = {1, 2, 3, 4};
    memory.writeBytes(Flash + 8, 4, bytes);
    EXPECT_EQ(layer.getLittleEndian(Flash + 8, 4), 0x04030201u);
    EXPECT_TRUE(memory.verify(Flash + 8, 4, bytes));
}

TEST_F(HardwareMemoryTest, EveryWidthHidesAPlantedBreakpoint)
{
    connectTo("Cortex-M4", "Disabled");
    software(Ram);
    target.insertBreakpoints();
    TargetMemoryInterface &memory = *target.memoryInterface();
    EXPECT_NE(current->getLittleEndian(Ram, 4), 0xE3A00001u) << "the breakpoint is planted";
    EXPECT_EQ(memory.peekUint32(Ram), 0xE3A00001u);
    uint16_t halves[2] = {};
    ASSERT_TRUE(memory.peekMultUint16(Ram, 2, halves));
    EXPECT_EQ(halves[0], 0x0001);
    uint8_t bytes[4] = {};
    ASSERT_TRUE(memory.readBytes(Ram, 4, bytes));
    EXPECT_EQ(bytes[3], 0xE3);
    const uint8_t program[4] = {0x01, 0x00, 0xA0, 0xE3};
    EXPECT_TRUE(memory.verify(Ram, 4, program)) << "a planted breakpoint is not a difference";
}

} // namespace
