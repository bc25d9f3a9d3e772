#include "VersionRange.h"

#include <QStringList>

int comparePackageVersions(const VersionNumber &a, const VersionNumber &b)
{
    if (a.major != b.major)
        return a.major - b.major;
    for (auto part : {&VersionNumber::minor, &VersionNumber::revision, &VersionNumber::extra}) {
        if (a.*part == -1 || b.*part == -1)
            return 0;
        if (a.*part != b.*part)
            return a.*part - b.*part;
    }
    return 0;
}

VersionRange VersionRange::parse(const QString &text)
{
    VersionRange range;
    if (!text.contains(QLatin1Char('-'))) {
        range.low = range.high = VersionNumber::parse(text);
        return range;
    }
    const QStringList parts = text.split(QLatin1Char('-'));
    range.low = VersionNumber::parse(parts.value(0));
    range.high = VersionNumber::parse(parts.value(1));
    return range;
}

bool VersionRange::contains(const VersionNumber &version) const
{
    if (isUnset(low))
        return comparePackageVersions(version, high) <= 0;
    if (isUnset(high))
        return comparePackageVersions(version, low) >= 0;
    if (comparePackageVersions(low, high) == 0)
        return comparePackageVersions(version, low) == 0;
    return comparePackageVersions(version, low) >= 0 && comparePackageVersions(version, high) <= 0;
}

QString VersionRange::toString() const
{
    const QString lowText = versionToString(low, true, false, false);
    const QString highText = versionToString(high, true, false, false);
    if (isUnset(low))
        return isUnset(high) ? QString() : highText + QStringLiteral(" or earlier");
    if (isUnset(high))
        return lowText + QStringLiteral(" or later");
    if (comparePackageVersions(low, high) == 0)
        return lowText + QStringLiteral(" only");
    return lowText + QStringLiteral(" to ") + highText;
}
