/*
 * Checks the MD5, CRC-32, DES and Base64 code and the hex word writer against fixed vectors and
 * against outside programs. Random input comes from a seeded generator, so a failing size or seed
 * gives the same bytes on the next run. Those bytes go both through the code under test and
 * through runPeer, which hands them to md5sum, python3, openssl or base64, and the two results are
 * compared. The tests share no state, only the small helpers at the top, but they need those
 * programs and Python's crcmod module.
 */
#include "Base64.h"
#include "Crc32.h"
#include "Des.h"
#include "HexWord.h"
#include "MD5Sum.h"
#include "Peer.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <cstring>
#include <gtest/gtest.h>

namespace {

QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    // Each step keeps the low byte of a fresh 32-bit number and overwrites one uninitialized byte,
    // so the result depends on seed and size alone.
    for (char &c : bytes)
        c = char(generator.generate());
    return bytes;
}

QByteArray fromHex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

const unsigned char *bytesOf(const QByteArray &a)
{
    // The pointer leads into the array's own buffer, so the array must stay alive and unchanged
    // while it is used.
    return reinterpret_cast<const unsigned char *>(a.constData());
}

}

TEST(HexWord, LowByteFirst)
{
    char text[10];
    // The fill shows a write past the eighth digit: text[8] must still be X, so no terminator is
    // added either.
    memset(text, 'X', sizeof text);
    char *end = hexWordLowByteFirst(text, 0x12ab34cdu);
    EXPECT_EQ(end, text + 8);
    // Bytes go out lowest first, but the two digits of a byte keep their usual order: cd, 34, ab,
    // 12.
    EXPECT_EQ(std::string(text, 9), "cd34ab12X");
    hexWordLowByteFirst(text, 10);
    EXPECT_EQ(std::string(text, 8), "0a000000");
}

TEST(MD5Sum, Rfc1321Suite)
{
    const struct { const char *input, *digest; } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto &c : cases) {
        MD5Sum sum(c.input, strlen(c.input));
        EXPECT_STREQ(sum.hexDigest(), c.digest) << c.input;
        // Asking a second time must give the same digest, so reading it may not disturb the
        // finished sum.
        EXPECT_STREQ(sum.hexDigest(), c.digest);
    }
}

TEST(MD5Sum, PiecewiseMatchesMd5sum)
{
    // Sizes around the 55/56/64-byte padding boundaries and pieces that straddle blocks.
    for (int size : {55, 56, 63, 64, 65, 119, 120, 100003}) {
        const QByteArray data = randomBytes(size, quint32(size));
        MD5Sum sum;
        // The piece lengths run 1, 4, 13, 40, 24, 73, 26 and so on. They stay between 1 and 97,
        // never 0, so the loop always advances; `at` moves by the piece just hashed before the
        // next length is set.
        for (int at = 0, piece = 1; at < size; at += piece, piece = piece * 3 % 97 + 1)
            sum.update(data.constData() + at, size_t(qMin(piece, size - at)));
        // md5sum prints the file name after the 32 digits, so only the digits are kept.
        const QByteArray peer = runPeer(QStringLiteral("md5sum"), {}, data).left(32);
        EXPECT_EQ(QByteArray(sum.hexDigest()), peer) << size;
    }
}

TEST(Crc32, Bzip2VariantMatchesCrcmod)
{
    // With no bytes the all-ones start value is just complemented, which gives 0.
    EXPECT_EQ(crc32("", 0), 0u);
    // This variant works from the highest bit down; the reflected CRC-32 used by zlib gives
    // 0xCBF43926 for the same digits.
    EXPECT_EQ(crc32("123456789", 9), 0xFC891918u);
    for (int size : {1, 7, 8, 9, 17, 256, 4099, 1 << 20}) {
        const QByteArray data = randomBytes(size, quint32(size) * 7);
        const QByteArray peer = runPeer(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys,crcmod.predefined as p;"
                                                  "print('%08x' % p.mkCrcFun('crc-32-bzip2')(sys.stdin.buffer.read()), end='')")},
            data);
        // number() drops leading zeros, while the peer prints with %08x, hence the padding.
        EXPECT_EQ(QByteArray::number(crc32(data.constData(), size_t(size)), 16).rightJustified(8, '0'), peer) << size;
        uint32_t running = crc32Start();
        // For size 1 the first part is empty (1 / 3 is 0), so an update with no bytes must keep
        // the running value.
        running = crc32Update(data.constData(), size_t(size / 3), running);
        running = crc32Update(data.constData() + size / 3, size_t(size - size / 3), running);
        EXPECT_EQ(crc32Finish(running), crc32(data.constData(), size_t(size)));
    }
}

