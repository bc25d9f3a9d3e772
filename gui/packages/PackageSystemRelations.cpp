// The package list's questions about versions and about how packages depend on each other.
#include "PackageSystem.h"

#include <QFileInfo>
#include <QRegExp>

#include <algorithm>

namespace {

void insertSorted(QList<PackageSystemPackageInfo *> &found, PackageSystemPackageInfo *package)
{
    const auto at = std::lower_bound(found.begin(), found.end(), package,
                                     [](const PackageSystemPackageInfo *a, const PackageSystemPackageInfo *b) {
                                         return a->name < b->name;
                                     });
    if (at == found.end() || *at != package)
        found.insert(at, package);
}

// A dependents pattern of `of` names `package`.
bool namedByDependents(const PackageSystemPackageInfo *of, int kind, const PackageSystemPackageInfo *package)
{
    const PackageVersionInfo *detail = of->versionDetail(of->versionFor(kind));
    if (!detail)
        return false;
    for (const QString &pattern : detail->dependents)
        if (QRegExp(pattern, Qt::CaseSensitive, QRegExp::Wildcard).exactMatch(package->name))
            return true;
    return false;
}

} // namespace

QDateTime PackageSystem::packageListDate() const
{
    QDateTime oldest;
    for (const PackageRepository &repository : repositoryList) {
        const QFileInfo list(packageListPath(repository));
        if (!list.exists())
            return QDateTime();
        if (!oldest.isValid() || list.lastModified() < oldest)
            oldest = list.lastModified();
    }
    return oldest;
}

void PackageSystem::selectDefaultVersions()
{
    // A sub-package chosen in some version takes its base package to the same one.
    for (const auto &package : list) {
        PackageSystemPackageInfo *base = findPackage(package->basePackage);
        if (base && base->selectedVersion.isEmpty() && !package->selectedVersion.isEmpty())
            base->selectVersion(package->selectedVersion);
    }
    for (const auto &package : list) {
        if (!package->selectedVersion.isEmpty())
            continue;
        const PackageSystemPackageInfo *base = findPackage(package->basePackage);
        if (base && !base->selectedVersion.isEmpty())
            package->selectVersion(base->selectedVersion);
        else if (package->isInstalled())
            package->selectVersion(package->installedVersion);
        else
            package->selectedVersion = package->newestVersion();
    }
}

void PackageSystem::collectNamedPackages(QList<PackageSystemPackageInfo *> &found, const QStringList &names) const
{
    for (const QString &name : names)
        if (PackageSystemPackageInfo *package = findPackage(expandMacros(name)))
            insertSorted(found, package);
}

void PackageSystem::packageDependencies(QList<PackageSystemPackageInfo *> &found, PackageSystemPackageInfo *package,
                                        int kind, bool transitive) const
{
    QList<PackageSystemPackageInfo *> added;
    collectNamedPackages(added, package->dependenciesFor(kind));
    for (const auto &other : list)
        if (other.get() != package && namedByDependents(other.get(), kind, package))
            insertSorted(added, other.get());
    for (PackageSystemPackageInfo *dependency : added) {
        const bool known = found.contains(dependency);
        insertSorted(found, dependency);
        // Each package is followed once, so a cycle of dependencies ends.
        if (transitive && !known && dependency != package)
            packageDependencies(found, dependency, kind, true);
    }
}

void PackageSystem::dependentPackages(QList<PackageSystemPackageInfo *> &found, PackageSystemPackageInfo *package,
                                      int kind, bool transitive) const
{
    QList<PackageSystemPackageInfo *> added;
    for (const auto &other : list) {
        if (other.get() == package)
            continue;
        QList<PackageSystemPackageInfo *> needs;
        collectNamedPackages(needs, other->dependenciesFor(kind));
        if (needs.contains(package) || namedByDependents(package, kind, other.get()))
            insertSorted(added, other.get());
    }
    for (PackageSystemPackageInfo *dependent : added) {
        const bool known = found.contains(dependent);
        insertSorted(found, dependent);
        if (transitive && !known)
            dependentPackages(found, dependent, kind, true);
    }
}
