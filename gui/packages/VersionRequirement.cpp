/*
 * Splits a requirement at its first colon into target and range, and holds each against the
 * running program.
 */
#include "VersionRequirement.h"

#include <base/core/ProductInformation.h>

VersionRequirement VersionRequirement::parse(const QString &text)
{
    VersionRequirement requirement;
    const int colon = text.indexOf(QLatin1Char(':'));
    // Without a colon the whole text is the target and the range stays open; a target that is no
    // number becomes 0.
    requirement.target = (colon < 0 ? text : text.left(colon)).toUInt();
    if (colon >= 0)
        requirement.range = VersionRange::parse(text.mid(colon + 1));
    return requirement;
}

bool VersionRequirement::targetMatches() const
{
    return target == 0 || target == quint32(targetId());
}

bool VersionRequirement::versionMatches() const
{
    VersionNumber program;
    program.set(majorVersion(), minorVersion(), revisionNumber(), QString(), -1);
    return range.isAny() || range.contains(program);
}
