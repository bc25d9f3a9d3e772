#include "PasswordScrambling.h"

#include "base/core/Des.h"

#include <cctype>
#include <cstring>

namespace {

const int keyBytes = 11;
const int blockBytes = 8;

QByteArray &currentKey()
{
    static QByteArray key = QByteArray::fromHex(defaultPasswordScramblingKey().toLatin1());
    return key;
}

bool isHexDigits(const QString &text)
{
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u >= 0x80 || !std::isxdigit(u))
            return false;
    }
    return true;
}

// Runs DES over each block on its own (no chaining); the length is a multiple of 8.
void transformBlocks(int mode, QByteArray &bytes)
{
    const QByteArray &key = currentKey();
    auto *data = reinterpret_cast<unsigned char *>(bytes.data());
    for (int offset = 0; offset < bytes.size(); offset += blockBytes) {
        unsigned char out[blockBytes];
        des(mode, reinterpret_cast<const unsigned char *>(key.constData()), size_t(key.size()), data + offset, out);
        std::memcpy(data + offset, out, blockBytes);
    }
}

void wipe(QByteArray &bytes)
{
    std::memset(bytes.data(), 0, size_t(bytes.size()));
}

} // namespace

QString defaultPasswordScramblingKey()
{
    return QStringLiteral("3A6C9E21F48B07D5C2195E");
}

bool setPasswordScramblingKey(const QString &hexadecimal)
{
    if (hexadecimal.size() != 2 * keyBytes || !isHexDigits(hexadecimal))
        return false;
    currentKey() = QByteArray::fromHex(hexadecimal.toLatin1());
    return true;
}

QString passwordScramblingKey()
{
    return QString::fromLatin1(currentKey().toHex().toUpper());
}

QString scramblePassword(const QString &password)
{
    QByteArray plain = password.toLatin1();
    // Always at least one zero byte after the password, so the text's end is found again.
    QByteArray blocks(plain.size() / blockBytes * blockBytes + blockBytes, '\0');
    std::memcpy(blocks.data(), plain.constData(), size_t(plain.size()));
    wipe(plain);
    transformBlocks(DesEncrypt, blocks);
    return QString::fromLatin1(blocks.toHex().toUpper());
}

QString unscramblePassword(const QString &hexadecimal, bool *ok)
{
    const bool wellFormed = hexadecimal.size() % (2 * blockBytes) == 0 && isHexDigits(hexadecimal);
    if (ok)
        *ok = wellFormed;
    if (!wellFormed)
        return QString();
    QByteArray blocks = QByteArray::fromHex(hexadecimal.toLatin1());
    transformBlocks(DesDecrypt, blocks);
    const int end = blocks.indexOf('\0');
    const QString password = QString::fromLatin1(blocks.constData(), end < 0 ? blocks.size() : end);
    wipe(blocks);
    return password;
}
