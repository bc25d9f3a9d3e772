#pragma once
// What the start-up package list needs of the package manager's package list, which lives in a
// higher layer. The IDE's start-up installs its query; without one no package counts as installed.
#include <QString>

class InstalledPackageQuery
{
public:
    virtual ~InstalledPackageQuery();

    // The installed query, or a default one that knows no package.
    static const InstalledPackageQuery *current();
    static void install(const InstalledPackageQuery *query);

    // True when the list knows the package and it is installed.
    virtual bool isPackageInstalled(const QString &name) const = 0;
};
