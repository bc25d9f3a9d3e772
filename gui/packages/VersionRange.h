#pragma once
// The versions between two bounds, both inclusive; an unset bound is open ("1.6-", "-2.0", "1.2").
#include "VersionNumber.h"

class VersionRange
{
public:
    VersionNumber low;
    VersionNumber high;

    static VersionRange parse(const QString &text);
    bool isAny() const { return low.isUnset() && high.isUnset(); }
    bool contains(const VersionNumber &version) const;
    QString toString() const;
};
