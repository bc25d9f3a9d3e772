/*
 * Checks address ranges, sorted lists of them and the memory image built from such a list. A
 * segment is an inclusive range with an access kind and an optional name; a list orders segments
 * by start and merges them on request as they are added; an image gives each segment its own bytes
 * and a shared byte order. Many of the numbers sit at the edges where inclusive ends, 32-bit
 * limits or the end of the 64-bit space matter.
 */
#include "MemoryImage.h"
#include "MemorySegmentList.h"

#include <gtest/gtest.h>

namespace {

// Converted before the shift, as shifting a 32-bit int by 32 is undefined.
const uint64_t fourGiB = uint64_t(1) << 32;

TEST(MemorySegment, OrdersItsEndsAndKeepsFullSizes)
{
    // The ends are given in the wrong order on purpose; the segment swaps them. Both ends count,
    // so the size is 0x200 - 0x100 + 1 = 0x101.
    const MemorySegment segment(0x200, 0x100, MemorySegment::ReadOnly, "flash");
    EXPECT_EQ(segment.start(), 0x100u);
    EXPECT_EQ(segment.end(), 0x200u);
    EXPECT_EQ(segment.size(), 0x101u);
    EXPECT_STREQ(segment.name(), "flash");
    EXPECT_EQ(MemorySegment(0, 1, 0).name(), nullptr);

    // A 4 GiB range keeps its size and compares with all 64 bits.
    const MemorySegment whole(0x100000000ull, 0x1FFFFFFFFull, 0);
    // Cut to 32 bits, this size would be 0 and the start would equal address 0, which the next two
    // checks rule out.
    EXPECT_EQ(whole.size(), fourGiB);
    EXPECT_FALSE(whole.contains(0x0));
    EXPECT_FALSE(whole.overlaps(MemorySegment(0, 0xFFFFFFFF, 0)));
    // The two ranges share exactly one address, 0x100000000.
    EXPECT_TRUE(whole.overlaps(MemorySegment(0xFFFFFFFF, 0x100000000ull, 0)));
}

TEST(MemorySegment, OverlapIsInclusive)
{
    const MemorySegment low(0, 0xFF, 0);
    EXPECT_FALSE(low.overlaps(MemorySegment(0x100, 0x1FF, 0)));
    // Here 0x100 belongs to both ranges; above, the first ends at 0xFF and merely touches the
    // second.
    EXPECT_TRUE(MemorySegment(0, 0x100, 0).overlaps(MemorySegment(0x100, 0x1FF, 0)));
}

TEST(MemorySegment, Prints)
{
    testing::internal::CaptureStdout();
    MemorySegment(0x100, 0x1FF, 0).print();
    MemorySegment(0x08000000, 0x0801FFFF, 1).print();
    // An access value that is neither of the two kinds prints nothing after the colon.
    MemorySegment(0, 0, 7).print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "0x100 - 0x1ff : readwrite\n0x8000000 - 0x801ffff : readonly\n0x0 - 0x0 : \n");
}

