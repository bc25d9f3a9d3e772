/*
 * Checks the byte-order packers and unpackers against literal byte patterns and by round trips in
 * both orders. Fields are placed at offsets other than zero as well, and the unusual widths 0, -1
 * and 10 are included. Guard bytes show that a write stays inside its field.
 */
#include "Endian.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using Bytes = std::vector<unsigned char>;

TEST(Endian, FixedWidthsInBothOrders)
{
    unsigned char buf[10] = {};
    Endian::packUINT32(buf, 1, 0x11223344, Endian::BigEndian);
    EXPECT_EQ(Bytes(buf + 1, buf + 5), (Bytes{0x11, 0x22, 0x33, 0x44}));
    Endian::packUINT32(buf, 1, 0x11223344, Endian::LittleEndian);
    EXPECT_EQ(Bytes(buf + 1, buf + 5), (Bytes{0x44, 0x33, 0x22, 0x11}));
    // An order outside the enumeration acts as big-endian. The buffer held the reversed bytes
    // before, so the check sees a real write, and the next two reads use its result.
    Endian::packUINT32(buf, 1, 0x11223344, static_cast<Endian::EndianType>(7));
    EXPECT_EQ(Bytes(buf + 1, buf + 5), (Bytes{0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(Endian::unpackUINT32(buf, 1, Endian::BigEndian), 0x11223344u);
    EXPECT_EQ(Endian::unpackUINT32(buf, 1, Endian::LittleEndian), 0x44332211u);

    Endian::packUINT16(buf, 0, 0xABCD, Endian::LittleEndian);
    EXPECT_EQ(Bytes(buf, buf + 2), (Bytes{0xCD, 0xAB}));
    EXPECT_EQ(Endian::unpackUINT16(buf, 0, Endian::BigEndian), 0xCDAB);

    // Offset 2 makes the field end exactly at the end of the 10-byte buffer.
    Endian::packUINT64(buf, 2, 0x0102030405060708ul, Endian::BigEndian);
    EXPECT_EQ(Bytes(buf + 2, buf + 10), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Endian::unpackUINT64(buf, 2, Endian::LittleEndian), 0x0807060504030201ul);

    const unsigned char three[] = {0x12, 0x34, 0x56};
    EXPECT_EQ(Endian::unpackUINT24(three, 0, Endian::BigEndian), 0x123456u);
    EXPECT_EQ(Endian::unpackUINT24(three, 0, Endian::LittleEndian), 0x563412u);
}

TEST(Endian, SignedFormsKeepTheBits)
{
    unsigned char buf[8];
    for (Endian::EndianType order : {Endian::LittleEndian, Endian::BigEndian}) {
        Endian::packINT16(buf, 0, -2, order);
        EXPECT_EQ(Endian::unpackUINT16(buf, 0, order), 0xFFFE);
        EXPECT_EQ(Endian::unpackINT16(buf, 0, order), -2);
        Endian::packINT32(buf, 0, -123456, order);
        EXPECT_EQ(Endian::unpackINT32(buf, 0, order), -123456);
        // The magnitude exceeds 32 bits, so losing the upper half would show.
        Endian::packINT64(buf, 0, -5000000000l, order);
        EXPECT_EQ(Endian::unpackINT64(buf, 0, order), -5000000000l);
    }
}

TEST(Endian, AnyWidthIsTheInverseOfPacking)
{
    const unsigned char bytes[] = {0x12, 0x34, 0x56};
    EXPECT_EQ(Endian::unpackNumber(bytes, 0, 3, Endian::BigEndian), 0x123456u);
    EXPECT_EQ(Endian::unpackNumber(bytes, 0, 3, Endian::LittleEndian), 0x563412u);
    // A width of zero or less reads nothing and gives 0.
    EXPECT_EQ(Endian::unpackNumber(bytes, 0, 0, Endian::LittleEndian), 0u);
    EXPECT_EQ(Endian::unpackNumber(bytes, 0, -1, Endian::BigEndian), 0u);
    EXPECT_EQ(Endian::unpackNumber(bytes, 0, 1, Endian::BigEndian), 0x12u);

    for (Endian::EndianType order : {Endian::LittleEndian, Endian::BigEndian})
        for (int width = 1; width <= 8; ++width) {
            SCOPED_TRACE(width);
            unsigned char buf[8];
            const unsigned long value = 0xF1E2D3C4B5A69788ul;
            // Packing keeps the low bytes: width 3 leaves 0xA69788. Width 8 is handled apart
            // because shifting a 64-bit value by 64 is undefined.
            const unsigned long low = width == 8 ? value : value & ((1ul << (8 * width)) - 1);
            Endian::packNumber(buf, 0, value, width, order);
            EXPECT_EQ(Endian::unpackNumber(buf, 0, width, order), low);
        }
}

TEST(Endian, WideAndEmptyFields)
{
    unsigned char buf[12];
    // The first and last byte lie outside the field and must still be 0xAA afterwards.
    memset(buf, 0xAA, sizeof buf);
    // The value has eight bytes and the field ten, so two zero bytes are added at the most
    // significant end: last in little-endian order, first in big-endian order.
    Endian::packNumber(buf, 1, 0x0102030405060708ul, 10, Endian::LittleEndian);
    EXPECT_EQ(Bytes(buf, buf + 12),
              (Bytes{0xAA, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0xAA}));
    Endian::packNumber(buf, 1, 0x0102030405060708ul, 10, Endian::BigEndian);
    EXPECT_EQ(Bytes(buf, buf + 12),
              (Bytes{0xAA, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0xAA}));
    EXPECT_EQ(Endian::unpackNumber(buf, 1, 10, Endian::BigEndian), 0x0102030405060708ul);
    // A field of width 0 must leave even the byte at its offset alone.
    Endian::packNumber(buf, 0, 0xFF, 0, Endian::LittleEndian);
    EXPECT_EQ(buf[0], 0xAA);
}
