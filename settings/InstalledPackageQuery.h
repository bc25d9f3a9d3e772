#pragma once
// What the start-up package list needs of the package manager's package list.
#include <QString>

class InstalledPackageQuery
{
public:
    virtual ~InstalledPackageQuery();
    // True when the list knows the package and it is installed.
    virtual bool isPackageInstalled(const QString &name) const = 0;
};
