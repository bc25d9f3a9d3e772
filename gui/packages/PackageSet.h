#pragma once
// Every known package, owned here and kept in two orders: by name (case-sensitive, the key of every
// lookup) and by title (ignoring ASCII case), where packages sharing a title lose their title-unique mark.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class PackageSystemPackageInfo;
class QDomDocument;
class QDomElement;
class QDomNodeList;
class QUrl;

class PackageSet
{
public:
    PackageSet();
    ~PackageSet();
    PackageSet(const PackageSet &) = delete;
    PackageSet &operator=(const PackageSet &) = delete;

    // How dependency names are expanded: with the owner's macros, where "$(PackagesDir)" is its own
    // folder. Without it names stay as written.
    void setMacroExpander(std::function<QString(const QString &)> expander) { expand = std::move(expander); }

    PackageSystemPackageInfo *find(const QString &name) const;
    // The package of that name; a new one is described by the element (a "package" or "pkgtool").
    PackageSystemPackageInfo *findOrCreate(const QString &name, const QDomElement &element);
    // Enters installed descriptions' "package" elements as installed packages, with checkVersions
    // only those made for this program and release, with withDocumentation indexing their
    // documentation; names of required packages the set does not know go to missingDependencies when
    // given. The package of the last element taken in, or null.
    PackageSystemPackageInfo *addFromDescriptions(const QDomNodeList &elements, bool checkVersions,
                                                  bool withDocumentation, QStringList *missingDependencies);
    // The same for every "package" element anywhere in the document.
    PackageSystemPackageInfo *addFromDescriptionDocument(const QDomDocument &document, bool checkVersions,
                                                         bool withDocumentation, QStringList *missingDependencies);
    // The package of that name replaces each of the known ones among `replaced`, which learn it.
    void addReplacements(const QString &name, const QStringList &replaced);
    // Merges a package list's "pkgtool" packages with their versions and sub-packages, then their
    // replacements. Versions made for another program or release are skipped when `checkVersions`
    // is set; with `withDevices`, a package first met here gets its "devs" table as a
    // "Supported Targets" page.
    void addFromPackageList(const QUrl &repository, const QDomElement &root, bool checkVersions, bool withDevices);
    // Takes the package out of both orders and hands it to the caller; null for an unknown name.
    std::unique_ptr<PackageSystemPackageInfo> remove(const QString &name);
    // A package's title changes only through here, so the title order stays sorted.
    void setTitle(PackageSystemPackageInfo *package, const QString &title);
    void clear();

    int count() const { return int(names.size()); }
    int installedCount() const;
    int updateCount() const;
    bool hasInstalledPackages() const { return installedCount() > 0; }
    bool hasUpdates() const { return updateCount() > 0; }
    // Chooses every package's selected version: with reset afresh from the installed version (or
    // the base package's), else only where none is chosen, taking sub-packages and bases along.
    void selectVersions(bool reset);
    // The known packages of the names, inserted into the name-ordered target once each.
    void collect(const QStringList &names, QList<PackageSystemPackageInfo *> &target) const;

    QList<PackageSystemPackageInfo *> nameOrder() const;
    const std::vector<PackageSystemPackageInfo *> &titleOrder() const { return titles; }

private:
    std::vector<std::unique_ptr<PackageSystemPackageInfo>>::const_iterator namePosition(const QString &name) const;
    // A package of that name filled from the element, not yet in the set.
    static std::unique_ptr<PackageSystemPackageInfo> described(const QString &name, const QDomElement &element);
    // Enters a package the set does not know into both orders.
    PackageSystemPackageInfo *insertNew(std::unique_ptr<PackageSystemPackageInfo> made);
    void insertTitle(PackageSystemPackageInfo *package);
    void removeTitle(PackageSystemPackageInfo *package);

    std::vector<std::unique_ptr<PackageSystemPackageInfo>> names;
    std::vector<PackageSystemPackageInfo *> titles;
    std::function<QString(const QString &)> expand;
};

// Inserts into a name-ordered vector unless a package of that name is there; true when it inserted.
bool insertPackageOrdered(QList<PackageSystemPackageInfo *> &vector, PackageSystemPackageInfo *package);
