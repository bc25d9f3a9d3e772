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
    bool isAny() const { return low.isUnset() && high.isUnset(); }
    bool contains(const VersionNumber &version) const;
    QString toString() const;
    void clear()
    {
        low.clear();
        high.clear();
    }
};
