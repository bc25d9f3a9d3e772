#include "PackageSystemPackageInfo.h"

bool PackageSystemPackageInfo::updateAvailable() const
{
    return isInstalled() && !availableVersions.isEmpty() && compareVersions(newestVersion(), installedVersion) > 0;
}

int compareVersions(const QString &first, const QString &second)
{
    const QStringList a = first.split(QLatin1Char('.')), b = second.split(QLatin1Char('.'));
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        const int x = a.value(i).toInt(), y = b.value(i).toInt();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
