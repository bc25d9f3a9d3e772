#pragma once
// One support package as the package list knows it: its name and title, the versions offered,
// and, once installed, its version, folder, required packages and files with their CRC-32.
#include "PackageVersionInfo.h"

#include <QDomNode>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class QDomElement;

class PackageSystemPackageInfo
{
public:
    // The version a package is shown or acted on with.
    enum VersionKind { InstalledVersion = 0, SelectedVersion = 1, NewestVersion = 2 };
    enum Action { NoAction = 0, Install = 1, Remove = 2, Update = 3, DownloadOnly = 4, Reinstall = 5 };
    enum PackageType { CpuPackage = 0, BoardPackage = 1, LibraryPackage = 2, CorePackage = 3, StagingPackage = 4,
                       OsPackage = 5, OtherPackage = 6 };
    enum PackageStatus { NotInstalledStatus = 0, InstalledStatus = 1, UpdateAvailableStatus = 2 };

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
    // Empty while the package is only available.
    QString installedVersion;
    // Newest first.
    QStringList availableVersions;
    // What the lists say of each available version, in the same order (empty for packages not read
    // from a list).
    QList<PackageVersionInfo> versionDetails;
    // The package a sub-package is delivered with; empty for others.
    QString basePackage;
    // The version to install; empty until chosen.
    QString selectedVersion;
    // Empty for the default packages folder, "$(PackagesDir)".
    QString installationDirectory;
    QStringList dependencies;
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

    bool isInstalled() const { return !installedVersion.isEmpty(); }
    void addReplaces(const QString &packageName) { insertName(replaces, packageName); }
    void addReplacedBy(const QString &packageName) { insertName(replacedBy, packageName); }
    // An installed package of which the list offers a newer version.
    bool updateAvailable() const;
    QString newestVersion() const { return availableVersions.value(0); }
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

    // The first available version equal to the text (parts absent on either side match); false when none is.
    bool selectVersion(const QString &version);
    // Installed: installed, else selected, else newest; Selected: selected, else newest, else
    // installed; Newest: newest, else installed. Empty when there is none.
    QString versionFor(int kind) const;
    // The same for the kinds 0 to 2; empty for any other choice.
    QString versionEntry(int choice) const;
    // The list's record of an available version, or null.
    const PackageVersionInfo *versionDetail(const QString &version) const;
    // The dependencies of the version of that kind: the installed description's for the installed version.
    QStringList dependenciesFor(int kind) const;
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

    int pendingAction = NoAction;
};

// Walks the description's elements from first on, adding link rows to the groups under the current
// group (which a "group" element changes for what follows it), named pages, target names to the
// keywords and trademarks to the package; every documented file is announced.
void collectDocumentationEntries(const QDomNode &first, QMap<QString, QString> &groups, QString &current,
                                 QList<QPair<QString, QString>> &pages, QStringList &keywords,
                                 PackageSystemPackageInfo *package);

// Equal major numbers, then minor, revision and build while both sides have them.
bool versionsEqual(const QString &first, const QString &second);
inline bool versionsDiffer(const QString &first, const QString &second)
{
    return !versionsEqual(first, second);
}

// Versions compare as version numbers do ("1.10" after "1.9", 1.2 the same as 1.2.7).
int compareVersions(const QString &first, const QString &second);