TEST(Crc32, AgreesWithBitwiseDefinitionAtEveryLengthAndSplit)
{
    // The slow reference neither sets the start value nor complements the end, so it compares
    // directly with crc32Update().
    const auto bitwise = [](const QByteArray &data, uint32_t value) {
        for (char c : data) {
            // A byte enters at the top eight bits; whenever a set bit 31 is shifted out, the
            // polynomial is folded in.
            value ^= uint32_t(uchar(c)) << 24;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
        }
        return value;
    };
    const QByteArray data = randomBytes(3000, 99);
    // Tries each length from 0 to 300, then steps of 37 up to 1188.
    for (int size = 0; size <= 1200; size += size < 300 ? 1 : 37) {
        // Offset is at most 12 and size at most 1188, so mid() is never cut short by the 3000
        // bytes.
        const QByteArray piece = data.mid(size % 13, size);
        // Unsigned wrap-around gives a different start for each size, so the update is tested from
        // more than the usual start value.
        const uint32_t start = 0x12345678u * uint32_t(size + 1);
        ASSERT_EQ(crc32Update(piece.constData(), size_t(size), start), bitwise(piece, start)) << size;
    }
    for (int split : {0, 1, 63, 64, 255, 256, 1000, 2999, 3000}) {
        uint32_t running = crc32Update(data.constData(), size_t(split), crc32Start());
        running = crc32Update(data.constData() + split, size_t(data.size() - split), running);
        EXPECT_EQ(crc32Finish(running), ~bitwise(data, 0xFFFFFFFFu)) << split;
    }
}

TEST(Des, Fips81Vectors)
{
    const struct { const char *key, *plain, *cipher; } cases[] = {
        {"0123456789abcdef", "4e6f772069732074", "3fa40e8a984d4815"},
        {"0123456789abcdef", "68652074696d6520", "6a271787ab8883f9"},
        {"0123456789abcdef", "666f7220616c6c20", "893d51ec4b563b53"},
        {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
        {"0101010101010101", "95f8a5e5dd31d900", "8000000000000000"},
    };
    for (const auto &c : cases) {
        const QByteArray key = fromHex(c.key), plain = fromHex(c.plain);
        unsigned char out[8], back[8];
        ASSERT_TRUE(des(DesEncrypt, bytesOf(key), 8, bytesOf(plain), out));
        // The length is given since the output is raw bytes and may hold zeros, as
        // 8000000000000000 does.
        EXPECT_EQ(QByteArray(reinterpret_cast<char *>(out), 8).toHex(), QByteArray(c.cipher)) << c.key << c.plain;
        ASSERT_TRUE(des(DesDecrypt, bytesOf(key), 8, out, back));
        EXPECT_EQ(QByteArray(reinterpret_cast<char *>(back), 8), plain);
    }
}

TEST(Des, RandomKeysMatchOpenssl)
{
    for (quint32 seed = 1; seed <= 6; ++seed) {
        // The shifted seed keeps the plain text from beginning with the key's own bytes.
        const QByteArray key = randomBytes(8, seed), plain = randomBytes(32, seed + 100);
        QByteArray ours;
        // Four blocks are encrypted independently, which is what ECB mode means.
        for (int block = 0; block < plain.size(); block += 8) {
            unsigned char out[8];
            ASSERT_TRUE(des(DesEncrypt, bytesOf(key), 8, bytesOf(plain) + block, out));
            ours.append(reinterpret_cast<char *>(out), 8);
        }
        // Single DES lives in OpenSSL's legacy provider, and naming one provider stops the default
        // from loading by itself, so both are named. Without -nopad a block of padding would
        // follow the 32 bytes.
        const QByteArray peer = runPeer(QStringLiteral("openssl"),
            {QStringLiteral("enc"), QStringLiteral("-des-ecb"), QStringLiteral("-nopad"), QStringLiteral("-K"),
             QString::fromLatin1(key.toHex()), QStringLiteral("-provider"), QStringLiteral("legacy"),
             QStringLiteral("-provider"), QStringLiteral("default")},
            plain);
        EXPECT_EQ(ours.toHex(), peer.toHex()) << key.toHex().constData();
    }
}

TEST(Des, KeyLengthAndMode)
{
    const QByteArray key = fromHex("0123456789abcdef"), longKey = key + "tail";
    const QByteArray plain = fromHex("4e6f772069732074");
    unsigned char a[8], b[8];
    ASSERT_TRUE(des(DesEncrypt, bytesOf(key), 8, bytesOf(plain), a));
    // Only the first eight key bytes count; the added tail must not change the result.
    ASSERT_TRUE(des(DesEncrypt, bytesOf(longKey), size_t(longKey.size()), bytesOf(plain), b));
    EXPECT_EQ(memcmp(a, b, 8), 0);
    // The pattern shows that a refused call, for its mode or for a seven-byte key, leaves the
    // output untouched.
    memset(b, 0x5A, 8);
    EXPECT_FALSE(des(3, bytesOf(key), 8, bytesOf(plain), b));
    EXPECT_FALSE(des(DesEncrypt, bytesOf(key), 7, bytesOf(plain), b));
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(b), 8), QByteArray(8, 0x5A));
}

