#pragma once
// Packages made by hand for tests: versions known only by their numbers.
#include <gui/packages/PackageSystemPackageInfo.h>

#include <QStringList>

// Appends each text as an available version (they stay in newest-first order).
inline void offerVersions(PackageSystemPackageInfo &package, const QStringList &available)
{
    for (const QString &text : available)
        package.addVersion(VersionNumber::parse(text), {}, {}, {}, {}, {}, {}, {}, {}, {});
}

// An empty text leaves the package not installed.
inline void installVersion(PackageSystemPackageInfo &package, const QString &installed)
{
    if (installed.isEmpty())
        package.clearInstalled();
    else
        package.setInstalledVersion(VersionNumber::parse(installed), {}, {}, {}, {}, {});
}
