/*
 * The text overload turns the manifest's checksum into a number and hands it to the numeric one,
 * which reads the file; the first check that fails decides the ending.
 */
#include "FileIntegrity.h"

#include <base/core/FileFunctions.h>

#include <QFileInfo>

namespace FileIntegrity {

namespace {
QString hex(quint32 value)
{
    // Eight digits after the prefix: 0xAB becomes 0x000000AB.
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}
} // namespace

QString problem(const QString &path, const QString &expectedText)
{
    if (expectedText.isEmpty())
        return QStringLiteral(": NO CRC-32 IN MANIFEST");
    QString digits = expectedText;
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    bool ok = false;
    const qulonglong expected = digits.toULongLong(&ok, 16);
    // Parsing in 64 bits shows 1FFFFFFFF as too large; the narrowing cast below would otherwise
    // turn it into FFFFFFFF.
    if (!ok || digits.isEmpty() || expected > 0xFFFFFFFFull)
        return QStringLiteral(": INVALID CRC-32 IN MANIFEST");
    return problem(path, quint32(expected));
}

QString problem(const QString &path, quint32 expected)
{
    if (!QFileInfo::exists(path))
        return QStringLiteral(": MISSING");
    uint32_t read = 0;
    if (!QTx::fileCrc32(path, read))
        return QStringLiteral(": UNREADABLE");
    if (read == expected)
        return QString();
    return QStringLiteral(": MODIFIED (read ") + hex(read) + QStringLiteral(" expected ") + hex(expected)
           + QLatin1Char(')');
}

} // namespace FileIntegrity
