// The ELF reader and plug-ins derive from these classes and call them through their virtual
// tables, so every virtual operation keeps its slot. Under the Itanium C++ ABI a pointer to a
// virtual member holds 1 plus the slot's byte offset in the table.
#include "CodeBuffer.h"
#include "LoadFileFactory.h"
#include "LoadFileInterface.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

template <typename Member>
long slot(Member member)
{
    uintptr_t words[2];
    static_assert(sizeof(Member) == sizeof words, "Itanium member pointers");
    std::memcpy(words, &member, sizeof words);
    return (words[0] & 1) ? long((words[0] - 1) / sizeof(void *)) : -1;
}

// Reaches the protected slot.
struct ReaderSlots : LoadFileInterface {
    static long readSectionsSlot() { return slot(&ReaderSlots::readSections); }
};

} // namespace

TEST(VirtualLayout, LoadFileClasses)
{
    // Slots 0 and 1 hold the destructors.
    EXPECT_EQ(slot(&LoadFileSectionInterface::name), 2);
    EXPECT_EQ(slot(&LoadFileSectionInterface::address), 3);
    EXPECT_EQ(slot(&LoadFileSectionInterface::size), 4);
    EXPECT_EQ(slot(&LoadFileSectionInterface::data), 5);
    EXPECT_EQ(slot(&LoadFileSectionInterface::copyData), 6);
    EXPECT_EQ(slot(&LoadFileSectionInterface::releaseCopy), 7);

    EXPECT_EQ(slot(&LoadFileInterface::hasEntryPoint), 2);
    EXPECT_EQ(slot(&LoadFileInterface::setEntryPoint), 3);
    EXPECT_EQ(slot(&LoadFileInterface::entryPoint), 4);
    EXPECT_EQ(slot(&LoadFileInterface::hasAddresses), 5);
    EXPECT_EQ(slot(&LoadFileInterface::setLoadAddress), 6);
    EXPECT_EQ(slot(&LoadFileInterface::makeContiguous), 7);
    EXPECT_EQ(slot(&LoadFileInterface::sortSections), 8);
    EXPECT_EQ(slot(&LoadFileInterface::hasDebugInformation), 9);
    EXPECT_EQ(slot(&LoadFileInterface::debugLoadAddress), 10);
    EXPECT_EQ(ReaderSlots::readSectionsSlot(), 11);

    EXPECT_EQ(slot(&LoadFileFactory::create), 2);
    EXPECT_EQ(slot(&LoadFileFactory::release), 3);
    EXPECT_EQ(slot(&LoadFileFactory::typeFromFileName), 4);

    EXPECT_EQ(slot(&CodeBuffer::setAddress), 2);
    EXPECT_EQ(slot(&CodeBuffer::writeByte), 3);
    EXPECT_EQ(slot(&CodeBuffer::finish), 4);
}
