/*
 * Splits, tests, decodes, groups and compares texts in functions without shared state, of which
 * textFromFileBytes relies on isUtf8Text to choose its decoder.
 */
#include "StringHelpers.h"

#include <QTextCodec>

QStringList splitNonEmpty(const QString &separator, const QString &text)
{
    return text.split(separator, Qt::SkipEmptyParts, Qt::CaseSensitive);
}

QStringList splitNonEmptyAtChar(QChar separator, const QString &text)
{
    return text.split(separator, Qt::SkipEmptyParts, Qt::CaseSensitive);
}

bool isUtf8Text(const QByteArray &bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    // remainingChars catches a sequence cut off at the end, such as a lone 0xC3 byte, which is not
    // counted as invalid. Empty input passes.
    return state.invalidChars == 0 && state.remainingChars == 0;
}

QString textFromFileBytes(const QByteArray &bytes)
{
    return isUtf8Text(bytes) ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

QString formatThousands(uint64_t n)
{
    if (n < 1000)
        return QString::number(n);
    QString result;
    while (n != 0) {
        if (!result.isEmpty())
            result.prepend(QLatin1Char(','));
        // Groups come out lowest first: 1002003 gives 003, 002 and then 1, and just the last one
        // is left unpadded.
        const QString group = n < 1000 ? QString::number(n)
                                       : QString::asprintf("%03u", unsigned(n % 1000));
        result.prepend(group);
        n /= 1000;
    }
    return result;
}

namespace QTx {

int leadingSpaceCount(const QString &text)
{
    int count = 0;
    while (count < text.size() && text.at(count).isSpace())
        ++count;
    return count;
}

bool hasNonAsciiCharacters(const QString &text)
{
    // Characters without a Latin-1 form are lost in toLatin1, so a euro sign gives true, while an
    // accented e, which Latin-1 has, gives false.
    return QString::fromLatin1(text.toLatin1()) != text;
}

} // namespace QTx

bool lessCaseInsensitive(const QString &a, const QString &b)
{
    // Names that differ just in case are equal under this order: neither is less than the other.
    return a.toLower() < b.toLower();
}
