#pragma once
// The versions between two bounds, both inclusive; an unset bound is open ("1.6-", "-2.0", "1.2").
// Package versions compare only the parts both sides have, so 1.2 stands for every 1.2.x.
#include <settings/VersionNumber.h>

class VersionRange
{
public:
    VersionNumber low;
    VersionNumber high;

    static VersionRange parse(const QString &text);
    bool isAny() const { return isUnset(low) && isUnset(high); }
    bool contains(const VersionNumber &version) const;
    QString toString() const;

    static bool isUnset(const VersionNumber &version)
    {
        return version.major == -1 && version.minor == -1 && version.revision == -1;
    }
};

// Major, minor, revision and build, stopping at the first part either side lacks; the suffix never counts.
int comparePackageVersions(const VersionNumber &a, const VersionNumber &b);
