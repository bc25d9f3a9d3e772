// The package list's questions about versions and about how packages depend on each other.
#include "PackageSystem.h"

#include <QFileInfo>
#include <QRegExp>

#include <algorithm>

namespace {

void insertSorted(QList<PackageSystemPackageInfo *> &found, PackageSystemPackageInfo *package)
{
    insertPackageOrdered(found, package);
}

// "*" is any package; a pattern with wildcards must match the whole name; any other is the name.
bool patternMatches(const QString &pattern, const QString &name)
{
    if (pattern == QLatin1String("*"))
        return true;
    if (pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?')))
        return QRegExp(pattern, Qt::CaseSensitive, QRegExp::Wildcard).exactMatch(name);
    return pattern == name;
}

bool typeAllowed(const QStringList &types, const PackageSystemPackageInfo *package)
{
    return types.isEmpty() || types.contains(package->typeKey());
}

// `of`'s version entry names `package` among its dependents.
bool namedByDependents(const PackageSystemPackageInfo *of, int kind, const PackageSystemPackageInfo *package)
{
    const InstalledPackageVersion *detail = of->versionEntry(kind);
    if (!detail || !typeAllowed(detail->dependentTypes, package))
        return false;
    for (const QString &pattern : detail->dependents)
        if (patternMatches(pattern, package->name))
            return true;
    return false;
}

bool insertNew(QList<PackageSystemPackageInfo *> &out, PackageSystemPackageInfo *package)
{
    return insertPackageOrdered(out, package);
}

} // namespace

QDateTime PackageSystem::oldestPackageListTime() const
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

void PackageSystem::collectNamedPackages(QList<PackageSystemPackageInfo *> &found, const QStringList &names) const
{
    for (const QString &name : names)
        if (PackageSystemPackageInfo *package = findPackage(expandMacros(name)))
            insertSorted(found, package);
}

void PackageSystem::collectDependencies(QList<PackageSystemPackageInfo *> &out, PackageSystemPackageInfo *package,
                                       int kind, bool recursive) const
{
    // A package is walked only when newly inserted, so cycles end.
    for (const QString &name : package->dependenciesFor(kind))
        if (PackageSystemPackageInfo *dependency = findPackage(expandMacros(name)))
            if (insertNew(out, dependency) && recursive)
                collectDependencies(out, dependency, kind, true);
    for (PackageSystemPackageInfo *other : set.nameOrder())
        if (namedByDependents(other, kind, package) && insertNew(out, other) && recursive)
            collectDependencies(out, other, kind, true);
}

void PackageSystem::collectDependents(const QList<PackageSystemPackageInfo *> &all,
                                     QList<PackageSystemPackageInfo *> &out, PackageSystemPackageInfo *package,
                                     int kind, bool recursive) const
{
    for (PackageSystemPackageInfo *other : all) {
        if (other == package)
            continue;
        bool needs = false;
        for (const QString &name : other->dependenciesFor(kind))
            needs = needs || expandMacros(name) == package->name;
        if (needs && insertNew(out, other) && recursive)
            collectDependents(all, out, other, kind, true);
    }
    const InstalledPackageVersion *own = package->versionEntry(kind);
    if (!own)
        return;
    for (const QString &pattern : own->dependents) {
        if (pattern == QLatin1String("*") && own->dependentTypes.isEmpty()) {
            // Everything else needs it; nothing is left to walk.
            out.clear();
            for (PackageSystemPackageInfo *other : all)
                if (other != package)
                    insertSorted(out, other);
            continue;
        }
        for (PackageSystemPackageInfo *other : all)
            if (patternMatches(pattern, other->name) && typeAllowed(own->dependentTypes, other) &&
                insertNew(out, other) && recursive)
                collectDependents(all, out, other, kind, true);
    }
}

QList<PackageSystemPackageInfo *> PackageSystem::missingDependencies(const PackageSet &packages) const
{
    QList<PackageSystemPackageInfo *> missing;
    for (PackageSystemPackageInfo *package : packages.nameOrder()) {
        if (!package->isInstalled())
            continue;
        QList<PackageSystemPackageInfo *> needed;
        collectDependencies(needed, package, PackageSystemPackageInfo::InstalledVersion, false);
        for (PackageSystemPackageInfo *required : needed)
            if (!required->isInstalled())
                insertSorted(missing, required);
    }
    return missing;
}
