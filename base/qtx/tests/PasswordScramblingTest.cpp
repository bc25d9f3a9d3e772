/*
 * Checks that scrambling a password gives upper-case hexadecimal text that turns back into the
 * password, and that it equals what the openssl program computes from the same key and padding.
 * The key is shared by the whole process, so the tests use a fixture that puts the default back
 * after each one. Refused keys and malformed texts must be reported without changing the key or
 * yielding a password.
 */
#include "base/core/tests/Peer.h"
#include "base/qtx/PasswordScrambling.h"

#include <gtest/gtest.h>

namespace {

// Restores the process-wide key after a test that changes it.
class PasswordScrambling : public ::testing::Test
{
protected:
    void TearDown() override { ASSERT_TRUE(setPasswordScramblingKey(defaultPasswordScramblingKey())); }
};

} // namespace

TEST_F(PasswordScrambling, BlockLengthsAndRoundTrip)
{
    const struct {
        const char *password;
        // Eight bytes make a block of 16 digits, and a closing zero byte counts: 7 characters fill
        // one block, 8 need 9 bytes and so two blocks (32), and 18 need three (48).
        int digits;
    } cases[] = {{"", 16}, {"1234567", 16}, {"12345678", 32}, {"secret with spaces", 48}, {"caf\xc3\xa9", 16}};
    for (const auto &c : cases) {
        const QString password = QString::fromUtf8(c.password);
        const QString scrambled = scramblePassword(password);
        EXPECT_EQ(scrambled.size(), c.digits) << c.password;
        EXPECT_EQ(scrambled, scrambled.toUpper());
        bool ok = false;
        EXPECT_EQ(unscramblePassword(scrambled, &ok), password) << c.password;
        EXPECT_TRUE(ok);
    }
}

TEST_F(PasswordScrambling, ZeroPaddedBlocksUnderTheKeyAsOpenSslComputesThem)
{
    const QString password = QStringLiteral("twelve chars");
    QByteArray padded = password.toLatin1();
    // Twelve characters plus four zero bytes make two full blocks, so openssl is told to add no
    // padding.
    padded.append(16 - padded.size(), '\0');
    const QByteArray key = QByteArray::fromHex(passwordScramblingKey().toLatin1()).left(8);
    // DES sits in OpenSSL's legacy provider; naming one provider stops the automatic loading of
    // the default one, so both are named.
    const QByteArray peer = runPeer(QStringLiteral("openssl"),
        {QStringLiteral("enc"), QStringLiteral("-des-ecb"), QStringLiteral("-nopad"), QStringLiteral("-K"),
         QString::fromLatin1(key.toHex()), QStringLiteral("-provider"), QStringLiteral("legacy"),
         QStringLiteral("-provider"), QStringLiteral("default")},
        padded);
    ASSERT_EQ(peer.size(), 16);
    EXPECT_EQ(scramblePassword(password), QString::fromLatin1(peer.toHex().toUpper()));
}

TEST_F(PasswordScrambling, KeySetting)
{
    EXPECT_EQ(passwordScramblingKey(), defaultPasswordScramblingKey());
    const QString scrambled = scramblePassword(QStringLiteral("pw"));

    // The accepted key below has 22 hexadecimal digits; these have none, 20, 24, and 22 with an
    // "X" among them.
    for (const char *bad : {"", "00112233445566778899", "00112233445566778899AABB", "0011223344556677889XAA"})
        EXPECT_FALSE(setPasswordScramblingKey(QString::fromLatin1(bad))) << bad;
    // A refused key leaves the current one in force.
    EXPECT_EQ(passwordScramblingKey(), defaultPasswordScramblingKey());

    ASSERT_TRUE(setPasswordScramblingKey(QStringLiteral("00112233445566778899aa")));
    // The key is kept in upper case, whatever the case it was given in.
    EXPECT_EQ(passwordScramblingKey(), QStringLiteral("00112233445566778899AA"));
    EXPECT_NE(scramblePassword(QStringLiteral("pw")), scrambled);
    EXPECT_NE(unscramblePassword(scrambled), QStringLiteral("pw"));
}

TEST_F(PasswordScrambling, MalformedTextGivesNothing)
{
    const QString valid = scramblePassword(QStringLiteral("pw"));
    // In turn: a digit short, a digit too many, a letter past F, a space, and a character that
    // Unicode calls a digit but that is not a hexadecimal one.
    for (const QString &bad : {valid.left(15), valid + QStringLiteral("0"), valid.left(15) + QStringLiteral("G"),
                               valid.left(15) + QStringLiteral(" "), valid.left(15) + QChar(0x0660)}) {
        // Starts as true so that a call that left it alone would be noticed.
        bool ok = true;
        EXPECT_TRUE(unscramblePassword(bad, &ok).isEmpty()) << qPrintable(bad);
        EXPECT_FALSE(ok);
    }
    // Lower-case digits are still the same bytes.
    EXPECT_EQ(unscramblePassword(valid.toLower()), QStringLiteral("pw"));
}
