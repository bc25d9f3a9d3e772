#pragma once
// One support package as the package list knows it: its name and title, the versions offered,
// and, once installed, its version, folder, required packages and files with their CRC-32.
#include "PackageVersion.h"

#include <QDomNode>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QDomElement;

class PackageSystemPackageInfo
{
public:
    // The version a package is shown or acted on with.
    enum VersionKind { InstalledVersion = 0, SelectedVersion = 1, NewestVersion = 2 };
    enum PackageAction { NoAction = 0, Install = 1, Remove = 2, Update = 3, DownloadOnly = 4, Reinstall = 5 };
    enum PackageType { CpuPackage = 0, BoardPackage = 1, LibraryPackage = 2, CorePackage = 3, StagingPackage = 4,
                       OsPackage = 5, OtherPackage = 6 };
    enum PackageStatus { NotInstalledStatus = 0, InstalledStatus = 1, UpdateAvailableStatus = 2 };

    virtual ~PackageSystemPackageInfo();

    QString name;
    QString title;
    QString description;
    QString company;
    QString cpuManufacturer;
    QString cpuName;
    QString cpuFamily;
    QString boardManufacturer;
    QString boardName;
    QString badge;
    QString author;
    QStringList keywords;
    // Cleared once another package of the set has the same title.
    bool titleUnique = true;
    // Marked deprecated by its list, or replaced by another package.
    bool deprecated = false;
    // Names of the packages this one replaces and of those replacing it, in name order, each once.
    QStringList replaces;
    QStringList replacedBy;
    // The package a sub-package is delivered with; empty for others.
    QString basePackage;
    // Empty for the default packages folder, "$(PackagesDir)".
    QString installationDirectory;
    // Installed from a package file of the newer, compressed kind ("dur").
    bool compressedArchive = false;
    int type = CpuPackage;
    // Each installed file's path in the package folder and its expected CRC-32, in path order.
    QMap<QString, quint32> files;
    // Ready-made HTML of the installed description's documentation: the link rows of each group
    // by group name, the named pages in the order found, and the release notes.
    QMap<QString, QString> documentationGroups;
    QList<QPair<QString, QString>> documentationPages;
    QString releaseNotes;
    // The texts of the description's "trademark" elements.
    QStringList trademarks;
    // Rebuilds the groups and pages from the installed description's package element.
    void buildDocumentationIndex(const QDomNode &element);
    // Replaces the release notes when the element holds a "history".
    void readReleaseNotes(const QDomNode &element);
    // A table of the "version" elements from the node on, newest first.
    static void buildReleaseNotes(const QDomNode &first, QString &out);

