#pragma once
// The modes of pkgtool over the package system: queries (history, list, search) and the changes
// (install, upgrade, remove, update), which mark packages and run one plan: show it, ask, download
// and check every file, then remove, then install.
#include "PackageToolOptions.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

class PackageSystem;
class PackageSystemPackageInfo;
class SystemMacros;

class PackageTool
{
public:
    enum Purpose { Install, List, Remove, Upgrade };

    PackageTool(PackageSystem &system, PackageToolOptions &options, SystemMacros &macros);

    // The mode the options name; throws HException.
    void run();

    void showPackageListStatus();
    PackageSystemPackageInfo *lookupPackage(const QString &word, Purpose purpose);
    void printPackage(PackageSystemPackageInfo *package, int kind);

    void history();
    void list();
    void search();

    void install();
    void installFiles();
    void upgrade();
    void remove();
    void update();

    void markRelatedPackages(PackageSystemPackageInfo *package, bool installing);
    void executePlan(bool verifyDownloads, bool deleteDownloads);
    void fetchToDirectory(const QUrl &url, const QString &directory, bool quiet, const QString &title);

private:
    // Steps shared by install and upgrade once the words are marked.
    void finishMarking(QList<PackageSystemPackageInfo *> &noted);
    void installFile(const QString &path, const QString &title);
    // The file each package of the plan installs from: a local version's own file, else its download
    // in the downloads folder under the URL's file name (in a numbered folder below it when an earlier
    // download of the plan has that name).
    QHash<const PackageSystemPackageInfo *, QString> plannedFiles(const QList<PackageSystemPackageInfo *> &packages) const;

    PackageSystem &system;
    // The package files whose installation failed; the plan goes on with the next package and
    // the run ends in failure once the mode is done.
    QStringList failedFiles;
    PackageToolOptions &options;
    SystemMacros &macros;
};
