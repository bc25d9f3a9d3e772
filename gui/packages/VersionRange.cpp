/*
 * Turns a range's text into two bounds, tests versions against them and words the range for
 * display. An unset bound is the mark of an open end in all three methods.
 */
#include "VersionRange.h"

#include <QStringList>

VersionRange VersionRange::parse(const QString &text)
{
    VersionRange range;
    if (!text.contains(QLatin1Char('-'))) {
        // A single version becomes both bounds, which toString() words as "only".
        range.low = range.high = VersionNumber::parse(text);
        return range;
    }
    const QStringList parts = text.split(QLatin1Char('-'));
    // "1.6-" splits into "1.6" and an empty piece, which parses to an unset high bound; "-2.0"
    // leaves the low one unset.
    range.low = VersionNumber::parse(parts.value(0));
    range.high = VersionNumber::parse(parts.value(1));
    return range;
}

bool VersionRange::contains(const VersionNumber &version) const
{
    if (low.isUnset())
        return VersionNumber::compare(version, high) <= 0;
    if (high.isUnset())
        return VersionNumber::compare(version, low) >= 0;
    if (VersionNumber::compare(low, high) == 0)
        return VersionNumber::compare(version, low) == 0;
    return VersionNumber::compare(version, low) >= 0 && VersionNumber::compare(version, high) <= 0;
}

QString VersionRange::toString() const
{
    const QString lowText = versionToString(low, true, false, false);
    const QString highText = versionToString(high, true, false, false);
    // With both ends open the text is empty.
    if (low.isUnset())
        return high.isUnset() ? QString() : highText + QStringLiteral(" or earlier");
    if (high.isUnset())
        return lowText + QStringLiteral(" or later");
    if (VersionNumber::compare(low, high) == 0)
        return lowText + QStringLiteral(" only");
    return lowText + QStringLiteral(" to ") + highText;
}
