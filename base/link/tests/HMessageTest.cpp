/*
 * Checks HMessage, a byte buffer with a cursor, by comparing buffer contents, return values and
 * cursor positions. Pack and unpack calls without an offset work at the cursor and move it on;
 * those given an offset leave it where it was. Fixed-size and raw data calls that would run
 * outside the buffer return 0. Ownership decides whether a copy shares its bytes, and a fake link
 * replaces a device in the last test.
 */
#include "HDataLink.h"
#include "HMessage.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using Bytes = std::vector<unsigned char>;

namespace {

Bytes contents(const HMessage &message)
{
    return Bytes(message.data(), message.data() + message.size());
}

// The vector may be a temporary, so the message has to hold a copy of the bytes.
HMessage fromBytes(const Bytes &bytes)
{
    return HMessage(bytes.data(), int(bytes.size()));
}

// The cursor of a message, seen through what the next cursor-form read finds.
struct CursorProbe : HMessage
{
    using HMessage::HMessage;
    int cursor() const { return offset; }
};

} // namespace

TEST(HMessage, PacksAtTheCursorAndAtOffsets)
{
    CursorProbe message(16);
    EXPECT_EQ(contents(message), Bytes(16, 0));
    EXPECT_EQ(message.packUINT32(0x11223344, HMessage::BigEndian), 4);
    EXPECT_EQ(message.packUINT16(0xABCD, HMessage::LittleEndian), 2);
    EXPECT_EQ(message.packINT8(-1), 1);
    EXPECT_EQ(message.packUINT8(0x7F), 1);
    EXPECT_EQ(message.packINT16(-2, HMessage::BigEndian), 2);
    // The byte order 5 acts as big-endian: -3 is stored as FF FF FF FD.
    EXPECT_EQ(message.packINT32(-3, static_cast<HMessage::Endian>(5)), 4);
    EXPECT_EQ(message.cursor(), 14);
    EXPECT_EQ(message.packUINT16(0x0102, 14, HMessage::BigEndian), 2);
    EXPECT_EQ(message.cursor(), 14);
    EXPECT_EQ(contents(message), (Bytes{0x11, 0x22, 0x33, 0x44, 0xCD, 0xAB, 0xFF, 0x7F, 0xFF, 0xFE,
                                        0xFF, 0xFF, 0xFF, 0xFD, 0x01, 0x02}));

    message.setOffset(0);
    unsigned u32;
    unsigned short u16;
    char c;
    unsigned char u8;
    short s16;
    int s32;
    EXPECT_EQ(message.unpackUINT32(&u32, HMessage::LittleEndian), 4);
    EXPECT_EQ(u32, 0x44332211u);
    EXPECT_EQ(message.unpackUINT16(&u16, HMessage::LittleEndian), 2);
    EXPECT_EQ(u16, 0xABCD);
    EXPECT_EQ(message.unpackINT8(&c), 1);
    EXPECT_EQ(c, -1);
    EXPECT_EQ(message.unpackUINT8(&u8), 1);
    EXPECT_EQ(u8, 0x7F);
    EXPECT_EQ(message.unpackINT16(&s16, HMessage::BigEndian), 2);
    EXPECT_EQ(s16, -2);
    EXPECT_EQ(message.unpackINT32(&s32, HMessage::BigEndian), 4);
    EXPECT_EQ(s32, -3);
    EXPECT_EQ(message.unpackINT32(&s32, 0, HMessage::BigEndian), 4);
    EXPECT_EQ(s32, 0x11223344);
    EXPECT_EQ(message.cursor(), 14);
}

