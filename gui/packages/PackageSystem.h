#pragma once
// The package list of the process: the packages the sources offer (their "package.lst" files) and
// those installed in the packages folder (read from its "packages/*_package.xml" descriptions),
// kept sorted by name; it installs package files and removes installed packages.
#include "PackageRepository.h"
#include "PackageSet.h"
#include "PackageSystemPackageInfo.h"

#include <gui/shell/SpotlightInterface.h>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class DownloadsWindow;
class PackageArchive;
class PackageInstallJournal;
class QDomDocument;
class QDomElement;
class SystemMacros;
struct DownloadInfo;

class ProjectElement;

class PackageSystem : public QObject, public SpotlightInterface
{
    Q_OBJECT

public:
    // Named "package-system"; refreshes itself once a day.
    explicit PackageSystem(QObject *parent = nullptr, SystemMacros *macros = nullptr);
    static PackageSystem &instance();

    // The IDE-wide search: one hit per package whose texts match, leading to its documentation page.
    void search(const QString &text, HistoryManager *results) override;

    // Packs the solution file and the files of its elements, by their paths relative to the
    // solution's folder, into a package archive at fileName; a non-empty extra file (a package
    // description) goes in as well. Throws the archive's exceptions.
    static void packageSolution(ProjectElement *solution, const QString &fileName, const QString &extra);
    // The files of the elements from `first` on and below them, each once, by their paths below
    // the folder; names written with macros stay out.
    static void addSolutionFiles(const QString &directory, ProjectElement *first, PackageArchive &archive);

    // Expands the macros of installation folders and dependency names; without it only
    // "$(PackagesDir)" is known.
    void setSystemMacros(SystemMacros *macros) { macroTable = macros; }
    // The table given, or an empty one in which nothing expands.
    const SystemMacros &systemMacros() const;

    // Every record, installed or only available, by name.
    QList<PackageSystemPackageInfo *> packages() const { return set.nameOrder(); }
    const PackageSet &packageSet() const { return set; }
    // By halving the sorted list; null for a name the list does not know.
    PackageSystemPackageInfo *findPackage(const QString &name) const;
    // The packages the sources offer; installed records keep their installation.
    void setAvailablePackages(const QList<PackageSystemPackageInfo> &offered);
    QString packagesDirectory() const { return directory; }
    // Switches to the folder (macros allowed) and reads its installed packages and package lists;
    // false when it is the folder in use. Unless quiet, a move from an existing folder to a new one
    // asks whether to copy the packages there; without the copy only the package lists move.
    bool changePackagesDirectory(const QString &newDirectory, bool quiet);
    // Empties the list and reads every installed description; true when one was read.
    bool loadInstalledPackages();
    // Enters one installed description, preprocessed (a package made for another program or release
    // stays out); false when the file cannot be read.
    bool loadInstalledPackageFile(const QString &path);

    // Package sources: the default server, or texts "URL" or "URL|name" of which only one may name
    // an anonymous remote source (HException otherwise).
    void addDefaultRepository();
    void addRepositories(const QStringList &texts);
    void clearRepositories() { repositoryList.clear(); }
    const std::vector<PackageRepository> &repositories() const { return repositoryList; }
    // The IDE's downloads window, which fetches and shows the remote lists; without one (the
    // command-line tool) each list is fetched on its own.
    void setDownloadsWindow(DownloadsWindow *window);
    QString downloadsDirectory(const QString &name) const;
    // Whether a refresh fetches the remote sources' lists: when forced, else as the "Check Packages"
    // setting says; and only when a source is remote.
    bool downloadsPackageLists(bool forceDownload) const;
    // Merges one package list; a list that cannot be read is logged and false.
    bool loadPackageList(const QUrl &repository, const QString &path);
    // Every source's "package.lst" as it is on disk: a local source's own, else the downloaded one.
    void loadLocalPackageLists();
    // Rebuilds the list from the installed descriptions and every source's list: local ones at once,
    // remote ones through a download when wanted (forced, or the "Check Packages" setting).
    void refresh(bool forceDownload, QObject *errorReceiver, const char *errorSlot);
    // Starts fetching every remote source's list when downloads are wanted, leaving the set as it is
    // until each arrives; false when none is wanted. A failure reaches the error slot when given.
    bool fetchRemotePackageLists(bool forceDownload, QObject *errorReceiver, const char *errorSlot);

