#include "GdbProtocolText.h"

#include "base/core/DigitValue.h"

int gdbHexDigit(char c)
{
    const int value = digitValue((unsigned char)c);
    return value < 16 ? value : -1;
}

unsigned hexToBytes(unsigned char *bytes, const char *text, unsigned length)
{
    if (!bytes || !text)
        return 0;
    const QByteArray digits = gdbExpandRunLength(text, int(qstrlen(text)));
    unsigned stored = 0;
    for (int i = 0; stored < length && i + 1 < digits.size(); i += 2) {
        const int high = gdbHexDigit(digits[i]), low = gdbHexDigit(digits[i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes[stored++] = (unsigned char)(high << 4 | low);
    }
    return stored;
}

QString gdbLogText(const char *data, int length)
{
    if (!data)
        return QString();
    if (length < 0)
        length = int(qstrlen(data));
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i) {
        const unsigned char c = (unsigned char)data[i];
        if (c < 0x20 || c >= 0x80)
            text += QString::asprintf("[%02x]", c);
        else
            text += QChar(c);
    }
    return text;
}

QByteArray gdbExpandRunLength(const char *data, int length)
{
    QByteArray out;
    out.reserve(length);
    for (int i = 0; i < length; ++i) {
        const char c = data[i];
        if (c == '}' && i + 1 < length) {
            out += c;
            out += data[++i];
        } else if (c == '*' && i + 1 < length && !out.isEmpty()) {
            const int repeats = (unsigned char)data[++i] - 29;
            if (repeats > 0)
                out.append(repeats, out.back());
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray gdbUnescapeBinary(const QByteArray &data)
{
    QByteArray out;
    out.reserve(data.size());
    for (int i = 0; i < data.size(); ++i)
        out += data[i] == '}' && i + 1 < data.size() ? char(data[++i] ^ 0x20) : data[i];
    return out;
}
