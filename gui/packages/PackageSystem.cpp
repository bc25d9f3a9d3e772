#include "PackageSystem.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>

#include <algorithm>

PackageSystem &PackageSystem::instance()
{
    static PackageSystem system;
    return system;
}

QList<PackageSystemPackageInfo *> PackageSystem::packages() const
{
    QList<PackageSystemPackageInfo *> all;
    for (const auto &package : list)
        all.append(package.get());
    return all;
}

PackageSystemPackageInfo *PackageSystem::findPackage(const QString &name) const
{
    auto found = std::lower_bound(list.begin(), list.end(), name,
                                  [](const std::unique_ptr<PackageSystemPackageInfo> &p, const QString &n) { return p->name < n; });
    return found != list.end() && (*found)->name == name ? found->get() : nullptr;
}

QList<PackageSystemPackageInfo *> PackageSystem::missingDependencies() const
{
    QList<PackageSystemPackageInfo *> missing;
    for (const auto &package : list)
        if (package->isInstalled())
            for (const QString &name : package->dependencies)
                if (PackageSystemPackageInfo *required = findPackage(name))
                    if (!required->isInstalled() && !missing.contains(required))
                        missing.append(required);
    return missing;
}

PackageSystemPackageInfo *PackageSystem::record(const QString &name)
{
    if (PackageSystemPackageInfo *known = findPackage(name))
        return known;
    list.push_back(std::make_unique<PackageSystemPackageInfo>());
    list.back()->name = name;
    PackageSystemPackageInfo *made = list.back().get();
    sort();
    return made;
}

void PackageSystem::sort()
{
    std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a->name < b->name; });
}

void PackageSystem::setAvailablePackages(const QList<PackageSystemPackageInfo> &offered)
{
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto &p) { return !p->isInstalled(); }), list.end());
    for (const auto &package : list)
        package->availableVersions.clear();
    for (const PackageSystemPackageInfo &package : offered) {
        PackageSystemPackageInfo *entry = record(package.name);
        entry->availableVersions = package.availableVersions;
        if (entry->title.isEmpty())
            entry->title = package.title;
        if (!entry->isInstalled())
            entry->dependencies = package.dependencies;
    }
    emit packageListChanged();
}

bool PackageSystem::changePackagesDirectory(const QString &newDirectory, int)
{
    if (QDir::cleanPath(newDirectory) == QDir::cleanPath(directory))
        return false;
    directory = newDirectory;
    loadInstalledPackages();
    return true;
}

void PackageSystem::loadInstalledPackages()
{
    for (const auto &package : list)
        package->installedVersion.clear();
    const QDir descriptions(directory + QStringLiteral("/packages"));
    for (const QString &fileName : descriptions.entryList({QStringLiteral("*_package.xml")}, QDir::Files, QDir::Name)) {
        QFile file(descriptions.filePath(fileName));
        QDomDocument document;
        if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
            continue;
        const QDomElement element = document.elementsByTagName(QStringLiteral("package")).item(0).toElement();
        const QString name = element.attribute(QStringLiteral("name"));
        if (name.isEmpty())
            continue;
        PackageSystemPackageInfo *package = record(name);
        package->title = element.attribute(QStringLiteral("title"), name);
        package->installedVersion = element.attribute(QStringLiteral("version"), QStringLiteral("1.0"));
        package->installationDirectory = element.attribute(QStringLiteral("installation_directory"));
        package->dependencies = element.attribute(QStringLiteral("dependencies")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        package->files.clear();
        const QDomNodeList installed = element.elementsByTagName(QStringLiteral("installed_file"));
        for (int i = 0; i < installed.size(); ++i) {
            const QDomElement entry = installed.item(i).toElement();
            QString crc = entry.attribute(QStringLiteral("crc32"));
            if (crc.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
                crc = crc.mid(2);
            package->files.insert(entry.attribute(QStringLiteral("file_name")), crc.toUInt(nullptr, 16));
        }
    }
    emit packageListChanged();
}