    // The versions the lists offer, newest first.
    const std::vector<std::shared_ptr<const PackageVersion>> &availableVersions() const { return versions; }
    // Null while the package is only available.
    const InstalledPackageVersion *installedVersion() const { return installed.get(); }
    // One of the available versions, or null until one is chosen.
    const PackageVersion *selectedVersion() const { return selected; }
    const PackageVersion *newestVersion() const { return versions.empty() ? nullptr : versions.front().get(); }
    // The first available version equal to the version (parts absent on either side match), or null.
    const PackageVersion *matchingVersion(const VersionNumber &version) const;
    // Goes before the first version not newer than it, so an equal one comes first.
    void addVersion(const VersionNumber &version, const VersionRequirement &requirement,
                    const QStringList &dependencies, const QStringList &dependents, const QStringList &dependentTypes,
                    const QStringList &uninstalls, const QStringList &notes, const QUrl &url, const QString &md5,
                    const QDateTime &date, const QUrl &repository = QUrl());
    void addVersion(const PackageVersion &record);
    // Drops the versions the source offered, and with them a selection among them.
    void removeVersionsFrom(const QUrl &repository);
    // Drops every available version and with them the selection.
    void clearAvailableVersions();
    void setInstalledVersion(const VersionNumber &version, const VersionRequirement &requirement,
                             const QStringList &dependencies, const QStringList &dependents,
                             const QStringList &dependentTypes, const QStringList &uninstalls);
    void clearInstalled() { installed.reset(); }
    void clearInstalledFiles() { files.clear(); }
    // Every "installed_file" below the element: its "file_name" with its "crc32" read as hexadecimal
    // ("0x" allowed, an unreadable value 0); a name given twice keeps the last.
    void readInstalledFiles(const QDomElement &element);
    bool isInstalled() const { return installed != nullptr; }
    void addReplaces(const QString &packageName) { insertName(replaces, packageName); }
    void addReplacedBy(const QString &packageName) { insertName(replacedBy, packageName); }
    // An installed package of which the list offers a newer version.
    bool updateAvailable() const;
    bool isLegacy() const { return deprecated || !replacedBy.isEmpty(); }
    int status() const;
    QString statusText() const;
    // A link to update the package when an update is available, else the status text.
    QString statusHtml() const;
    // "cpu", "board", ... "other" for the type, and the kind of package it names.
    QString typeKey() const;
    QString typeName() const;
    // Reads "type"; without one a package naming a board is a board package.
    static int typeFromText(const QString &type, const QString &boardName);
    // The descriptive texts and the type of a "package" or "pkgtool" element, with the titles and
    // descriptions CPU and board packages get when they give none.
    void readDescription(const QDomElement &element);
    // The company, else the board maker, else the CPU maker.
    QString companyName() const;
    // Legacy packages sharing their title with another say so after it.
    QString displayTitle() const;
    // The title and " v" with the current version's major number; with onlyWhenShared only for a
    // title another package has too.
    QString titleWithVersion(bool onlyWhenShared) const;
    // The HTML of the first page of that name, or an empty text.
    QString documentationPage(const QString &pageName) const;

    // Selects the first available version equal to the version; false, the selection unchanged, when none is.
    bool selectMatchingVersion(const VersionNumber &version);
    // One of this package's available versions, or null for none.
    void setSelectedVersion(const PackageVersion *version);
    // Installed: installed, else selected, else newest; Selected: selected, else newest, else
    // installed; Newest: newest, else installed; null when there is none or for another choice.
    const InstalledPackageVersion *versionEntry(int choice) const;
    // The same when it is an available version; null when it is the installed record or none.
    const PackageVersion *availableEntry(int choice) const;
    // The dependencies of the version of that choice; empty when there is none.
    QStringList dependenciesFor(int choice) const;
    void setAction(int action) { pendingAction = action; }
    int action() const { return pendingAction; }
    QString actionName() const { return actionName(pendingAction); }
    static QString actionName(int action);
    // A keyword occurs, ignoring case, in the name, title or description, or is one of the keywords;
    // with `any` one matching keyword is enough, otherwise all must match.
    bool matchesKeywords(const QStringList &words, bool any) const;
    // The filter text occurs, ignoring case, in the title, name, release notes, the board and CPU
    // texts of those kinds or a documentation page, or equals a keyword once lower-cased.
    bool matches(const QString &text) const;
    // With `any` one word that matches is enough, otherwise every word must (an empty list matches).
    bool matchesWords(const QStringList &words, bool any) const;

private:
    static void insertName(QStringList &names, const QString &packageName);

    // The records never change once made, so copies of a package share them (and its selection).
    std::vector<std::shared_ptr<const PackageVersion>> versions;
    std::shared_ptr<const InstalledPackageVersion> installed;
    const PackageVersion *selected = nullptr;
    int pendingAction = NoAction;
};

// Walks the description's elements from first on, adding link rows to the groups under the current
// group (which a "group" element changes for what follows it), named pages, target names to the
// keywords and trademarks to the package; every documented file is announced.
void collectDocumentationEntries(const QDomNode &first, QMap<QString, QString> &groups, QString &current,
                                 QList<QPair<QString, QString>> &pages, QStringList &keywords,
                                 PackageSystemPackageInfo *package);
