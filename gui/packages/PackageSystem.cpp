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
#include <base/qtx/RequiredSlot.h>
#include <base/xml/XmlPP.h>
#include <gui/help/DownloadsListViewItem.h>
#include <gui/help/DownloadsWindow.h>
#include <gui/help/FileDownload.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QTimer>

#include <algorithm>

namespace {

// The package server below which each platform's packages lie, when no environment setting names
// another (the command-line tools run without one).
const char defaultPackageServer[] = "https://packages.tavisk.example/";

const char descriptionSuffix[] = "_package.xml";

bool settingOn(const char *key)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    const EnvironmentPropertyValue *value = settings ? settings->builtinValue(QLatin1String(key)) : nullptr;
    return value && value->boolValue();
}

// A list whose download could not start fails later, as one that broke off does, so that the
// requester hears of it once the refresh is over.
void reportFailure(QObject *receiver, const char *slot, const DownloadInfo &info)
{
    const QMetaMethod method = QTx::requireSlot("error(DownloadInfo)", receiver, slot);
    if (method.isValid())
        method.invoke(receiver, Qt::QueuedConnection, Q_ARG(DownloadInfo, info));
}

QString packageServer()
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    const EnvironmentPropertyValue *value =
        settings ? settings->builtinValue(QStringLiteral("Environment/Internet/Package Server")) : nullptr;
    QString url = value ? value->value().trimmed() : QString();
    if (url.isEmpty())
        return QLatin1String(defaultPackageServer);
    // The platform's folder is appended to the text as it stands.
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

} // namespace

PackageSystem::PackageSystem(QObject *parent, SystemMacros *macros) : QObject(parent), macroTable(macros)
{
    setObjectName(QStringLiteral("package-system"));
    set.setMacroExpander([this](const QString &text) { return expandMacros(text); });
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

const SystemMacros &PackageSystem::systemMacros() const
{
    static const SystemMacros noMacros;
    return macroTable ? *macroTable : noMacros;
}

bool PackageSystem::loadInstalledPackageFile(const QString &path)
{
    // Macros stay as written: "$(PackagesDir)" means this system's folder, which expandMacros knows.
    // A description that asks to expand some attributes needs a table even when none was given.
    static SystemMacros noMacros;
    XmlPP preprocessor(macroTable ? macroTable : &noMacros);
    if (!preprocessor.loadPreprocessedXML(path, QString(), false, nullptr, nullptr, nullptr))
        return false;
    // A package made for another program or release is not installed as far as this one knows, but
    // its file was read.
    set.addFromDescriptionDocument(preprocessor.document, true, true, nullptr);
    return true;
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
    repository.url = QUrl(packageServer() + QString::fromLatin1(platformName()).toLower() +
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
        set.addFromPackageList(repository, document.documentElement(), true, true);
        return true;
    } catch (const HException &e) {
        if (logMask & 1)
            logMessage("error", 1, "cannot load packages list: %s", e.message.c_str());
        return false;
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
    // Before the list is rebuilt, so that a refused refresh leaves it as it was.
    QTx::requireSlot("error(DownloadInfo)", errorReceiver, errorSlot);
    // Every record is rebuilt: holders of records renew them on packageListChanged, which an
    // emptied list announces too.
    const bool held = set.count() > 0;
    bool read = loadInstalledPackages() || held;
    const bool download = fetchRemotePackageLists(forceDownload, errorReceiver, errorSlot);
    for (const PackageRepository &repository : repositoryList)
        if (!download || repository.isLocal())
            read = loadPackageList(repository.url, packageListPath(repository)) || read;
    if (read)
        emit packageListChanged();
}

bool PackageSystem::fetchRemotePackageLists(bool forceDownload, QObject *errorReceiver, const char *errorSlot)
{
    if (!downloadsPackageLists(forceDownload))
        return false;
    QTx::requireSlot("error(DownloadInfo)", errorReceiver, errorSlot);
    for (const PackageRepository &repository : repositoryList) {
        if (repository.isLocal())
            continue;
        const QUrl list = packageUrl(repository.url, QStringLiteral("package.lst"));
        const QString folder = downloadsDirectory(repository.name);
        if (!downloads) {
            auto *transfer = new FileDownload(list.toString(), folder, this);
            connect(transfer, &FileDownload::finished, this, &PackageSystem::downloadFinished);
            if (errorReceiver && errorSlot)
                connect(transfer, SIGNAL(error(DownloadInfo)), errorReceiver, errorSlot);
            continue;
        }
        try {
            downloads->download(list, Path(folder), nullptr, DownloadsListViewItem::Replace, nullptr, nullptr, this,
                                SLOT(downloadFinished(DownloadInfo)), errorReceiver, errorSlot);
        } catch (const HException &e) {
            DownloadInfo failed;
            failed.url = list;
            failed.finished = true;
            failed.fail(QString::fromStdString(e.message));
            reportFailure(errorReceiver, errorSlot, failed);
        }
    }
    return true;
}

void PackageSystem::setDownloadsWindow(DownloadsWindow *window)
{
    downloads = window;
}

void PackageSystem::downloadFinished(const DownloadInfo &info)
{
    // The downloads window tells of a failed transfer too: its copy on disk is not this fetch's.
    if (!info.error.isEmpty())
        return;
    // The source the list was fetched for, else the list's folder on the server.
    QUrl repository = info.url.adjusted(QUrl::RemoveFilename | QUrl::StripTrailingSlash);
    for (const PackageRepository &source : repositoryList)
        if (packageUrl(source.url, QStringLiteral("package.lst")) == info.url)
            repository = source.url;
    // The fetched list stands for the source from now on: what an earlier copy offered goes.
    for (PackageSystemPackageInfo *package : set.nameOrder()) {
        package->removeVersionsFrom(repository);
        if (!package->isInstalled() && package->availableVersions().empty())
            removed.push_back(set.remove(package->name));
    }
    loadPackageList(repository, info.destination.toString());
    emit packageListChanged();
}

void PackageSystem::removePackage(const QString &name)
{
    removePackage(findPackage(name));
}

quint32 PackageSystem::installedFileCrc(const QString &path)
{
    if (QFileInfo(path).isSymLink())
        return QTx::byteArrayCrc32(QTx::readSymbolicLink(path).toUtf8());
    uint32_t crc = 0;
    return QTx::fileCrc32(path, crc) ? crc : 0;
}

QStringList PackageSystem::modifiedFiles(const PackageSystemPackageInfo *package) const
{
    QStringList changed;
    const QString home = installationDirectory(package);
    for (auto file = package->files.cbegin(); file != package->files.cend(); ++file) {
        if (file.key().endsWith(QLatin1String(descriptionSuffix)) || !PackageArchive::isSafeMemberName(file.key()))
            continue;
        const QString path = home + QLatin1Char('/') + file.key();
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            continue;
        if (installedFileCrc(path) != file.value())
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
