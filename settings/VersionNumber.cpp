/*
 * Parses, orders and prints dotted version numbers, with -1 marking a number part that is not
 * given. Parsing fills the five parts by position, comparison walks the number parts from major to
 * extra, and printing stops at the first part that is missing or not wanted.
 */
#include "VersionNumber.h"

#include <QStringList>

namespace {
int partOr(const QStringList &parts, int index)
{
    if (index >= parts.size())
        return -1;
    bool ok = false;
    const int value = parts[index].toInt(&ok);
    return ok ? value : 0;
}
} // namespace

void VersionNumber::set(int majorPart, int minorPart, int revisionPart, const QString &suffixPart, int extraPart)
{
    major = majorPart;
    minor = minorPart;
    revision = revisionPart;
    suffix = suffixPart;
    extra = extraPart;
}

void VersionNumber::clear()
{
    major = minor = revision = extra = -1;
}

VersionNumber VersionNumber::parse(const QString &text)
{
    // Dropping empty parts shifts the later ones: "5..4" reads as 5.4. The fourth part goes to the
    // suffix even when it is a number.
    const QStringList parts = text.trimmed().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    VersionNumber version;
    version.set(partOr(parts, 0), partOr(parts, 1), partOr(parts, 2), parts.value(3), partOr(parts, 4));
    return version;
}

int VersionNumber::compare(const VersionNumber &a, const VersionNumber &b)
{
    if (a.major != b.major)
        return a.major - b.major;
    for (auto part : {&VersionNumber::minor, &VersionNumber::revision, &VersionNumber::extra}) {
        // 1.2 against 1.2.3 stops at the revision and gives 0; major has no such exception.
        if (a.*part == -1 || b.*part == -1)
            return 0;
        if (a.*part != b.*part)
            return a.*part - b.*part;
    }
    return 0;
}

QString versionToString(const VersionNumber &version, bool withRevision, bool withSuffix, bool withExtra)
{
    if (version.major < 0)
        return QString();
    QString text = QString::number(version.major);
    if (version.minor < 0)
        return text;
    text += QLatin1Char('.') + QString::number(version.minor);
    if (!withRevision || version.revision < 0)
        return text;
    text += QLatin1Char('.') + QString::number(version.revision);
    // Without a suffix the extra number is left out too, since it would read back as the suffix.
    if (!withSuffix || version.suffix.isEmpty())
        return text;
    text += QLatin1Char('.') + version.suffix;
    if (withExtra && version.extra != -1)
        text += QLatin1Char('.') + QString::number(version.extra);
    return text;
}
