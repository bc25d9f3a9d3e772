#include "PackageSet.h"

#include "PackageDescriptionFile.h"
#include "PackageRepository.h"
#include "PackageSystemPackageInfo.h"
#include "PackageTargetRows.h"
#include "VersionRequirement.h"

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>

#include <algorithm>

namespace {

// Latin-1 bytes without regard to ASCII case; characters outside Latin-1 count as "?".
int compareTitles(const QString &a, const QString &b)
{
    const QByteArray x = a.toLatin1(), y = b.toLatin1();
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (int i = 0; i < qMin(x.size(), y.size()); ++i) {
        const unsigned char p = lower(x[i]), q = lower(y[i]);
        if (p != q)
            return p < q ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : x.size() < y.size() ? -1 : 1;
}

bool titleBefore(const PackageSystemPackageInfo *package, const QString &title)
{
    return compareTitles(package->title, title) < 0;
}

// A "ver" element's version, with the file, digest and dependencies of `source` (the "ver" itself or
// one of its "sub" elements); a sub-package's version names no dependents and removes nothing.
void addListedVersion(PackageSystemPackageInfo *package, const QUrl &repository, const QDomElement &ver,
                      const VersionRequirement &requirement, const QDomElement &source)
{
    QStringList notes;
    for (QDomElement note = ver.firstChildElement(QStringLiteral("note")); !note.isNull();
         note = note.nextSiblingElement(QStringLiteral("note")))
        if (!note.text().isEmpty())
            notes.append(note.text());
    const bool own = source == ver;
    package->addVersion(VersionNumber::parse(ver.attribute(QStringLiteral("name"))), requirement,
                        elementList(source, "dependencies"), own ? elementList(ver, "dependents") : QStringList(),
                        own ? elementList(ver, "dependent_types") : QStringList(),
                        own ? elementList(ver, "uninstalls") : QStringList(), notes,
                        packageUrl(repository, source.attribute(QStringLiteral("path"))),
                        source.attribute(QStringLiteral("md5")),
                        QDateTime::fromString(ver.attribute(QStringLiteral("date")), Qt::ISODate), repository);
}

} // namespace

bool insertPackageOrdered(QList<PackageSystemPackageInfo *> &vector, PackageSystemPackageInfo *package)
{
    const auto at = std::lower_bound(vector.begin(), vector.end(), package->name,
                                     [](const PackageSystemPackageInfo *p, const QString &name) { return p->name < name; });
    if (at != vector.end() && (*at)->name == package->name)
        return false;
    vector.insert(at, package);
    return true;
}

PackageSet::PackageSet() = default;

PackageSet::~PackageSet() = default;

std::vector<std::unique_ptr<PackageSystemPackageInfo>>::const_iterator PackageSet::namePosition(const QString &name) const
{
    return std::lower_bound(names.begin(), names.end(), name,
                            [](const std::unique_ptr<PackageSystemPackageInfo> &p, const QString &n) { return p->name < n; });
}

PackageSystemPackageInfo *PackageSet::find(const QString &name) const
{
    const auto at = namePosition(name);
    return at != names.end() && (*at)->name == name ? at->get() : nullptr;
}

PackageSystemPackageInfo *PackageSet::findOrCreate(const QString &name, const QDomElement &element)
{
    if (PackageSystemPackageInfo *known = find(name))
        return known;
    return insertNew(described(name, element));
}

std::unique_ptr<PackageSystemPackageInfo> PackageSet::described(const QString &name, const QDomElement &element)
{
    auto made = std::make_unique<PackageSystemPackageInfo>();
    made->name = name;
    if (!element.isNull())
        made->readDescription(element);
    return made;
}

PackageSystemPackageInfo *PackageSet::insertNew(std::unique_ptr<PackageSystemPackageInfo> made)
{
    PackageSystemPackageInfo *package = made.get();
    names.insert(names.begin() + (namePosition(package->name) - names.begin()), std::move(made));
    insertTitle(package);
    return package;
}

PackageSystemPackageInfo *PackageSet::addFromDescriptions(const QDomNodeList &elements, bool checkVersions,
                                                          bool withDocumentation, QStringList *missingDependencies)
{
    PackageSystemPackageInfo *last = nullptr;
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement element = elements.item(i).toElement();
        const QString required = elementHalvaneVersions(element);
        const VersionRequirement requirement = VersionRequirement::parse(required);
        const QString name = element.attribute(QStringLiteral("name"));
        if ((checkVersions && !required.isEmpty() && !requirement.isCompatible()) || name.isEmpty())
            continue;
        const bool known = find(name) != nullptr;
        PackageSystemPackageInfo *package = findOrCreate(name, element);
        if (!known) {
            const QString fileType = element.attribute(QStringLiteral("filetype"), QStringLiteral("duq"));
            package->compressedArchive = fileType.compare(QLatin1String("dur"), Qt::CaseInsensitive) == 0 ||
                                         fileType.compare(QLatin1String("olnArchive"), Qt::CaseInsensitive) == 0;
        }
        // Kept even while the base is unknown: the installed folder is read in name order and the
        // base may come later; the reader drops the bases that stay unknown.
        if (!element.attribute(QStringLiteral("base")).isEmpty())
            package->basePackage = element.attribute(QStringLiteral("base"));
        package->readReleaseNotes(element);
        package->setInstalledVersion(
            VersionNumber::parse(element.attribute(QStringLiteral("version"))), requirement,
            elementList(element, "dependencies"), elementList(element, "dependents"),
            elementList(element, "dependent_types"), elementList(element, "uninstalls"));
        package->clearInstalledFiles();
        package->readInstalledFiles(element);
        package->installationDirectory = element.attribute(QStringLiteral("installation_directory"));
        if (withDocumentation)
            package->buildDocumentationIndex(element);
        last = package;
    }
    if (missingDependencies)
        for (int i = 0; i < elements.size(); ++i)
            for (const QString &dependency : elementList(elements.item(i).toElement(), "dependencies")) {
                const QString name = expand ? expand(dependency) : dependency;
                if (!find(name) && !missingDependencies->contains(name))
                    missingDependencies->append(name);
            }
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement element = elements.item(i).toElement();
        addReplacements(element.attribute(QStringLiteral("name")), elementList(element, "replaces"));
    }
    return last;
}

