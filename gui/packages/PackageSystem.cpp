#include "PackageSystem.h"

#include "PackageArchive.h"
#include "PackageDescriptionFile.h"
#include "PackageInstallJournal.h"
#include "PackageListDocument.h"
#include "VersionRequirement.h"

#include <base/core/FileFunctions.h>
#include <base/core/FileSystemOperations.h>
#include <base/core/HException.h>
#include <base/core/Logging.h>
#include <base/core/ProductInformation.h>
#include <base/core/SystemMacros.h>
#include <base/xml/XmlPP.h>
#include <gui/help/FileDownload.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace {

// The package server below which each platform's packages lie.
const char packageServer[] = "https://packages.tavisk.example/";

const char descriptionSuffix[] = "_package.xml";

QStringList splitList(const QDomElement &element, const char *attribute)
{
    return element.attribute(QLatin1String(attribute)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

bool settingOn(const char *key)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    const EnvironmentPropertyValue *value = settings ? settings->builtinValue(QLatin1String(key)) : nullptr;
    return value && value->boolValue();
}

// The repository's address, "/" and the path below it.
QUrl packageUrl(const QUrl &repository, const QString &path)
{
    return QUrl(repository.toString() + QLatin1Char('/') + path);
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
                        splitList(source, "dependencies"), own ? splitList(ver, "dependents") : QStringList(),
                        own ? splitList(ver, "dependent_types") : QStringList(),
                        own ? splitList(ver, "uninstalls") : QStringList(), notes,
                        packageUrl(repository, source.attribute(QStringLiteral("path"))),
                        source.attribute(QStringLiteral("md5")),
                        QDateTime::fromString(ver.attribute(QStringLiteral("date")), Qt::ISODate));
}

} // namespace

PackageSystem::PackageSystem(QObject *parent, SystemMacros *macros) : QObject(parent), macroTable(macros)
{
    setObjectName(QStringLiteral("package-system"));
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &PackageSystem::refreshPackageList);
    timer->start(24 * 60 * 60 * 1000);
}

PackageSystem &PackageSystem::instance()
{
    static PackageSystem system;
    return system;
}

PackageSystemPackageInfo *PackageSystem::findPackage(const QString &name) const
{
    return set.find(name);
}

PackageSystemPackageInfo *PackageSystem::record(const QString &name, const QDomElement &element)
{
    PackageSystemPackageInfo *package = set.findOrCreate(name, element);
    // Packages without a title of their own are shown by name.
    if (package->title.isEmpty())
        set.setTitle(package, name);
    return package;
}

void PackageSystem::setAvailablePackages(const QList<PackageSystemPackageInfo> &offered)
{
    for (PackageSystemPackageInfo *package : set.nameOrder()) {
        if (!package->isInstalled()) {
            set.remove(package->name);
            continue;
        }
        package->clearAvailableVersions();
    }
    for (const PackageSystemPackageInfo &package : offered) {
        const bool known = findPackage(package.name) != nullptr;
        PackageSystemPackageInfo *entry = set.findOrCreate(package.name, QDomElement());
        entry->clearAvailableVersions();
        for (const auto &version : package.availableVersions())
            entry->addVersion(*version);
        if (!known || entry->title.isEmpty())
            set.setTitle(entry, package.title.isEmpty() ? package.name : package.title);
    }
    emit packageListChanged();
}

bool PackageSystem::loadInstalledPackages()
{
    set.clear();
    return readInstalledDescriptions();
}

bool PackageSystem::readInstalledDescriptions()
{
    // What a process killed half-way through an installation or removal left is settled first.
    if (!directory.isEmpty())
        PackageInstallJournal::recover(directory);
    for (PackageSystemPackageInfo *package : set.nameOrder()) {
        package->clearInstalled();
        package->clearInstalledFiles();
    }
    bool read = false;
    const QDir descriptions(directory + QStringLiteral("/packages"));
    for (const QString &fileName : descriptions.entryList({QLatin1String("*") + QLatin1String(descriptionSuffix)},
                                                         QDir::Files, QDir::Name))
        read = loadInstalledPackageFile(descriptions.filePath(fileName)) || read;
    for (PackageSystemPackageInfo *package : set.nameOrder())
        if (!package->basePackage.isEmpty() && !findPackage(package->basePackage))
            package->basePackage.clear();
    return read;
}

