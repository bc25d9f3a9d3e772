#pragma once
// The package list of the process: the packages the sources offer and those installed in the
// packages folder (read from its "packages/*_package.xml" descriptions), kept sorted by name.
#include "PackageSystemPackageInfo.h"

#include <QList>
#include <QObject>

#include <memory>
#include <vector>

class PackageSystem : public QObject
{
    Q_OBJECT

public:
    static PackageSystem &instance();

    // Every record, installed or only available, by name.
    QList<PackageSystemPackageInfo *> packages() const;
    // By halving the sorted list; null for a name the list does not know.
    PackageSystemPackageInfo *findPackage(const QString &name) const;
    // Packages that installed ones require and that are not installed, each once.
    QList<PackageSystemPackageInfo *> missingDependencies() const;
    // The packages the sources offer; installed records keep their installation.
    void setAvailablePackages(const QList<PackageSystemPackageInfo> &offered);
    QString packagesDirectory() const { return directory; }
    // Switches to the folder and reads its installed packages; true when the folder changed.
    bool changePackagesDirectory(const QString &newDirectory, int flag);
    void loadInstalledPackages();

signals:
    void packageListChanged();
    void packageInstalled(PackageSystemPackageInfo *package);
    void packageRemoved(PackageSystemPackageInfo *package);
    void documentedFileInstalled(PackageSystemPackageInfo *package, const QString &file, const QString &title,
                                 const QString &group);
    void progress(int total, int done);

private:
    PackageSystemPackageInfo *record(const QString &name);
    void sort();

    QString directory;
    std::vector<std::unique_ptr<PackageSystemPackageInfo>> list;
};