TEST(HMessage, RawDataAndStrings)
{
    CursorProbe message(12);
    const char hello[] = "hello";
    EXPECT_EQ(message.packString(hello), 6);
    EXPECT_EQ(message.packData(reinterpret_cast<const unsigned char *>("abc"), 3, 8), 3);

    char text[8];
    memset(text, '#', sizeof text);
    message.setOffset(0);
    // Room for 4 characters gives hell with no terminator, but the return value and the cursor
    // still count all 6 bytes, so the next read starts after the string.
    EXPECT_EQ(message.unpackString(text, 4), 6);
    EXPECT_EQ(std::string(text, 5), "hell#");
    EXPECT_EQ(message.cursor(), 6);
    EXPECT_EQ(message.unpackString(text, 8, 0), 6);
    EXPECT_STREQ(text, "hello");

    unsigned char data[3];
    message.setOffset(8);
    EXPECT_EQ(message.unpackData(data, 3), 3);
    EXPECT_EQ(Bytes(data, data + 3), (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(message.cursor(), 11);
}

TEST(HMessage, VariableLengthNumbers)
{
    struct Case
    {
        Bytes bytes;
        bool isSigned;
        unsigned value;
        int consumed;
    };
    // Seven bits come from each byte, lowest first: E5 8E 26 gives 0x65 + (0x0E << 7) + (0x26 <<
    // 14) = 624485. In signed form bit 0x40 of the last byte is the sign, so 7F is -1. When the
    // bytes run out while the top bit still asks for more, the result is 0xFFFFFFFF unsigned or
    // 0x7FFFFFFF signed.
    const Case cases[] = {
        {{0xE5, 0x8E, 0x26}, false, 624485, 3},
        {{0xFF, 0xFF, 0xFF, 0xFF}, false, 0xFFFFFFFF, 4},
        {{0x7F}, true, unsigned(-1), 1},
        {{0xC0, 0xBB, 0x78}, true, unsigned(-123456), 3},
        {{0xFF, 0xFF, 0xFF, 0xFF}, true, 0x7FFFFFFF, 4},
        {{0x80, 0x80, 0x80, 0x40}, true, 0xF8000000, 4},
        {{0x02}, true, 2, 1},
        // Cut off by the end of the message.
        {{0x80, 0x80}, false, 0xFFFFFFFF, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        CursorProbe message = CursorProbe(c.bytes.data(), int(c.bytes.size()));
        // No row expects 1, so a call that leaves the output unwritten fails.
        unsigned value = 1;
        const int consumed =
            c.isSigned ? message.unpackLEB128(&value) : message.unpackULEB128(&value);
        EXPECT_EQ(consumed, c.consumed);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(message.cursor(), c.consumed);
    }
}

TEST(HMessage, UnimplementedSlotsLeaveTheMessageAlone)
{
    CursorProbe message(8);
    message[0] = 0x55;
    EXPECT_EQ(message.packULEB128(300), 0);
    EXPECT_EQ(message.packULEB128(300, 2), 0);
    EXPECT_EQ(message.packLEB128(300), 0);
    EXPECT_EQ(message.packLEB128(300, 2), 0);
    EXPECT_EQ(message.packChecksum(0, 8, 0), 0);
    EXPECT_EQ(message.unpackChecksum(0, 8, 0), 0);
    EXPECT_EQ(message.packCRC(0, 8, 0), 0);
    EXPECT_EQ(message.unpackCRC(0, 8, 0), 0);
    EXPECT_EQ(contents(message), (Bytes{0x55, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(message.cursor(), 0);
}

TEST(HMessage, HeaderAndTrailerBoundTheCursorCheck)
{
    // With 4 bytes of header and 2 of trailer, the body is bytes 4 to 7. An offset of -1 puts the
    // cursor at its start, where 4 bytes fit and 5 would run into the trailer.
    CursorProbe message(10);
    message.setHeaderLength(4);
    message.setTrailerLength(2);
    EXPECT_FALSE(message.lengthOk(1));
    message.setOffset(-1);
    EXPECT_EQ(message.cursor(), 4);
    EXPECT_TRUE(message.lengthOk(4));
    EXPECT_FALSE(message.lengthOk(5));
    // Given two arguments, the check counts the trailer as room: 6 + 4 just reaches the buffer's
    // end at 10, and 7 + 4 passes it.
    EXPECT_TRUE(message.lengthOk(6, 4));
    EXPECT_FALSE(message.lengthOk(7, 4));
}

// Whatever a peer sends, reading it back never leaves the message's buffer or writes past
// the caller's.
TEST(HMessage, AccessesOutsideTheBufferMoveNothing)
{
    CursorProbe message(Bytes{'a', 'b', 'c', 'd'}.data(), 4);
    unsigned value = 7;
    // Four bytes from offset 1 would end at 5 in a 4-byte buffer. The failed read still sets the
    // output to 0, so the old 7 does not survive.
    EXPECT_EQ(message.unpackUINT32(&value, 1, HMessage::LittleEndian), 0);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(message.unpackUINT32(&value, -1, HMessage::LittleEndian), 0);
    EXPECT_EQ(message.packUINT32(1, 2, HMessage::LittleEndian), 0);
    // The terminator counts: abcd needs 5 bytes, and nothing is written when one is lacking.
    EXPECT_EQ(message.packString("abcd", 0), 0);
    EXPECT_EQ(contents(message), (Bytes{'a', 'b', 'c', 'd'}));

    unsigned char out[8];
    memset(out, '#', sizeof out);
    // A length field claiming more than the message holds.
    EXPECT_EQ(message.unpackData(out, 100, 2), 0);
    EXPECT_EQ(message.unpackData(out, -1, 0), 0);
    EXPECT_EQ(out[0], '#');

    // A text without its terminator ends where the buffer ends.
    char text[8];
    memset(text, '#', sizeof text);
    // No terminator is added to the output either, so the # after bcd stays and the caller must go
    // by the returned 3.
    EXPECT_EQ(message.unpackString(text, 8, 1), 3);
    EXPECT_EQ(std::string(text, 4), "bcd#");
    EXPECT_EQ(message.unpackString(text, 8, 4), 0);
    // With no room, nothing is copied but the full length of 4 is still reported; the b is left
    // from the read above.
    EXPECT_EQ(message.unpackString(text, 0, 0), 4);
    EXPECT_EQ(text[0], 'b');

    message.setOffset(3);
    unsigned short half;
    EXPECT_EQ(message.unpackUINT16(&half, HMessage::BigEndian), 0);
    EXPECT_EQ(message.cursor(), 3);
}

TEST(HMessage, ConstructionOwnershipAndCopies)
{
    EXPECT_TRUE(HMessage(nullptr, 5).isEmpty());
    EXPECT_TRUE(HMessage(-4).isEmpty());
    EXPECT_TRUE(HMessage(static_cast<unsigned char *>(nullptr), 3, true, false).isEmpty());

    unsigned char borrowed[3] = {1, 2, 3};
    {
        // Neither owned nor copied: the message points straight at the caller's array and must not
        // free it. Copies and assignments of it share the same pointer.
        HMessage shared(borrowed, 3, false, false);
        HMessage copy(shared);
        HMessage assigned(1);
        assigned = shared;
        EXPECT_EQ(copy.data(), borrowed);
        EXPECT_EQ(assigned.data(), borrowed);
        assigned = assigned;
        EXPECT_EQ(assigned.data(), borrowed);
    }
    EXPECT_EQ(Bytes(borrowed, borrowed + 3), (Bytes{1, 2, 3}));

    // The message's own copy is its own to free, whatever owner said of the borrowed one.
    HMessage copied(borrowed, 3, false, true);
    EXPECT_NE(copied.data(), borrowed);
    HMessage copyOfCopy(copied);
    // A message that owns its bytes is copied with a new buffer; sharing one would free it twice.
    EXPECT_NE(copyOfCopy.data(), copied.data());
    HMessage owning = fromBytes({9, 8});
    HMessage second(owning);
    EXPECT_NE(second.data(), owning.data());
    EXPECT_EQ(contents(second), (Bytes{9, 8}));

    // Handing a buffer over: the message frees it.
    HMessage handedOver(new unsigned char[2]{4, 5}, 2, true, false);
    EXPECT_EQ(contents(handedOver + owning), (Bytes{4, 5, 9, 8}));
    EXPECT_EQ(handedOver[1], 5);
}

TEST(HMessage, HexadecimalTextInAndOut)
{
    // A length of -1 takes the whole text. Input may be in either case, while dump writes capitals
    // with a space between bytes.
    HMessage message("0a 1B", -1, 0);
    EXPECT_EQ(contents(message), (Bytes{0x0A, 0x1B}));
    std::string text = "stale";
    message.dump(text);
    EXPECT_EQ(text, "0A 1B");

    std::string hex = "ff,1,20";
    // Commas also separate bytes, and a lone digit counts as a whole byte: 1 becomes 01.
    EXPECT_EQ(contents(HMessage(hex, 0)), (Bytes{0xFF, 0x01, 0x20}));
    EXPECT_EQ(contents(HMessage("123456", 4, 0)), (Bytes{0x12, 0x34}));
    EXPECT_TRUE(HMessage(static_cast<const char *>(nullptr), -1, 0).isEmpty());
    HMessage(0).dump(text);
    EXPECT_EQ(text, "");
}

TEST(HMessage, TravelsOverALinkWhole)
{
    struct RecordingLink : HDataLink
    {
        int read(unsigned char *buffer, int count) override
        {
            // Returns fewer bytes than asked when less is available, as a device may; values
            // starting at 1 stay distinct from zero fill.
            const int delivered = count < available ? count : available;
            for (int i = 0; i < delivered; ++i)
                buffer[i] = static_cast<unsigned char>(i + 1);
            return delivered;
        }
        int write(const unsigned char *buffer, int count) override
        {
            sent.assign(buffer, buffer + count);
            return count;
        }
        Bytes sent;
        int available = 3;
    } link;
    HMessage message(3);
    message.read(&link);
    EXPECT_EQ(contents(message), (Bytes{1, 2, 3}));
    message.write(&link);
    EXPECT_EQ(link.sent, (Bytes{1, 2, 3}));

    // A shorter second message leaves no bytes of the first behind.
    link.available = 1;
    message.read(&link);
    EXPECT_EQ(contents(message), (Bytes{1, 0, 0}));
}
