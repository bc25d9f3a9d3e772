/*
 * Converts paths to URIs and back by way of UTF-8 bytes, so a character outside ASCII becomes one
 * escape per byte.
 */
#include "LanguageServerUri.h"

#include <base/core/DigitValue.h>

#include <QByteArray>

namespace {
// The percent sign is in the set, so one in a file name survives the round trip; '/' is not, so
// separators stay as they are.
bool mustEscape(unsigned char c)
{
    if (c >= 0x80)
        return true;
    switch (c) {
    case ' ': case '!': case '#': case '$': case '%': case '&': case '\'': case '(': case ')': case '*':
    case '+': case ',': case ';': case '=': case '@': case '[': case ']':
        return true;
    default:
        return false;
    }
}

// Any character but a hexadecimal digit counts as 0.
int nibble(QChar c)
{
    const int value = digitValue(c.unicode());
    return value >= 0 && value < 16 ? value : 0;
}
} // namespace

QString LanguageServer::fileNameToUri(const Path &path)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = path.absoluteFilePath().toUtf8();
    QByteArray out("file://");
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (mustEscape(c)) {
            // The letter é is the bytes C3 A9 and comes out as "%C3%A9".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return QString::fromLatin1(out);
}

Path LanguageServer::uriToFileName(const QString &uri)
{
    if (!uri.startsWith(QLatin1String("file://")))
        return Path();
    const QString rest = uri.mid(7);
    if (!rest.contains('%'))
        return Path(rest);
    QByteArray bytes;
    for (int i = 0; i < rest.size(); ++i) {
        // A '%' without two characters after it is copied as it stands.
        if (rest[i] == '%' && i + 2 < rest.size()) {
            bytes += char(nibble(rest[i + 1]) << 4 | nibble(rest[i + 2]));
            i += 2;
        } else {
            bytes += rest.mid(i, 1).toUtf8();
        }
    }
    // Decoded only once complete, since one character may span several escapes.
    return Path(QString::fromUtf8(bytes));
}
