#pragma once
// The program a package works with: a target id (0 for any) and a range of program versions, as
// written "8:5.0-" in descriptions and package lists.
#include "VersionRange.h"

class VersionRequirement
{
public:
    quint32 target = 0;
    VersionRange range;

    static VersionRequirement parse(const QString &text);
    bool targetMatches() const;
    bool versionMatches() const;
    bool isCompatible() const { return targetMatches() && versionMatches(); }
    void clear()
    {
        target = 0;
        range.clear();
    }
};
