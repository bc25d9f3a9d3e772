#include "PasswordScrambling.h"

#include "base/core/Des.h"
#include "base/core/HexText.h"

#include <cctype>
#include <cstring>

namespace {

const int keyBytes = 11;
const int blockBytes = 8;

// Upper-case digit pairs without separators.
QString hexText(const QByteArray &bytes)
{
    QByteArray text(2 * bytes.size() + 1, '\0');
    const int length = binaryToASCIIHex(reinterpret_cast<const unsigned char *>(bytes.constData()), text.data(),
                                        bytes.size(), false);
    return QString::fromLatin1(text.constData(), length);
}

// The bytes of a text of hexadecimal digit pairs (checked by the caller).
QByteArray hexBytes(const QString &hexadecimal)
{
    const QByteArray text = hexadecimal.toLatin1();
    QByteArray bytes(text.size() / 2, '\0');
    const int count = parsehex(text.constData(), reinterpret_cast<unsigned char *>(bytes.data()), text.size(),
                               bytes.size());
    bytes.truncate(count);
    return bytes;
}

QByteArray &currentKey()
{
    static QByteArray key = hexBytes(defaultPasswordScramblingKey());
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
    currentKey() = hexBytes(hexadecimal);
    return true;
}

QString passwordScramblingKey()
{
    return hexText(currentKey());
}

QString scramblePassword(const QString &password)
{
    QByteArray plain = password.toLatin1();
    // Always at least one zero byte after the password, so the text's end is found again.
    QByteArray blocks(plain.size() / blockBytes * blockBytes + blockBytes, '\0');
    std::memcpy(blocks.data(), plain.constData(), size_t(plain.size()));
    wipe(plain);
    transformBlocks(DesEncrypt, blocks);
    return hexText(blocks);
}

QString unscramblePassword(const QString &hexadecimal, bool *ok)
{
    const bool wellFormed = hexadecimal.size() % (2 * blockBytes) == 0 && isHexDigits(hexadecimal);
    if (ok)
        *ok = wellFormed;
    if (!wellFormed)
        return QString();
    QByteArray blocks = hexBytes(hexadecimal);
    transformBlocks(DesDecrypt, blocks);
    const int end = blocks.indexOf('\0');
    const QString password = QString::fromLatin1(blocks.constData(), end < 0 ? blocks.size() : end);
    wipe(blocks);
    return password;
}