    // The oldest of the sources' "package.lst" files; invalid when there is no source or a list is missing.
    QDateTime oldestPackageListTime() const;
    // The package set's choice of every package's selected version.
    void selectVersions(bool reset) { set.selectVersions(reset); }
    // Adds to `found`, in name order and each once, the known packages of the names.
    void collectNamedPackages(QList<PackageSystemPackageInfo *> &found, const QStringList &names) const;
    // The packages that the package's version of that kind names among its dependencies, and those
    // whose dependents patterns name the package; with `recursive` what those need as well. Added to
    // `out` in name order, each once.
    void collectDependencies(QList<PackageSystemPackageInfo *> &out, PackageSystemPackageInfo *package, int kind,
                             bool recursive) const;
    // The packages of `all` that need the package: those naming it among their dependencies, and those
    // its own dependents patterns name.
    void collectDependents(const QList<PackageSystemPackageInfo *> &all, QList<PackageSystemPackageInfo *> &out,
                           PackageSystemPackageInfo *package, int kind, bool recursive) const;
    // Packages of the set that installed ones need and that are not installed, in name order.
    QList<PackageSystemPackageInfo *> missingDependencies(const PackageSet &packages) const;

    // Installs a package archive into its installation folder and records its files with their
    // CRC-32; `name` is the name to use when the description has none, and gets the description's.
    // True when the installation ran to its end.
    bool installPackageFile(const QString &path, QString &name, bool showNote, bool removeInstalledFirst,
                            bool console, bool assumeYes, QStringList *missingDependencies);
    // Asks for package files and installs each, then tells `packageFilesInstalled`; names the
    // installed ones require go to the list.
    void chooseAndInstallPackageFiles(QStringList *missingDependencies);
    void removePackage(PackageSystemPackageInfo *package);
    // The known package of that name; nothing for an unknown name.
    void removePackage(const QString &name);
    // The recorded files of the package that still exist and no longer have their recorded CRC-32,
    // in name order; a file that cannot be read counts with the CRC 0.
    QStringList modifiedFiles(const PackageSystemPackageInfo *package) const;
    // The installation folder of a package, its macros expanded.
    QString installationDirectory(const PackageSystemPackageInfo *package) const;
    QString expandMacros(const QString &text) const;
    // The generated page of a "dynamic://packages" address: its title and body (appended to), both
    // untouched for an address that names no known package.
    void packagePage(const QUrl &url, QString &body, QString &title);

public slots:
    void refreshPackageList();
    // Takes a fetched list in place of what the source offered before; a failed download changes
    // nothing.
    void downloadFinished(const DownloadInfo &info);

signals:
    void packageListChanged();
    void packageInstalled(PackageSystemPackageInfo *package);
    void packageRemoved(PackageSystemPackageInfo *package);
    void documentedFileInstalled(PackageSystemPackageInfo *package, const QString &file, const QString &title,
                                 const QString &group);
    void progress(int total, int done);
    // A note for the main window ("Installed package '...'").
    void note(const QString &text);
    // Package files the user chose are installed: the open solution may read them again.
    void packageFilesInstalled();

private:
    template <typename Dialogue>
    bool installArchive(const QString &path, QString &name, bool removeInstalledFirst, Dialogue &dialogue,
                        QStringList *missingDependencies, PackageInstallJournal &journal, bool &removedFirst);
    // Whether the folder lies in the packages folder or the user folder, where packages may put their files.
    bool isPackageFolder(const QString &folder) const;
    // The CRC-32 an installed file is recorded with: a link's of its target text; 0 when unreadable.
    static quint32 installedFileCrc(const QString &path);
    // Takes the package's files through the journal, then its record out of the installed set.
    void removeInstalled(PackageSystemPackageInfo *package, PackageInstallJournal &journal);
    QString statusPage(PackageSystemPackageInfo *package, const QList<PackageSystemPackageInfo *> &all) const;
    // The installed state of every record read again; what the lists offer stays.
    bool readInstalledDescriptions();
    QString packageListPath(const PackageRepository &repository) const;
    // Where a source's list is downloaded below a packages folder.
    static QString downloadsDirectoryBelow(const QString &packagesDirectory, const QString &name);
    // Without the packages, only each remote source's downloaded list goes to the new folder;
    // sets refreshNeeded when a list was missing or could not be copied, so the lists must be
    // fetched again; it stays set when a later folder cannot be made.
    void carryPackageLists(const QString &newDirectory, bool &refreshNeeded) const;

    QString directory;
    PackageSet set;
    // Records taken out by a removal stay allocated for those still holding them.
    std::vector<std::unique_ptr<PackageSystemPackageInfo>> removed;
    std::vector<PackageRepository> repositoryList;
    SystemMacros *macroTable = nullptr;
    QPointer<DownloadsWindow> downloads;
};
