/*
 * Checks the LEB128 encoder and decoders against fixed examples, edge cases built by hand and the
 * output of the host assembler. The decoders advance the caller's cursor past the bytes they use
 * and stay within the given count, so the tests compare the cursor as well as the value. The
 * encoder fills the caller's buffer and returns the number of bytes written.
 */
#include "Leb128.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The encodings given as examples in the DWARF standard.
const struct
{
    uint64_t value;
    Bytes bytes;
} unsignedExamples[] = {
    {2, {0x02}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {129, {0x81, 0x01}},
    {130, {0x82, 0x01}}, {12857, {0xB9, 0x64}}, {624485, {0xE5, 0x8E, 0x26}},
};

// Bit 6 of the last byte is the sign. 0x7F alone therefore reads as -1, and 127 needs a second
// byte, 0x00, to stay positive.
const struct
{
    int64_t value;
    Bytes bytes;
} signedExamples[] = {
    {2, {0x02}}, {-2, {0x7E}}, {127, {0xFF, 0x00}}, {-127, {0x81, 0x7F}},
    {128, {0x80, 0x01}}, {-128, {0x80, 0x7F}}, {129, {0x81, 0x01}}, {-129, {0xFF, 0x7E}},
    {-1, {0x7F}}, {-123456, {0xC0, 0xBB, 0x78}}, {-34359738368, {0x80, 0x80, 0x80, 0x80, 0x80, 0x7F}},
};

TEST(Leb128, DwarfExamples)
{
    for (const auto &e : unsignedExamples) {
        const unsigned char *cursor = e.bytes.data();
        // Each byte carries seven bits, lowest group first. E5 8E 26 gives 101 + 14 * 128 + 38 *
        // 16384 = 624485.
        EXPECT_EQ(decodeULEB128(&cursor, int(e.bytes.size())), e.value);
        EXPECT_EQ(cursor, e.bytes.data() + e.bytes.size());
        unsigned char out[10];
        const int n = encodeULEB128(e.value, out);
        EXPECT_EQ(Bytes(out, out + n), e.bytes) << e.value;
    }
    for (const auto &e : signedExamples) {
        const unsigned char *cursor = e.bytes.data();
        EXPECT_EQ(decodeSLEB128(&cursor, unsigned(e.bytes.size())), e.value);
        EXPECT_EQ(cursor, e.bytes.data() + e.bytes.size());
    }
}

TEST(Leb128, ReadingStopsAtTheBound)
{
    const unsigned char bytes[] = {0xE5, 0x8E, 0x26};
    const unsigned char *cursor = bytes;
    // Only two of the three bytes may be read: 101 + 14 * 128 = 1893, which is 0x765. The second
    // byte still announces a successor, but the bound wins and the groups read so far are
    // returned.
    EXPECT_EQ(decodeULEB128(&cursor, 2), 0x0765u);
    EXPECT_EQ(cursor, bytes + 2);
    cursor = bytes;
    EXPECT_EQ(decodeULEB128(&cursor, 0), 0u);
    EXPECT_EQ(cursor, bytes);
    // A negative count reads nothing, just like 0, and leaves the cursor in place.
    EXPECT_EQ(decodeULEB128(&cursor, -5), 0u);
    EXPECT_EQ(decodeSLEB128(&cursor, 0), 0);
    EXPECT_EQ(cursor, bytes);
    // A run of continuation bytes as long as the input is read to its end and no further.
    const Bytes endless(100000, 0x80);
    cursor = endless.data();
    // Each 0x80 adds seven zero bits and asks for more, so the bit position runs far past 64.
    // Shifting a 64-bit value that far is undefined in C++, so such groups have to be consumed
    // without being shifted in.
    EXPECT_EQ(decodeULEB128(&cursor, int(endless.size())), 0u);
    EXPECT_EQ(cursor, endless.data() + endless.size());
}

// Numbers at the edges of 64 bits, and one padded past them, read whole.
TEST(Leb128, SixtyFourBitEdges)
{
    // Nine bytes carry 63 bits, so the tenth supplies bit 63. With a last byte of 0x01 the
    // unsigned maximum is complete; in the signed cases 0x7F sets that bit and 0x00 clears it. The
    // eleven-byte number is -1 with one group more than 64 bits need. Signed results are kept as
    // uint64_t so that one field serves both decoders.
    struct Case
    {
        Bytes bytes;
        bool isSigned;
        uint64_t value;
    } cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, false, UINT64_MAX},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, true, uint64_t(-1)},
        {{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x7F}, true, uint64_t(INT64_MIN)},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}, true, uint64_t(INT64_MAX)},
    };
    for (const Case &c : cases) {
        const unsigned char *cursor = c.bytes.data();
        const uint64_t value = c.isSigned ? uint64_t(decodeSLEB128(&cursor, unsigned(c.bytes.size())))
                                          : decodeULEB128(&cursor, int(c.bytes.size()));
        EXPECT_EQ(value, c.value) << c.bytes.size() << (c.isSigned ? " signed" : " unsigned");
        EXPECT_EQ(cursor, c.bytes.data() + c.bytes.size());
    }
}

