#pragma once
// Standard Base64 ("+/" alphabet, "=" padding) on raw buffers, and its Qt-level helpers.
#include <QByteArray>
#include <cstddef>

class QString;

// The text length of n bytes plus its NUL.
size_t base64EncodedSize(size_t count);
// Writes base64EncodedSize(count) characters, the NUL included.
bool base64Encode(char *text, const unsigned char *bytes, size_t count);
// -1 when the text is empty or its length is not a multiple of 4.
int base64DecodedLength(const char *text);
// Writes exactly `count` bytes; characters outside the alphabet count as 0, and so does text past its NUL.
bool base64Decode(unsigned char *bytes, const char *text, int count);

namespace QTx {
// The Base64 text followed by one zero byte, which the array's size counts.
QByteArray toBase64(const unsigned char *bytes, size_t count);
QByteArray toBase64(const QByteArray &bytes);
// Empty when the text's length is 0 or not a multiple of 4.
QByteArray fromBase64(const char *text);
QByteArray fromBase64(const QString &text);
}
