/*
 * Reads dotted versions, orders them and writes them back as text, with -1 for an absent number.
 * parse() and program() fill the fields, compare() looks only at parts that both versions have,
 * and versionToString() stops at the first missing number among major, minor and a requested
 * revision.
 */
#include "VersionNumber.h"

#include <base/core/ProductInformation.h>

#include <QStringList>

VersionNumber VersionNumber::parse(const QString &text)
{
    // Empty pieces are dropped, so "1..2" reads as 1.2.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    VersionNumber version;
    const int n = parts.size();
    if (n > 4)
        version.build = parts[4].toInt();
    if (n > 3)
        version.suffix = parts[3];
    if (n > 2)
        version.revision = parts[2].toInt();
    if (n > 1)
        version.minor = parts[1].toInt();
    if (n > 0)
        version.major = parts[0].toInt();
    return version;
}

VersionNumber VersionNumber::program()
{
    // Suffix and build stay unset, so a comparison with this version never gets as far as the
    // build.
    VersionNumber version;
    version.major = majorVersion();
    version.minor = minorVersion();
    version.revision = revisionNumber();
    return version;
}

// Equality does not carry over: 1.2 equals both 1.2.7 and 1.2.9, which differ from each other.
int VersionNumber::compare(const VersionNumber &other) const
{
    if (major != other.major)
        return major - other.major;
    for (auto part : {&VersionNumber::minor, &VersionNumber::revision, &VersionNumber::build}) {
        if (this->*part == -1 || other.*part == -1)
            return 0;
        // Only the sign matters to callers: 1.4 against 1.6 gives -2.
        if (this->*part != other.*part)
            return this->*part - other.*part;
    }
    return 0;
}

void VersionNumber::clear()
{
    major = minor = revision = build = -1;
}

QString versionToString(const VersionNumber &version, bool withRevision, bool withSuffix, bool withBuild)
{
    if (version.major < 0)
        return QString();
    QString text = QString::number(version.major);
    if (version.minor < 0)
        return text;
    text += QLatin1Char('.') + QString::number(version.minor);
    if (withRevision) {
        if (version.revision < 0)
            return text;
        text += QLatin1Char('.') + QString::number(version.revision);
    }
    if (withSuffix && !version.suffix.isEmpty())
        text += QLatin1Char('.') + version.suffix;
    if (withBuild && version.build != -1)
        text += QLatin1Char('.') + QString::number(version.build);
    return text;
}