PackageSystemPackageInfo *PackageSet::addFromDescriptionDocument(const QDomDocument &document, bool checkVersions,
                                                                 bool withDocumentation,
                                                                 QStringList *missingDependencies)
{
    return addFromDescriptions(document.elementsByTagName(QStringLiteral("package")), checkVersions,
                               withDocumentation, missingDependencies);
}

void PackageSet::addReplacements(const QString &name, const QStringList &replaced)
{
    PackageSystemPackageInfo *package = find(name);
    if (!package)
        return;
    for (const QString &old : replaced)
        if (PackageSystemPackageInfo *known = find(old)) {
            known->addReplacedBy(package->name);
            package->addReplaces(old);
        }
}

void PackageSet::insertTitle(PackageSystemPackageInfo *package)
{
    const auto at = std::lower_bound(titles.begin(), titles.end(), package->title, titleBefore);
    // Titles differing only in case sort together, so the one to share may not be the first of them.
    for (auto same = at; same != titles.end() && compareTitles((*same)->title, package->title) == 0; ++same)
        if ((*same)->title == package->title) {
            (*same)->titleUnique = false;
            package->titleUnique = false;
        }
    titles.insert(at, package);
}

void PackageSet::removeTitle(PackageSystemPackageInfo *package)
{
    // Among the packages whose titles compare equal.
    for (auto at = std::lower_bound(titles.begin(), titles.end(), package->title, titleBefore);
         at != titles.end() && compareTitles((*at)->title, package->title) == 0; ++at)
        if (*at == package) {
            titles.erase(at);
            return;
        }
    // A title changed behind the set's back: found the slow way.
    titles.erase(std::remove(titles.begin(), titles.end(), package), titles.end());
}

void PackageSet::setTitle(PackageSystemPackageInfo *package, const QString &title)
{
    if (package->title == title)
        return;
    removeTitle(package);
    package->title = title;
    insertTitle(package);
}

std::unique_ptr<PackageSystemPackageInfo> PackageSet::remove(const QString &name)
{
    const auto at = namePosition(name);
    if (at == names.end() || (*at)->name != name)
        return nullptr;
    const auto position = names.begin() + (at - names.begin());
    std::unique_ptr<PackageSystemPackageInfo> taken = std::move(*position);
    names.erase(position);
    removeTitle(taken.get());
    return taken;
}

void PackageSet::clear()
{
    titles.clear();
    names.clear();
}

int PackageSet::installedCount() const
{
    return int(std::count_if(names.begin(), names.end(), [](const auto &p) { return p->isInstalled(); }));
}

int PackageSet::updateCount() const
{
    return int(std::count_if(names.begin(), names.end(), [](const auto &p) { return p->updateAvailable(); }));
}