bool PackageSystem::loadInstalledPackageFile(const QString &path)
{
    // Macros stay as written: "$(PackagesDir)" means this system's folder, which expandMacros knows.
    // A description that asks to expand some attributes needs a table even when none was given.
    static SystemMacros noMacros;
    XmlPP preprocessor(macroTable ? macroTable : &noMacros);
    if (!preprocessor.loadPreprocessedXML(path, QString(), false, nullptr, nullptr, nullptr))
        return false;
    const QDomElement element =
        preprocessor.document.elementsByTagName(QStringLiteral("package")).item(0).toElement();
    // A package made for another program or release is not installed as far as this one knows.
    const QString required = elementHalvaneVersions(element);
    if (!required.isEmpty() && !VersionRequirement::parse(required).isCompatible())
        return false;
    return readInstalledElement(element) != nullptr;
}

PackageSystemPackageInfo *PackageSystem::readInstalledElement(const QDomElement &element)
{
    const QString name = element.attribute(QStringLiteral("name"));
    if (name.isEmpty())
        return nullptr;
    PackageSystemPackageInfo *package = record(name, element);
    if (!element.attribute(QStringLiteral("title")).isEmpty())
        set.setTitle(package, element.attribute(QStringLiteral("title")));
    package->setInstalledVersion(VersionNumber::parse(element.attribute(QStringLiteral("version"), QStringLiteral("1.0"))),
                                 VersionRequirement::parse(elementHalvaneVersions(element)),
                                 splitList(element, "dependencies"), splitList(element, "dependents"),
                                 splitList(element, "dependent_types"), splitList(element, "uninstalls"));
    package->installationDirectory = element.attribute(QStringLiteral("installation_directory"));
    // Checked once every description is read, as the base may come later.
    if (!element.attribute(QStringLiteral("base")).isEmpty())
        package->basePackage = element.attribute(QStringLiteral("base"));
    if (element.hasAttribute(QStringLiteral("description")))
        package->description = element.attribute(QStringLiteral("description"));
    if (element.hasAttribute(QStringLiteral("author")))
        package->author = element.attribute(QStringLiteral("author"));
    for (const QString &replaced : splitList(element, "replaces"))
        package->addReplaces(replaced);
    package->type = PackageSystemPackageInfo::typeFromText(element.attribute(QStringLiteral("type")),
                                                           element.attribute(QStringLiteral("board_name")));
    package->clearInstalledFiles();
    package->readInstalledFiles(element);
    package->buildDocumentationIndex(element);
    package->readReleaseNotes(element);
    return package;
}

PackageSystemPackageInfo *PackageSystem::addInstalledPackages(const QDomDocument &description,
                                                              QStringList *missingDependencies)
{
    PackageSystemPackageInfo *last = nullptr;
    const QDomNodeList elements = description.elementsByTagName(QStringLiteral("package"));
    for (int i = 0; i < elements.size(); ++i)
        if (PackageSystemPackageInfo *package = readInstalledElement(elements.item(i).toElement()))
            last = package;
    if (missingDependencies)
        for (int i = 0; i < elements.size(); ++i)
            for (const QString &name : splitList(elements.item(i).toElement(), "dependencies")) {
                const QString expanded = expandMacros(name);
                if (!findPackage(expanded) && !missingDependencies->contains(expanded))
                    missingDependencies->append(expanded);
            }
    return last;
}

QString PackageSystem::expandMacros(const QString &text) const
{
    // "$(PackagesDir)" is always this system's folder: the IDE's macro keeps the start-up folder after
    // a project or the options move the packages, and installing and removing must meet in one folder.
    QString expanded = text;
    expanded.replace(QStringLiteral("$(PackagesDir)"), directory);
    return macroTable ? macroTable->replaceMacros(expanded) : expanded;
}

QString PackageSystem::installationDirectory(const PackageSystemPackageInfo *package) const
{
    const QString given = package->installationDirectory;
    return expandMacros(given.isEmpty() ? QStringLiteral("$(PackagesDir)") : given);
}

void PackageSystem::addDefaultRepository()
{
    PackageRepository repository;
    repository.url = QUrl(QLatin1String(packageServer) + QString::fromLatin1(platformName()).toLower() +
                          QStringLiteral("/packages"));
    repositoryList.push_back(repository);
}