TEST(MemorySegmentList, MergesAdjacentAndOverlappingOfOneAccess)
{
    MemorySegmentList merged;
    // The last argument asks for merging. The first range ends at 0xFF and the next starts at
    // 0x100, so they join without sharing an address.
    merged.addReadWrite(0x0, 0xFF, true);
    merged.addReadWrite(0x100, 0x1FF, true);
    ASSERT_EQ(merged.count(), 1);
    EXPECT_EQ(merged.at(0)->start(), 0u);
    EXPECT_EQ(merged.at(0)->end(), 0x1FFu);

    MemorySegmentList apart;
    apart.addReadWrite(0x0, 0xFF, false);
    apart.addReadWrite(0x100, 0x1FF, false);
    EXPECT_EQ(apart.count(), 2);

    MemorySegmentList kinds;
    kinds.add(0x0, 0xFF, MemorySegment::ReadOnly, true);
    // Addresses 0x80 to 0xFF are in both segments, yet different access keeps them apart even with
    // merging on.
    kinds.add(0x80, 0x17F, MemorySegment::ReadWrite, true);
    ASSERT_EQ(kinds.count(), 2);
    EXPECT_EQ(kinds.at(0)->access(), MemorySegment::ReadOnly);
    EXPECT_EQ(kinds.at(1)->start(), 0x80u);

    // A bridge over two segments joins all three, whichever came first.
    for (bool reversed : {false, true}) {
        MemorySegmentList list;
        list.addReadWrite(reversed ? 0x300 : 0x100, reversed ? 0x3FF : 0x1FF, true);
        list.addReadWrite(reversed ? 0x100 : 0x300, reversed ? 0x1FF : 0x3FF, true);
        // Reaches from inside the lower segment to inside the upper one. The result spans 0x100 to
        // 0x3FF and carries the name of the segment added last.
        list.add(0x180, 0x380, 0, true, "joined");
        ASSERT_EQ(list.count(), 1);
        EXPECT_EQ(list.at(0)->start(), 0x100u);
        EXPECT_EQ(list.at(0)->end(), 0x3FFu);
        EXPECT_STREQ(list.at(0)->name(), "joined");
    }

    // A segment ending at 0xFFFFFFFF takes in no segment that follows it, but one that starts
    // right after it takes it in.
    MemorySegmentList high;
    high.addReadWrite(0xFFFFF000, 0xFFFFFFFF, true);
    high.addReadWrite(0x100000000ull, 0x100000FFFull, true);
    high.addReadWrite(0, 0xFF, true);
    ASSERT_EQ(high.count(), 2);
    // The two upper ranges have become 0xFFFFF000 to 0x100000FFF, at index 1 because the list is
    // sorted by start.
    EXPECT_EQ(high.at(1)->size(), 0x2000u);
    // Without gaps the sizes add up: 0x100 + 0x2000. With them the result is the span from 0 to
    // 0x100000FFF.
    EXPECT_EQ(high.totalSize(false), 0x2100u);
    EXPECT_EQ(high.totalSize(true), 0x100001000ull);
    MemorySegmentList top;
    top.addReadWrite(0x100000000ull, 0x100000FFFull, true);
    // The same two ranges in the other order stay apart, so the result depends on which was added
    // first.
    top.addReadWrite(0xFFFFF000, 0xFFFFFFFF, true);
    EXPECT_EQ(top.count(), 2);
    // Nor does the end of the 64-bit space wrap to meet address 0.
    MemorySegmentList wrap;
    wrap.addReadWrite(0, 0xFF, true);
    // The last address plus one would be 0 in 64-bit arithmetic, which must not count as adjacent
    // to the first segment.
    wrap.addReadWrite(0xFFFFFFFFFFFFFF00ull, 0xFFFFFFFFFFFFFFFFull, true);
    EXPECT_EQ(wrap.count(), 2);
}

TEST(MemorySegmentList, NewestOfEqualStartsComesFirst)
{
    MemorySegmentList list;
    list.add(0x100, 0x1FF, 0, false, "first");
    list.add(0x50, 0x60, 0, false);
    list.add(0x100, 0x10F, 1, false, "second");
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.at(0)->start(), 0x50u);
    // Both segments hold 0x100 and the search takes the first in list order. "second" ends at
    // 0x10F, so address 0x110, and a range that includes it, falls to "first".
    EXPECT_STREQ(list.find(0x100)->name(), "second");
    EXPECT_STREQ(list.find(0x110)->name(), "first");
    EXPECT_STREQ(list.findRange(0x100, 0x110)->name(), "first");
    EXPECT_EQ(list.find(0x200), nullptr);
    EXPECT_EQ(list.erase(0), 0);
    EXPECT_EQ(list.count(), 2);
}

TEST(MemorySegmentList, CoversRangeOnlyWithoutGapsInOneAccess)
{
    struct Case {
        uint64_t secondStart;
        int secondAccess;
        bool covered;
    };
    // Starting at 0x100 closes the gap, other access breaks the cover, and starting at 0x101
    // leaves address 0x100 out.
    for (const Case &c : {Case{0x100, 0, true}, Case{0x100, 1, false}, Case{0x101, 0, false}}) {
        MemorySegmentList list;
        list.addReadWrite(0x0, 0xFF, false);
        list.add(c.secondStart, 0x1FF, c.secondAccess, false);
        // The ends are passed high first; the order does not matter.
        EXPECT_EQ(list.coversRange(0x1FF, 0x0), c.covered) << std::hex << c.secondStart;
    }
    MemorySegmentList list;
    list.addReadWrite(0, 0xFF, false);
    EXPECT_TRUE(list.coversRange(0x10, 0x20));
    EXPECT_FALSE(list.coversRange(0x10, 0x100));
    EXPECT_FALSE(list.coversRange(0x100, 0x100));
}

TEST(MemorySegmentList, OverlapAndContainmentBetweenLists)
{
    MemorySegmentList memory;
    memory.add(0x08000000, 0x0801FFFF, 1, false, "flash");
    memory.add(0x20000000, 0x20004FFF, 0, false, "ram");
    MemorySegmentList file;
    // With no segments there is nothing that could lie outside.
    EXPECT_TRUE(file.allInside(memory));
    file.addReadWrite(0x08000000, 0x080003FF, false);
    file.addReadWrite(0x20000000, 0x200000FF, false);
    EXPECT_TRUE(file.allInside(memory));
    EXPECT_TRUE(file.overlapsAny(memory));
    // Touches just the last address of flash; the next range fills the gap between flash and ram
    // exactly.
    EXPECT_TRUE(memory.overlapsRange(0x0801FFFF, 0x08020000));
    EXPECT_FALSE(memory.overlapsRange(0x08020000, 0x1FFFFFFF));
    // Ends one address past ram, which is enough to fail containment although the rest is inside.
    file.addReadWrite(0x20004F00, 0x20005000, false);
    EXPECT_FALSE(file.allInside(memory));
}