QList<PackageSystemPackageInfo *> PackageSet::nameOrder() const
{
    QList<PackageSystemPackageInfo *> all;
    all.reserve(int(names.size()));
    for (const auto &package : names)
        all.append(package.get());
    return all;
}

void PackageSet::collect(const QStringList &packageNames, QList<PackageSystemPackageInfo *> &target) const
{
    for (const QString &name : packageNames)
        if (PackageSystemPackageInfo *package = find(name))
            insertPackageOrdered(target, package);
}

void PackageSet::selectVersions(bool reset)
{
    const auto selectOrNewest = [](PackageSystemPackageInfo *package, const InstalledPackageVersion *wanted) {
        if (!wanted || !package->selectMatchingVersion(wanted->version))
            package->setSelectedVersion(package->newestVersion());
    };
    if (reset) {
        for (const auto &package : names) {
            package->setSelectedVersion(nullptr);
            const PackageSystemPackageInfo *base = find(package->basePackage);
            const InstalledPackageVersion *wanted =
                package->isInstalled() ? package->installedVersion()
                : base                 ? base->versionEntry(PackageSystemPackageInfo::InstalledVersion)
                                       : nullptr;
            selectOrNewest(package.get(), wanted);
        }
        return;
    }
    // A sub-package chosen in some version takes its base package to the same one.
    for (const auto &package : names) {
        PackageSystemPackageInfo *base = find(package->basePackage);
        if (base && !base->selectedVersion() && package->selectedVersion())
            base->selectMatchingVersion(package->selectedVersion()->version);
    }
    for (const auto &package : names) {
        if (package->selectedVersion())
            continue;
        const PackageSystemPackageInfo *base = find(package->basePackage);
        const InstalledPackageVersion *wanted =
            base && base->selectedVersion() ? base->selectedVersion() : package->installedVersion();
        if (wanted)
            package->selectMatchingVersion(wanted->version);
        else
            package->setSelectedVersion(package->newestVersion());
    }
}

void PackageSet::addFromPackageList(const QUrl &repository, const QDomElement &root, bool checkVersions,
                                    bool withDevices)
{
    for (QDomElement tool = root.firstChildElement(QStringLiteral("pkgtool")); !tool.isNull();
         tool = tool.nextSiblingElement(QStringLiteral("pkgtool"))) {
        const QString name = tool.attribute(QStringLiteral("name"));
        if (name.isEmpty())
            continue;
        // A package none of whose versions fits is not offered.
        PackageSystemPackageInfo *package = nullptr;
        const QDomElement versions = tool.firstChildElement(QStringLiteral("vers"));
        for (QDomElement ver = versions.firstChildElement(QStringLiteral("ver")); !ver.isNull();
             ver = ver.nextSiblingElement(QStringLiteral("ver"))) {
            const VersionRequirement requirement =
                VersionRequirement::parse(ver.attribute(QStringLiteral("corvel-versions")));
            if (checkVersions && !requirement.isCompatible())
                continue;
            if (!package) {
                const bool known = find(name) != nullptr;
                package = findOrCreate(name, tool);
                const QDomElement devices = tool.firstChildElement(QStringLiteral("devs"));
                if (!known && withDevices && !devices.isNull()) {
                    QString rows;
                    appendDeviceTargetRows(devices.firstChild(), rows, package->keywords);
                    package->documentationPages.append({QStringLiteral("Supported Targets"), supportedTargetsPage(rows)});
                }
            }
            addListedVersion(package, repository, ver, requirement, ver);
            for (QDomElement sub = ver.firstChildElement(QStringLiteral("sub")); !sub.isNull();
                 sub = sub.nextSiblingElement(QStringLiteral("sub"))) {
                const QString subName = sub.attribute(QStringLiteral("name"));
                if (subName.isEmpty())
                    continue;
                PackageSystemPackageInfo *part = find(subName);
                if (!part) {
                    // Takes its place in the title order under its own title, not its base's.
                    std::unique_ptr<PackageSystemPackageInfo> made = described(subName, tool);
                    made->title = sub.attribute(QStringLiteral("title"));
                    made->description = sub.attribute(QStringLiteral("description"));
                    made->basePackage = name;
                    part = insertNew(std::move(made));
                }
                addListedVersion(part, repository, ver, requirement, sub);
            }
        }
    }
    for (QDomElement tool = root.firstChildElement(QStringLiteral("pkgtool")); !tool.isNull();
         tool = tool.nextSiblingElement(QStringLiteral("pkgtool")))
        addReplacements(tool.attribute(QStringLiteral("name")), elementList(tool, "replaces"));
}