void PackageSystem::addRepositories(const QStringList &texts)
{
    bool anonymousRemote = std::any_of(repositoryList.begin(), repositoryList.end(), [](const PackageRepository &r) {
        return r.name.isEmpty() && !r.isLocal();
    });
    for (const QString &text : texts) {
        PackageRepository repository;
        const int bar = text.indexOf(QLatin1Char('|'));
        repository.url = QUrl(bar < 0 ? text : text.left(bar));
        if (bar >= 0) {
            repository.name = text.mid(bar + 1);
        } else if (!repository.isLocal()) {
            if (anonymousRemote)
                throw HException("only one anonymous remote repository permitted");
            anonymousRemote = true;
        }
        repositoryList.push_back(repository);
    }
}

QString PackageSystem::downloadsDirectory(const QString &name) const
{
    return downloadsDirectoryBelow(directory, name);
}

QString PackageSystem::downloadsDirectoryBelow(const QString &packagesDirectory, const QString &name)
{
    return packagesDirectory + QStringLiteral("/downloads") + (name.isEmpty() ? QString() : QLatin1Char('/') + name);
}

bool PackageSystem::downloadsPackageLists(bool forceDownload) const
{
    return (forceDownload || settingOn("Environment/Internet/Check Packages")) &&
           std::any_of(repositoryList.begin(), repositoryList.end(),
                       [](const PackageRepository &repository) { return !repository.isLocal(); });
}

QString PackageSystem::packageListPath(const PackageRepository &repository) const
{
    return (repository.isLocal() ? repository.url.toLocalFile() : downloadsDirectory(repository.name)) +
           QStringLiteral("/package.lst");
}

bool PackageSystem::loadPackageList(const QUrl &repository, const QString &path)
{
    try {
        QDomDocument document;
        readPackageListDocument(document, path);
        mergePackageList(repository, document.documentElement());
        return true;
    } catch (const HException &e) {
        if (logMask & 1)
            logMessage("error", 1, "cannot load packages list: %s", e.message.c_str());
        return false;
    }
}

// Each "pkgtool" element is a package with its "vers/ver" versions; a version made for another
// program or release is left out, and a package none of whose versions fits is not offered.
void PackageSystem::mergePackageList(const QUrl &repository, const QDomElement &root)
{
    for (QDomElement tool = root.firstChildElement(QStringLiteral("pkgtool")); !tool.isNull();
         tool = tool.nextSiblingElement(QStringLiteral("pkgtool"))) {
        const QString name = tool.attribute(QStringLiteral("name"));
        if (name.isEmpty())
            continue;
        const QDomElement versions = tool.firstChildElement(QStringLiteral("vers"));
        for (QDomElement ver = versions.firstChildElement(QStringLiteral("ver")); !ver.isNull();
             ver = ver.nextSiblingElement(QStringLiteral("ver"))) {
            const VersionRequirement requirement =
                VersionRequirement::parse(ver.attribute(QStringLiteral("corvel-versions")));
            if (!requirement.isCompatible())
                continue;
            PackageSystemPackageInfo *package = record(name, tool);
            addListedVersion(package, repository, ver, requirement, ver);
            for (QDomElement sub = ver.firstChildElement(QStringLiteral("sub")); !sub.isNull();
                 sub = sub.nextSiblingElement(QStringLiteral("sub"))) {
                const QString subName = sub.attribute(QStringLiteral("name"));
                if (subName.isEmpty())
                    continue;
                const bool subKnown = findPackage(subName) != nullptr;
                PackageSystemPackageInfo *part = record(subName, tool);
                if (!subKnown) {
                    set.setTitle(part, sub.attribute(QStringLiteral("title"), subName));
                    part->description = sub.attribute(QStringLiteral("description"));
                    part->basePackage = name;
                }
                addListedVersion(part, repository, ver, requirement, sub);
            }
        }
    }
    for (QDomElement tool = root.firstChildElement(QStringLiteral("pkgtool")); !tool.isNull();
         tool = tool.nextSiblingElement(QStringLiteral("pkgtool"))) {
        PackageSystemPackageInfo *package = findPackage(tool.attribute(QStringLiteral("name")));
        if (!package)
            continue;
        for (const QString &name : splitList(tool, "replaces"))
            if (PackageSystemPackageInfo *replaced = findPackage(name)) {
                replaced->addReplacedBy(package->name);
                package->addReplaces(name);
            }
    }
}

void PackageSystem::loadLocalPackageLists()
{
    for (const PackageRepository &repository : repositoryList)
        loadPackageList(repository.url, packageListPath(repository));
}

