/*
 * Checks how blocks of target memory are read, written and kept within their bounds, first in a
 * plain buffer, then in a block that fetches on demand, and last through the stack of blocks that
 * loads and stores entities. The fake target holds its memory spaces and registers as byte arrays
 * and logs each transfer, so the tests can compare both the bytes and the exact accesses. A
 * block's cursor carries over from one call to the next, which makes the order of the steps part
 * of each test. The log is cleared before a step whose transfers are checked on their own.
 */
#include "FakeExpressionTarget.h"
#include "LazyMemoryBlock.h"
#include "MemoryBlock.h"
#include "VarInfo.h"

#include <gtest/gtest.h>

namespace {

// Walks one cursor through the buffer: reads move it on, a read at the end copies nothing and
// leaves it in place, and a number that cannot be read is 0.
TEST(MemoryBlock, ReadsAndWritesStayInsideTheBuffer)
{
    MemoryBlock block(4, Endian::BigEndian);
    unsigned char *start = block.rewind();
    start[0] = 0x12, start[1] = 0x34, start[2] = 0x56, start[3] = 0x78;
    EXPECT_EQ(block.readNumber(2), 0x1234u);
    unsigned char two[2] = {};
    block.read(two, 2);
    EXPECT_EQ(block.position(), 4u);
    EXPECT_EQ(two[1], 0x78);
    unsigned char one = 0xEE;
    block.read(&one, 1);
    EXPECT_EQ(one, 0xEE) << "nothing copied past the end";
    EXPECT_EQ(block.position(), 4u);
    EXPECT_EQ(block.readNumber(4), 0u);
    // The step leads further back than the start of the buffer, and the cursor is not held at byte
    // 0; the absolute seek below brings it back.
    block.skip(-6);
    EXPECT_EQ(block.readNumber(1), 0u) << "a cursor before the buffer reads nothing";
    block.seek(0);
    block.writeNumber(0xAABB, 2);
    EXPECT_EQ(start[0], 0xAA);
    EXPECT_EQ(block.position(), 2u);

    MemoryBlock text(6, Endian::LittleEndian);
    // Six characters fill the buffer and leave no room for a NUL, so the terminator in the result
    // has to come from readString.
    memcpy(text.rewind(), "abcdef", 6);
    char out[8];
    text.readString(out, 8);
    EXPECT_STREQ(out, "abcdef") << "never past the buffer, always terminated";
    // The limit counts the terminator, so 3 leaves room for two characters. Reading a string does
    // not move the cursor, which is why this call starts at "a" again.
    text.readString(out, 3);
    EXPECT_STREQ(out, "ab");
    EXPECT_EQ(text.position(), 0u);
}

// The last argument selects the numbering: false counts from the unit's top bit as in DWARF 2,
// true counts from its lowest bit.
TEST(MemoryBlock, BitFieldsInBothNumberings)
{
    MemoryBlock block(5, Endian::LittleEndian);
    unsigned char *bytes = block.rewind();
    // 0x1C has bits 2 to 4 set. The DWARF 2 offset leads there by unit bits minus offset minus
    // field size: 32 - 27 - 3 = 2.
    bytes[0] = 0x1C;
    // A 3-bit field at DWARF 2 bit offset 27 of a 4-byte unit is bits 2 to 4.
    EXPECT_EQ(block.readBits(0, 4, 27, 3, false), 7u);
    EXPECT_EQ(block.readBits(0, 4, 2, 3, true), 7u);
    EXPECT_EQ(block.readBits(0, 4, 2, 0, true), 0u) << "an empty field";
    // Replaces only the field: 5 shifted up by 2 is 0x14, and the other bits of the byte stay 0.
    block.writeBits(5, 0, 4, 27, 3, false);
    EXPECT_EQ(bytes[0], 0x14);
    block.writeBits(3, 1, 1, 0, 2, true);
    EXPECT_EQ(bytes[1], 0x03);
    EXPECT_EQ(block.position(), 0u);
    // The field itself would lie in byte 4, which exists, but the 4-byte unit holding it would end
    // at byte 8 of a 5-byte buffer.
    EXPECT_EQ(block.readBits(4, 4, 0, 8, true), 0u) << "a unit past the end reads nothing";
    // A negative DWARF 2 offset takes the byte after the unit as its top bits.
    bytes[0] = 0, bytes[1] = 0x01;
    // The field's lowest bit is 8 + 1 - 2 = 7, so it covers bit 7 of the first byte, which is 0,
    // and bit 0 of the second, which is 1. Together they are binary 10, or 2.
    EXPECT_EQ(block.readBits(0, 1, -1, 2, false), 2u);
}

// The log shows when the target is really asked. Each fetch is expected to start at the cursor and
// to be as long as the window or the rest of the block, whichever is shorter.
TEST(LazyMemoryBlock, ReadsThroughAWindow)
{
    FakeExpressionTarget target;
    LazyMemoryBlock block(&target, Endian::LittleEndian, 3, 0x100, 4096);
    unsigned char four[4];
    block.read(four, 4);
    block.seek(1020);
    block.read(four, 4);
    block.read(four, 4);
    block.seek(4092);
    block.read(four, 4);
    // The first fetch covers block bytes 0 to 1023, so the read at 1020 needs no other. The read
    // at 1024 starts a second window at 256 + 1024 = 1280, and at 4092 only 4 bytes are left.
    EXPECT_EQ(target.log, QStringList({"read 3 256 1024", "read 3 1280 1024", "read 3 4348 4"}));

    target.log.clear();
    LazyMemoryBlock small(&target, Endian::LittleEndian, 0, 0, 10);
    small.seek(2);
    small.read(four, 2);
    small.seek(8);
    small.read(four, 2);
    // From offset 2 the rest of the 10-byte block is 8 bytes. The read at 8 is expected to go to
    // the target again, although those bytes came with the first fetch.
    EXPECT_EQ(target.log, QStringList({"read 0 2 8", "read 0 8 2"}));

    target.log.clear();
    LazyMemoryBlock big(&target, Endian::LittleEndian, 1, 0, 4096);
    std::vector<unsigned char> many(2000);
    // A request larger than the 1024-byte window goes to the target as one transfer of its full
    // length.
    big.read(many.data(), 2000);
    EXPECT_EQ(target.log, QStringList({"read 1 0 2000"})) << "no copy past a window";

    memcpy(target.spaces[3].data() + 0x10, "hello world", 12);
    LazyMemoryBlock text(&target, Endian::LittleEndian, 3, 0x10, 64);
    char out[8];
    text.readString(out, 8);
    EXPECT_STREQ(out, "hello w");
    EXPECT_EQ(text.position(), 0u);
    // The string read left the cursor at 0, so this write replaces the "h" and reaches the target
    // at once, with no store step.
    text.write("J", 1);
    EXPECT_EQ(target.spaces[3].mid(0x10, 5), "Jello");
    EXPECT_EQ(text.position(), 1u);
}

// Spaces 0 to 3 exist. For space 4 the cursor still advances by the 2 + 2 bytes asked for, while
// neither the target nor the destination changes, and the access is not redirected to space 3.
TEST(LazyMemoryBlock, ASpaceBeyondTheFourTouchesNoMemory)
{
    FakeExpressionTarget target;
    LazyMemoryBlock block(&target, Endian::LittleEndian, 4, 0x10, 4);
    unsigned char bytes[4] = {1, 2, 3, 4};
    block.write(bytes, 2);
    block.read(bytes + 2, 2);
    EXPECT_TRUE(target.log.isEmpty()) << target.log.join(", ").toStdString();
    EXPECT_EQ(block.position(), 4u);
    EXPECT_EQ(bytes[3], 4) << "nothing read into the destination";
    EXPECT_EQ(target.spaces[3].mid(0x10, 2), QByteArray(2, '\0'));
}

TEST(LazyMemoryBlock, BitFieldsWriteBackWhereTheyWereRead)
{
    FakeExpressionTarget target;
    target.spaces[3][0x21] = char(0x1C);
    LazyMemoryBlock block(&target, Endian::LittleEndian, 3, 0x20, 8);
    EXPECT_EQ(block.readBits(1, 4, 2, 3, true), 7u);
    EXPECT_EQ(block.position(), 5u) << "the data-bit-offset form advances";
    // Puts the cursor on the unit holding the field, since the offsets passed below are 0. The
    // DWARF 2 form leaves the cursor there, so the write hits the same unit as the read.
    block.seek(1);
    EXPECT_EQ(block.readBits(0, 4, 27, 3, false), 7u);
    EXPECT_EQ(block.position(), 1u);
    block.writeBits(1, 0, 4, 27, 3, false);
    // The value 1 at bit 2 is 0x04, which replaces the field's former 0x1C.
    EXPECT_EQ(target.spaces[3][0x21], char(0x04));
    EXPECT_EQ(block.position(), 1u);
}

// Builds an entity without a bit field. Kind 3 places it in memory space 3, and kind 5 makes it a
// value that has no address.
std::shared_ptr<VarInfo> entity(FakeExpressionTarget &target, int kind, uint64_t address, int size, int offset = 0)
{
    return std::make_shared<VarInfo>(&target, kind, address, nullptr, offset, size, 0, 0, false, 4);
}

// An entity is pushed, worked on through the top block, stored while that block is still on top,
// and popped. The second argument of pushBlock selects a lazy block.
TEST(DebugExpressionParser, BlocksFetchAndStoreEntities)
{
    FakeExpressionTarget target;
    target.spaces[3][0x40] = 42;
    auto variable = entity(target, 3, 0x40, 4);
    target.pushBlock(variable.get(), false);
    EXPECT_EQ(target.topBlock()->readNumber(4), 42u);
    // Reading the number moved the cursor past it, so the write needs to go back first.
    target.topBlock()->seek(0);
    target.topBlock()->writeNumber(43, 4);
    target.log.clear();
    target.storeBlock(variable.get());
    EXPECT_EQ(target.log, QStringList({"write 3 64 4"}));
    EXPECT_EQ(target.spaces[3][0x40], 43);
    // A marker claiming more bytes than the block holds writes none of them.
    auto wider = entity(target, 3, 0x40, 8);
    target.log.clear();
    target.storeBlock(wider.get());
    EXPECT_TRUE(target.log.isEmpty());
    target.popBlock();
    EXPECT_EQ(target.blockCount(), 0u);
    // Popping with no block left must be harmless.
    target.popBlock();

    // A register entity with offset 2 and size 2 writes 4 bytes from register byte bitOffset / 8.
    target.registers[13] = QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    // Bit offset 16 is register byte 2, and the entity's own offset of 2 leads to byte 4. The
    // bytes there are 05 06, which is 0x0605 in little-endian order.
    VarInfo reg(&target, 13, 16, false, 4);
    reg.offset = 2;
    reg.size = 2;
    target.log.clear();
    target.pushBlock(&reg, false);
    EXPECT_EQ(target.topBlock()->readNumber(2), 0x0605u);
    target.storeBlock(&reg);
    EXPECT_EQ(target.log, QStringList({"read r13 4 2", "write r13 4 2"}));
    target.popBlock();

    // A computed value holds its number; it cannot be stored.
    auto computed = entity(target, 5, 0x1234, 4);
    target.pushBlock(computed.get(), false);
    EXPECT_EQ(target.topBlock()->readNumber(4), 0x1234u);
    EXPECT_THROW(target.storeBlock(computed.get()), ParserException);
    target.popBlock();

    // Bytes the debugger holds come from the entity itself, never from an address.
    auto held = entity(target, 5, 0xDEADBEEF, -4);
    held->hostBytes = QByteArray("\x11\x22", 2);
    target.pushBlock(held.get(), false);
    EXPECT_EQ(target.topBlock()->readNumber(2), 0x2211u);
    EXPECT_EQ(target.topBlock()->readNumber(2), 0u) << "only what is held";
    target.popBlock();

    // A zero-sized data-space entity is the text found there.
    memcpy(target.spaces[3].data() + 0x80, "abc", 4);
    // With size 0 the length comes from the text itself, up to its NUL.
    auto text = entity(target, 3, 0x80, 0);
    target.pushBlock(text.get(), false);
    char out[8];
    target.topBlock()->readString(out, 8);
    EXPECT_STREQ(out, "abc");
    target.popBlock();

    auto lazy = entity(target, 3, 0x40, 2000);
    target.pushBlock(lazy.get(), true);
    target.log.clear();
    target.storeBlock(lazy.get());
    EXPECT_TRUE(target.log.isEmpty()) << "a lazy block already wrote through";
    target.popBlock();
    // Storing after the last block was popped has to be tolerated as well.
    target.storeBlock(lazy.get());
}

// Writes -2.5 in each width and byte order and reads it back. The value is exact even in 2 bytes,
// so the comparison needs no tolerance.
TEST(DebugExpressionParser, FloatingValuesOfEveryWidth)
{
    for (Endian::EndianType order : {Endian::LittleEndian, Endian::BigEndian}) {
        FakeExpressionTarget target(order);
        EXPECT_EQ(target.readFloatingValue(4).floatingValue(), 0.0) << "no block";
        target.writeFloatingValue(4, 1.0);
        for (int size : {2, 4, 8, 16}) {
            auto v = entity(target, 3, 0x100, size);
            target.pushBlock(v.get(), false);
            target.writeFloatingValue(size, -2.5);
            target.storeBlock(v.get());
            target.popBlock();
            // A fresh block is pushed after the store, so the value read comes from the target's
            // memory and not from the buffer just written.
            target.pushBlock(v.get(), false);
            const ExpressionValue value = target.readFloatingValue(size);
            EXPECT_EQ(value.floatingValue(), -2.5) << size;
            EXPECT_EQ(value.byteSize(), size);
            target.popBlock();
        }
        // Size 16 comes last in the loop, so its bytes are the ones left in memory. For -2.5 the
        // biased exponent is 16383 + 1 = 0x4000, and with the sign bit the top byte is 0xC0; it
        // sits at the highest address in little-endian order and at the lowest in big-endian.
        EXPECT_EQ(target.spaces[3][order == Endian::LittleEndian ? 0x10F : 0x100], char(0xC0)) << "binary128 sign and exponent";
    }
}

} // namespace