TEST(Base64, EncodingMatchesBase64Tool)
{
    for (int size : {0, 1, 2, 3, 4, 5, 57, 1000}) {
        const QByteArray data = randomBytes(size, quint32(size) + 3);
        // The size includes the terminator: 5 bytes need 8 characters plus 1, and 0 bytes still
        // need 1.
        std::string text(base64EncodedSize(size_t(size)), 'X');
        ASSERT_TRUE(base64Encode(&text[0], bytesOf(data), size_t(size)));
        EXPECT_EQ(text.size(), strlen(text.c_str()) + 1);
        // Without -w0 the tool would break long output into lines.
        const QByteArray peer = runPeer(QStringLiteral("base64"), {QStringLiteral("-w0")}, data);
        EXPECT_EQ(QByteArray(text.c_str()), peer) << size;
        EXPECT_EQ(QTx::toBase64(data), peer + '\0');
        EXPECT_EQ(QTx::fromBase64(text.c_str()), size == 0 ? QByteArray() : data);
        EXPECT_EQ(QTx::fromBase64(QString::fromLatin1(text.c_str())), size == 0 ? QByteArray() : data);
    }
    EXPECT_EQ(QTx::toBase64(nullptr, 0), QByteArray(1, '\0'));
}

TEST(Base64, DecodingEdgeCases)
{
    // Four characters hold three bytes, less one for each =; an empty text or a length that is no
    // multiple of four gives -1.
    EXPECT_EQ(base64DecodedLength("QUI="), 2);
    EXPECT_EQ(base64DecodedLength("QQ=="), 1);
    EXPECT_EQ(base64DecodedLength("QUJD"), 3);
    EXPECT_EQ(base64DecodedLength("QUJ"), -1);
    EXPECT_EQ(base64DecodedLength(""), -1);
    EXPECT_EQ(QTx::fromBase64("QUI="), QByteArray("AB"));
    EXPECT_TRUE(QTx::fromBase64("QUJ").isEmpty());

    unsigned char out[4] = {9, 9, 9, 9};
    EXPECT_FALSE(base64Decode(out, "QUJD", 0));
    EXPECT_EQ(out[0], 9);
    // Characters outside the alphabet are zero bits.
    EXPECT_TRUE(base64Decode(out, "Q!JD", 3));
    // Q, !, J, D are 16, 0, 9, 3, whose bits regroup to 0x40, 0x02, 0x43. The literal is split
    // because \x02C would be read as one hex escape.
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(out), 3), QByteArray("@\x02" "C"));
    // A count larger than the text reads no further than its end and writes only `count` bytes.
    memset(out, 9, 4);
    EXPECT_TRUE(base64Decode(out, "QQ", 3));
    EXPECT_EQ(out[0], 'A');
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[3], 9);
}