TEST(MemoryImage, ReadsAndWritesInsideOneSegmentOnly)
{
    MemorySegmentList layout;
    layout.add(0x100, 0x1FF, 1, false, "rom");
    layout.addReadWrite(0x200, 0x2FF, false);
    MemoryImage image(layout, Endian::BigEndian);
    ASSERT_EQ(image.count(), 2);
    // The layout called this segment "rom", but the image does not take the name over.
    EXPECT_EQ(image.segment(0).name(), nullptr);
    image.fillReadWrite();

    unsigned char byte = 0;
    ASSERT_TRUE(image.readByte(0x250, byte));
    EXPECT_EQ(byte, 0xCD);
    const unsigned char word[] = {1, 2, 3, 4};
    // The four bytes end at 0x1FF inside the read-only segment, so access does not stop a write to
    // the image.
    EXPECT_TRUE(image.write(0x1FC, 4, word));
    unsigned char back[4] = {};
    EXPECT_FALSE(image.read(0x1FE, 4, back)); // spans two adjacent segments
    EXPECT_TRUE(image.read(0x1FC, 4, back));
    EXPECT_EQ(std::vector<unsigned char>(back, back + 4), std::vector<unsigned char>(word, word + 4));
    EXPECT_FALSE(image.writeByte(0x300, 9));
    // Address plus size would wrap round to 1, so a bounds check on the sum alone could let this
    // through.
    EXPECT_FALSE(image.read(0xFFFFFFFFFFFFFFFFull, 2, back));

    uint64_t offset = 0;
    // Gives the segment's whole buffer and puts the position in offset: 0x1FD - 0x100 = 0xFD,
    // where the second byte of word lies.
    const unsigned char *buffer = image.dataAt(0x1FD, 2, offset);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(offset, 0xFDu);
    EXPECT_EQ(buffer[offset], 2);
    EXPECT_EQ(Endian::unpackUINT32(buffer, 0xFC, image.byteOrder()), 0x01020304u);

    // This range has 2^64 addresses, a size that wraps to 0 in 64 bits. It must be refused, not
    // turned into an empty buffer.
    EXPECT_THROW(image.addSegment(0, UINT64_MAX, 0), std::bad_alloc);
    image.addSegment(0x401, 0x3FF, 0);
    // Index 2 also shows that the failed call left no segment behind.
    EXPECT_EQ(image.segment(2).start(), 0x3FFu);
    EXPECT_EQ(image.dataAt(0x401, 2, offset), nullptr);
    EXPECT_TRUE(image.write(0x3FF, 3, word));
}

TEST(MemoryImage, TypedAccessesInTheImagesByteOrder)
{
    for (Endian::EndianType order : {Endian::BigEndian, Endian::LittleEndian}) {
        MemorySegmentList layout;
        layout.addReadWrite(0x100, 0x1FF, false);
        layout.addReadWrite(0x200, 0x2FF, false);
        MemoryImage image(layout, order);
        const unsigned char bytes[] = {0x12, 0x34};
        ASSERT_TRUE(image.write(0x110, 2, bytes));
        uint16_t half = 0;
        ASSERT_TRUE(image.peekUINT16(0x110, half));
        // The bytes were written raw, so this value shows which order is used. The round trips
        // below would pass with either order, as long as poke and peek agree.
        EXPECT_EQ(half, order == Endian::BigEndian ? 0x1234 : 0x3412);
        uint32_t word = 0xAAAA;
        EXPECT_FALSE(image.peekUINT32(0x1FE, word)) << "split over two adjacent segments";
        // A failed peek leaves the caller's variable alone.
        EXPECT_EQ(word, 0xAAAAu);
        EXPECT_FALSE(image.pokeUINT32(0x1FE, 1));
        EXPECT_TRUE(image.pokeUINT16(0x120, 0xBEEF));
        EXPECT_TRUE(image.peekUINT16(0x120, half));
        EXPECT_EQ(half, 0xBEEF);
        EXPECT_TRUE(image.pokeUINT32(0x130, 0xDEADBEEF));
        EXPECT_TRUE(image.peekUINT32(0x130, word));
        EXPECT_EQ(word, 0xDEADBEEFu);
        uint64_t wide = 0;
        // Fills the last eight bytes, 0x2F8 to 0x2FF; one address further on, the read would need
        // 0x300.
        EXPECT_TRUE(image.pokeUINT64(0x2F8, 0x0123456789ABCDEFull));
        EXPECT_TRUE(image.peekUINT64(0x2F8, wide));
        EXPECT_EQ(wide, 0x0123456789ABCDEFull);
        EXPECT_FALSE(image.peekUINT64(0x2F9, wide));
    }
}

} // namespace