void PackageSystem::refreshPackageList()
{
    refresh(false, nullptr, nullptr);
}

void PackageSystem::refresh(bool forceDownload, QObject *errorReceiver, const char *errorSlot)
{
    // Every record is rebuilt: holders of records renew them on packageListChanged, which an
    // emptied list announces too.
    const bool held = set.count() > 0;
    bool read = loadInstalledPackages() || held;
    const bool download = downloadsPackageLists(forceDownload);
    for (const PackageRepository &repository : repositoryList) {
        if (!download || repository.isLocal()) {
            read = loadPackageList(repository.url, packageListPath(repository)) || read;
            continue;
        }
        auto *transfer = new FileDownload(repository.url.toString() + QStringLiteral("/package.lst"),
                                          downloadsDirectory(repository.name), QStringLiteral("package.lst"), this);
        connect(transfer, &FileDownload::finished, this, &PackageSystem::downloadFinished);
        if (errorReceiver && errorSlot)
            connect(transfer, SIGNAL(error(const DownloadInfo &)), errorReceiver, errorSlot);
    }
    if (read)
        emit packageListChanged();
}

void PackageSystem::downloadFinished(const DownloadInfo &info)
{
    QUrl repository(info.url);
    repository.setPath(QFileInfo(repository.path()).path());
    loadPackageList(repository, info.file);
    emit packageListChanged();
}

void PackageSystem::removePackage(const QString &name)
{
    removePackage(findPackage(name));
}

QStringList PackageSystem::modifiedFiles(const PackageSystemPackageInfo *package) const
{
    QStringList changed;
    const QString home = installationDirectory(package);
    for (auto file = package->files.cbegin(); file != package->files.cend(); ++file) {
        if (file.key().endsWith(QLatin1String(descriptionSuffix)) || !PackageArchive::isSafeMemberName(file.key()))
            continue;
        const QString path = home + QLatin1Char('/') + file.key();
        if (!QFileInfo::exists(path))
            continue;
        uint32_t crc = 0;
        if (!QTx::fileCrc32(path, crc))
            crc = 0;
        if (crc != file.value())
            changed.append(file.key());
    }
    return changed;
}

void PackageSystem::removePackage(PackageSystemPackageInfo *package)
{
    if (!package || !package->isInstalled())
        return;
    PackageInstallJournal journal(directory, PackageInstallJournal::Removal);
    removeInstalled(package, journal);
    journal.commit();
}

void PackageSystem::removeInstalled(PackageSystemPackageInfo *package, PackageInstallJournal &journal)
{
    const QString home = installationDirectory(package);
    // A recorded name that leads out of its folder (an edited description) deletes nothing.
    QStringList paths;
    for (auto file = package->files.cbegin(); file != package->files.cend(); ++file)
        paths.append(!PackageArchive::isSafeMemberName(file.key())
                         ? QString()
                         : (file.key().endsWith(QLatin1String(descriptionSuffix)) ? directory : home) + QLatin1Char('/')
                               + file.key());
    QStringList announced = paths;
    announced.removeAll(QString());
    journal.announce(announced);
    QStringList directories;
    const int total = paths.size();
    int done = 0;
    for (const QString &path : paths) {
        if (!path.isEmpty()) {
            const QString folder = QFileInfo(path).path();
            if (!directories.contains(folder))
                directories.append(folder);
            journal.discard(path);
        }
        emit progress(total, ++done);
    }
    package->clearInstalled();
    package->clearInstalledFiles();
    // Folders the removal emptied go too, up to the packages folder, which stays; outside it only
    // the installation folder and what lies below it may go.
    const QString packagesRoot = QDir::cleanPath(directory), homeRoot = QDir::cleanPath(home);
    const auto removable = [&](const QString &folder) {
        return folder.startsWith(packagesRoot + QLatin1Char('/')) || folder == homeRoot ||
               folder.startsWith(homeRoot + QLatin1Char('/'));
    };
    for (QString folder : directories) {
        folder = QDir::cleanPath(folder);
        while (removable(folder) && !QDir(folder).isRoot() && QDir(folder).exists() &&
               QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) &&
               QTx::removeEmptyDirectory(folder))
            folder = QFileInfo(folder).path();
    }
    emit packageRemoved(package);
    if (package->availableVersions().empty()) {
        removed.push_back(set.remove(package->name));
    }
}
