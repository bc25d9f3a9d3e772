#include "Base64.h"

#include <QString>
#include <climits>
#include <cstring>

namespace {

const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

unsigned sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return unsigned(c - 'A');
    if (c >= 'a' && c <= 'z')
        return unsigned(c - 'a' + 26);
    if (c >= '0' && c <= '9')
        return unsigned(c - '0' + 52);
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return 0;
}

// Reads up to four characters, stopping at the text's NUL, as 24 bits.
unsigned long quantum(const char *&text)
{
    unsigned long value = 0;
    for (int i = 0; i < 4; ++i) {
        value <<= 6;
        if (*text) {
            value |= sextet(*text);
            ++text;
        }
    }
    return value;
}

}

size_t base64EncodedSize(size_t count)
{
    return (count + 2) / 3 * 4 + 1;
}

bool base64Encode(char *text, const unsigned char *bytes, size_t count)
{
    for (; count >= 3; bytes += 3, count -= 3) {
        const unsigned long v = (unsigned long)bytes[0] << 16 | bytes[1] << 8 | bytes[2];
        *text++ = alphabet[(v >> 18) & 63];
        *text++ = alphabet[(v >> 12) & 63];
        *text++ = alphabet[(v >> 6) & 63];
        *text++ = alphabet[v & 63];
    }
    if (count > 0) {
        const unsigned long v = (unsigned long)bytes[0] << 16 | (count == 2 ? bytes[1] << 8 : 0);
        *text++ = alphabet[(v >> 18) & 63];
        *text++ = alphabet[(v >> 12) & 63];
        *text++ = count == 2 ? alphabet[(v >> 6) & 63] : '=';
        *text++ = '=';
    }
    *text = 0;
    return true;
}

int base64DecodedLength(const char *text)
{
    const size_t length = strlen(text);
    if (length == 0 || length % 4 != 0 || length / 4 * 3 > size_t(INT_MAX))
        return -1;
    int result = int(length / 4 * 3);
    if (text[length - 2] == '=')
        result -= 2;
    else if (text[length - 1] == '=')
        result -= 1;
    return result;
}

bool base64Decode(unsigned char *bytes, const char *text, int count)
{
    if (count <= 0)
        return false;
    for (; count > 0; count -= 3) {
        const unsigned long v = quantum(text);
        *bytes++ = static_cast<unsigned char>(v >> 16);
        if (count > 1)
            *bytes++ = static_cast<unsigned char>(v >> 8);
        if (count > 2)
            *bytes++ = static_cast<unsigned char>(v);
    }
    return true;
}

namespace QTx {

QByteArray toBase64(const unsigned char *bytes, size_t count)
{
    QByteArray text(int(base64EncodedSize(count)), Qt::Uninitialized);
    base64Encode(text.data(), bytes, count);
    return text;
}

QByteArray toBase64(const QByteArray &bytes)
{
    return toBase64(reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size()));
}

QByteArray fromBase64(const char *text)
{
    const int length = base64DecodedLength(text);
    if (length < 0)
        return QByteArray();
    QByteArray bytes(length, Qt::Uninitialized);
    if (length > 0)
        base64Decode(reinterpret_cast<unsigned char *>(bytes.data()), text, length);
    return bytes;
}

QByteArray fromBase64(const QString &text)
{
    return fromBase64(text.toLatin1().constData());
}

}