TEST(Leb128, ZeroIsOneByte)
{
    unsigned char out[2] = {0xEE, 0xEE};
    // Zero has no bits left to write, yet it still needs one byte, so the encoder has to emit a
    // byte before it tests for the end.
    EXPECT_EQ(encodeULEB128(0, out), 1);
    EXPECT_EQ(out[0], 0x00);
    unsigned char longest[10];
    // 64 bits in groups of seven need ten bytes, the largest buffer any value can require.
    EXPECT_EQ(encodeULEB128(UINT64_MAX, longest), 10);
}

// The host assembler's .uleb128 and .sleb128 directives encode the same numbers.
TEST(Leb128, AgreesWithTheAssembler)
{
    const QString cc = QStandardPaths::findExecutable("cc");
    const QString objcopy = QStandardPaths::findExecutable("objcopy");
    if (cc.isEmpty() || objcopy.isEmpty())
        GTEST_SKIP() << "no host assembler";
    std::vector<uint64_t> values = {0, 1, 63, 64, 127, 128, 16383, 16384, 0x7FFFFFFF, 0xFFFFFFFF,
                                    0x123456789ABCDEFull, INT64_MAX, UINT64_MAX};
    // Gives 1, 10, 37, 118 and so on, spread over all lengths. Stopping below 2^62 keeps v * 3 + 7
    // under 2^64, so the sequence cannot wrap round to small values and go on.
    for (uint64_t v = 1; v < (uint64_t(1) << 62); v = v * 3 + 7)
        values.push_back(v);
    QString source = ".data\n";
    // Each value is written twice, first unsigned and then as the signed number with the same
    // bits: UINT64_MAX appears as -1 in the second line.
    for (uint64_t v : values)
        source += QStringLiteral(".uleb128 %1\n.sleb128 %2\n").arg(v).arg(static_cast<qint64>(v));
    QTemporaryDir dir;
    QFile file(dir.filePath("leb.s"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(source.toLatin1());
    file.close();
    QProcess as;
    as.start(cc, {"-c", "-o", dir.filePath("leb.o"), file.fileName()});
    ASSERT_TRUE(as.waitForFinished(60000));
    ASSERT_EQ(as.exitCode(), 0) << as.readAllStandardError().toStdString();
    QProcess copy;
    // Copies the section's raw bytes without object file headers, so the result starts directly
    // with the first encoded number.
    copy.start(objcopy, {"-O", "binary", "-j", ".data", dir.filePath("leb.o"), dir.filePath("leb.bin")});
    ASSERT_TRUE(copy.waitForFinished(60000));
    ASSERT_EQ(copy.exitCode(), 0);
    QFile binary(dir.filePath("leb.bin"));
    ASSERT_TRUE(binary.open(QIODevice::ReadOnly));
    const QByteArray data = binary.readAll();
    const unsigned char *cursor = reinterpret_cast<const unsigned char *>(data.constData());
    const unsigned char *end = cursor + data.size();
    for (uint64_t v : values) {
        unsigned char ours[10];
        const int n = encodeULEB128(v, ours);
        // Fatal, because the next line would otherwise copy bytes from beyond the data.
        ASSERT_LE(cursor + n, end);
        EXPECT_EQ(Bytes(ours, ours + n), Bytes(cursor, cursor + n)) << v;
        // The encoder's bytes are compared before this call moves the cursor. It must land exactly
        // on the signed form of the same value, and the signed decode on the next pair; one wrong
        // length would upset everything after it.
        EXPECT_EQ(decodeULEB128(&cursor, int(end - cursor)), v);
        EXPECT_EQ(decodeSLEB128(&cursor, unsigned(end - cursor)), static_cast<int64_t>(v)) << v;
    }
    EXPECT_EQ(cursor, end);
}

} // namespace
