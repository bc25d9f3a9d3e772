/*
 * Checks that a dependency record finds what was stored only under exactly matching keys, and that
 * it refuses damaged bytes. One test goes through the disk, saving with one object and reading
 * with another; the other works in memory, feeding decode() shortened, altered and specially built
 * input.
 */
#include "Crc32.h"
#include "DependencyRecord.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Puts a valid header and checksum before a body, so that a malformed body gets past the checksum
// and reaches the checks on its counts. The checksum goes lowest byte first: 0x12345678 is
// appended as 78 56 34 12.
QByteArray withHeader(const QByteArray &body)
{
    // The length is given because the literal contains zero bytes, at the first of which it would
    // otherwise end.
    QByteArray bytes("QMDR\x02\0\0\0", 8);
    const uint32_t checksum = crc32(body.constData(), size_t(body.size()));
    for (int i = 0; i < 4; ++i)
        bytes.append(char((checksum >> (8 * i)) & 0xFF));
    return bytes + body;
}

TEST(DependencyRecordTest, AnswersOnlyForTheSameFileTargetSizeAndTime)
{
    QTemporaryDir directory;
    DependencyRecord record(directory.path());
    record.store("a.d", "a.o", 10, 20, {"a.c", "a.h"});
    record.storeOptions("a.o", QByteArray("\x01\x02", 2), 0);
    // This time does not fit in 32 bits, so a narrower field would show when it is read back.
    record.storeOptions("b.o", QByteArray("\x03", 1), 1234567890123LL);
    ASSERT_TRUE(record.save());

    DependencyRecord read(directory.path());
    QStringList prerequisites;
    EXPECT_TRUE(read.find("a.d", "a.o", 10, 20, prerequisites));
    EXPECT_EQ(prerequisites, (QStringList{"a.c", "a.h"}));
    // From here each lookup changes one of the four keys, and one difference is enough for a miss.
    EXPECT_FALSE(read.find("a.d", "a.o", 11, 20, prerequisites));
    EXPECT_FALSE(read.find("a.d", "a.o", 10, 21, prerequisites));
    EXPECT_FALSE(read.find("a.d", "b.o", 10, 20, prerequisites));
    EXPECT_FALSE(read.find("b.d", "a.o", 10, 20, prerequisites));

    QByteArray digest;
    qint64 timeBefore = 0;
    ASSERT_TRUE(read.findOptions("b.o", digest, timeBefore));
    EXPECT_EQ(digest, QByteArray("\x03", 1));
    EXPECT_EQ(timeBefore, 1234567890123LL);
    EXPECT_TRUE(read.findOptions("a.o", digest, timeBefore));
    EXPECT_FALSE(read.findOptions("c.o", digest, timeBefore));
}

TEST(DependencyRecordTest, DamageOfAnyKindLeavesTheRecordEmpty)
{
    // The directory need not exist, since this test never saves.
    DependencyRecord record(QStringLiteral("/nonexistent"));
    record.store("a.d", "a.o", 10, 20, {"a.c", "a.h"});
    record.store("b.d", "b.o", 30, 40, {});
    record.storeOptions("b.o", QByteArray("\x03", 1), 5);
    const QByteArray good = record.encoded();
    DependencyRecord read(QStringLiteral("/nonexistent"));
    ASSERT_TRUE(read.decode(good));
    // Tries every shorter length, including no bytes at all.
    for (int length = 0; length < good.size(); ++length)
        EXPECT_FALSE(read.decode(good.left(length))) << length;
    for (int at = 0; at < good.size(); ++at) {
        QByteArray flipped = good;
        // Changes a single bit in each byte in turn, header and checksum included.
        flipped[at] = char(flipped[at] ^ 0x10);
        EXPECT_FALSE(read.decode(flipped)) << at;
    }
    QStringList prerequisites;
    // The first decode had succeeded, so a miss here shows that a failed decode also drops the
    // entries held before.
    EXPECT_FALSE(read.find("a.d", "a.o", 10, 20, prerequisites));

    // Counts the bytes cannot hold, with a checksum that matches: refused, not allocated.
    EXPECT_FALSE(read.decode(withHeader(QByteArray("\xff\xff\xff\xff", 4))));
    // Two names of one character and 16 zero bytes are well formed; the count after them,
    // 0x7fffffff, has nothing behind it.
    const QByteArray entry = QByteArray("\x01\0\0\0a\x01\0\0\0b", 10) + QByteArray(16, '\0') + "\xff\xff\xff\x7f";
    EXPECT_FALSE(read.decode(withHeader(QByteArray("\x01\0\0\0", 4) + entry)));
    // Here the first name already claims 0x7fffffff bytes.
    EXPECT_FALSE(read.decode(withHeader(QByteArray("\x01\0\0\0\xff\xff\xff\x7f", 8))));
}
}
