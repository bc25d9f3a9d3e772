// pkgtool's modes that change the installation, and the plan they hand over: shown, confirmed,
// every download fetched and checked before the first removal, every removal before the first
// installation.
#include "PackageTool.h"

#include "DownloaderSettings.h"
#include "DirectoryCreation.h"
#include "FileFunctions.h"
#include "FileSystemOperations.h"
#include "HException.h"
#include "PackageArchive.h"
#include "PackageSystem.h"
#include "Path.h"
#include "TextDownloader.h"
#include "TextProgressIndicator.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace {

// Converts to the local 8-bit encoding for printf and exception messages. The result owns its
// bytes, so c_str() on the temporary stays valid until the printing call has returned.
std::string text8(const QString &text)
{
    return text.toLocal8Bit().toStdString();
}

// True for the two actions that end in an installation. Planning, fetching, installing and
// deleting all test this, so they agree on which packages have an entry in the planned files.
bool needsFile(const PackageSystemPackageInfo *package)
{
    return package->action() == PackageSystemPackageInfo::Install || package->action() == PackageSystemPackageInfo::Update;
}

// An empty URL stands for a package without a selected version. executePlan calls this before it
// has tested the action, so the null check is needed for packages that are not part of the plan.
QUrl selectedUrl(const PackageSystemPackageInfo *package)
{
    return package->selectedVersion() ? package->selectedVersion()->url : QUrl();
}

// Takes only the path of the URL, so a query does not become part of the name. "/A/2.0.duq" gives
// "2.0.duq". fetchToDirectory passes the downloader a directory and no name, so this has to match
// the name the download is stored under.
QString urlFileName(const QUrl &url)
{
    return QFileInfo(url.path()).fileName();
}

// A local file is not downloaded or checked against a digest, yet one missing or damaged must
// still end the run before a removal, as a failed download does.
void checkLocalFile(const QString &path)
{
    // Opening the archive is the whole check; the object is dropped again at once.
    try {
        PackageArchive archive(path);
    } catch (const HException &failure) {
        // Thrown again with the path in front, so that the message tells which of the plan's files
        // is at fault.
        throw HException("cannot install " + text8(path) + ": " + failure.message);
    }
}

} // namespace

// Marks the named packages that are not installed yet and leaves the rest to finishMarking. A
// named package that is already installed gets no mark here; finishMarking makes it an update if
// its selected version differs from the installed one.
void PackageTool::install()
{
    if (options.manual) {
        installFiles();
        return;
    }
    showPackageListStatus();
    QList<PackageSystemPackageInfo *> noted;
    for (const QString &word : options.words) {
        try {
            PackageSystemPackageInfo *package = lookupPackage(word, Install);
            if (!package->isInstalled()) {
                package->setAction(PackageSystemPackageInfo::Install);
                // Only noted here, because its dependencies are read from the selected version,
                // and versions are settled for all packages in finishMarking.
                noted.append(package);
            }
        } catch (const HException &failure) {
            // Without -keepgoing one bad word ends the run before anything has been changed. With
            // it the word is reported and the others still go into the plan.
            if (!options.keepGoing)
                throw;
            fprintf(stderr, "error: %s\n", failure.message.c_str());
        }
    }
    finishMarking(noted);
}

// The order matters: versions are selected first, then compared with the installed ones, then the
// selected versions' relations are followed, and only then does the plan run. Expects the caller
// to have set the action of each noted package, and adds the updates it finds itself.
void PackageTool::finishMarking(QList<PackageSystemPackageInfo *> &noted)
{
    system.selectVersions(false);
    // Looks at every package, not just those named on the command line. Installed 1.0 with 1.2
    // selected becomes an update. The NoAction test keeps the marks the mode has already set.
    for (PackageSystemPackageInfo *package : system.packages())
        if (package->action() == PackageSystemPackageInfo::NoAction && package->isInstalled() &&
            package->selectedVersion() && versionsDiffer(package->selectedVersion()->version, package->installedVersion()->version)) {
            package->setAction(PackageSystemPackageInfo::Update);
            noted.append(package);
        }
    // Runs after the loop above so that updates found there bring in their dependencies as well. A
    // package noted twice does no harm to the marks: the second pass finds them set already.
    for (PackageSystemPackageInfo *package : noted)
        markRelatedPackages(package, true);
    executePlan(options.verifyDownloads, options.deleteDownloads);
}

// Installs one file under its own progress line. Failure is recorded, not thrown, so the caller
// goes on to its next file, and run() raises the error after the mode has returned.
void PackageTool::installFile(const QString &path, const QString &title)
{
    // Lives for this one installation. Qt drops the connection when the indicator is destroyed, so
    // later progress does not reach an old title.
    TextProgressIndicator indicator(title);
    QObject::connect(&system, &PackageSystem::progress, &indicator, &TextProgressIndicator::setProgress);
    // baseName() stops at the first dot: "A.1.2.duq" gives "A".
    QString name = QFileInfo(path).baseName();
    // The package system has written why; the run must still end in failure for scripts.
    if (!system.installPackageFile(path, name, false, false, true, options.yes, nullptr))
        failedFiles.append(path);
}

// Installs the given files directly, not through executePlan, and uses a plan only for
// dependencies that are missing afterwards. That happens file by file, so the dependencies of one
// file are dealt with before the next file is installed.
void PackageTool::installFiles()
{
    showPackageListStatus();
    // The dependencies marked below are installed in their selected version, so versions have to
    // be selected first.
    system.selectVersions(false);
    for (const QString &word : options.words) {
        installFile(word, "Installing " + word);
        bool marked = false;
        // Every installed package is examined, not only the one just added, so a dependency that
        // was already missing before this run is marked too.
        for (PackageSystemPackageInfo *package : system.packages()) {
            if (!package->isInstalled())
                continue;
            QList<PackageSystemPackageInfo *> needed;
            // Asks for the dependencies of the installed version, since that is the one now on the
            // system, whatever version is selected.
            system.collectDependencies(needed, package, PackageSystemPackageInfo::InstalledVersion, true);
            for (PackageSystemPackageInfo *dependency : needed)
                if (!dependency->isInstalled() && dependency->action() != PackageSystemPackageInfo::Install) {
                    // The test above lets a dependency shared by two packages be marked and
                    // followed only once.
                    dependency->setAction(PackageSystemPackageInfo::Install);
                    markRelatedPackages(dependency, true);
                    marked = true;
                }
        }
        // Skipped when nothing is missing, because executePlan prints its line of totals even for
        // an empty plan.
        if (marked)
            executePlan(options.verifyDownloads, options.deleteDownloads);
    }
}

// Without words every package with an available update is taken; with words only those named are
// marked here. Either way finishMarking then adds other installed packages whose selected version
// differs from the installed one.
void PackageTool::upgrade()
{
    showPackageListStatus();
    QList<PackageSystemPackageInfo *> noted;
    // Sets the newest version explicitly, so the package no longer depends on a general selection
    // to get it.
    const auto update = [&noted](PackageSystemPackageInfo *package) {
        package->setAction(PackageSystemPackageInfo::Update);
        package->setSelectedVersion(package->newestVersion());
        noted.append(package);
    };
    if (options.words.isEmpty()) {
        for (PackageSystemPackageInfo *package : system.packages())
            if (package->updateAvailable())
                update(package);
    }
    for (const QString &word : options.words) {
        PackageSystemPackageInfo *package = lookupPackage(word, Upgrade);
        // lookupPackage has already selected the version after the colon, so the newest one must
        // not be forced here. A package not yet installed is marked for installation; an installed
        // one is left for finishMarking to compare.
        if (word.contains(':')) {
            if (!package->isInstalled()) {
                package->setAction(PackageSystemPackageInfo::Install);
                noted.append(package);
            }
        } else if (package->updateAvailable()) {
            update(package);
        }
    }
    finishMarking(noted);
}

// Marks the named packages and whatever depends on them, then runs the plan. Relations are
// followed at once, without a noted list, because they come from installed versions and do not
// wait for a selection. A named package that is not installed is passed over.
void PackageTool::remove()
{
    showPackageListStatus();
    system.selectVersions(false);
    // Every installed package gets the mark, so there are no dependents left to look for, and
    // words given beside -all are not read.
    if (options.all) {
        for (PackageSystemPackageInfo *package : system.packages())
            if (package->isInstalled())
                package->setAction(PackageSystemPackageInfo::Remove);
    } else {
        for (const QString &word : options.words) {
            PackageSystemPackageInfo *package = lookupPackage(word, Remove);
            if (package->isInstalled()) {
                package->setAction(PackageSystemPackageInfo::Remove);
                markRelatedPackages(package, false);
            }
        }
    }
    executePlan(options.verifyDownloads, options.deleteDownloads);
}

// Fetches the package list of each source that is not local. Nothing is marked and no plan is run.
void PackageTool::update()
{
    for (const PackageRepository &source : system.repositories()) {
        if (source.isLocal())
            continue;
        const QString title = source.name.isEmpty() ? QStringLiteral("Package List") : source.name + " Package List";
        // Every list has the file name package.lst, so the folder is asked for by source name to
        // tell them apart.
        fetchToDirectory(QUrl(source.url.toString() + "/package.lst"), system.downloadsDirectory(source.name),
                         options.quiet, title);
    }
}

// Carries one package's mark over to its relations. For a removal the installed dependents go as
// well. For an installation or update the missing dependencies come in, and the packages that the
// selected versions say they uninstall go out. The installing case reads selected versions, so
// those must be settled before the call.
void PackageTool::markRelatedPackages(PackageSystemPackageInfo *package, bool installing)
{
    if (!installing) {
        QList<PackageSystemPackageInfo *> dependents;
        // Looks at installed versions: what counts is who needs the package now, not who would
        // need it after an update.
        system.collectDependents(system.packages(), dependents, package, PackageSystemPackageInfo::InstalledVersion, true);
        for (PackageSystemPackageInfo *dependent : dependents)
            if (dependent->isInstalled() && dependent->action() != PackageSystemPackageInfo::Remove)
                dependent->setAction(PackageSystemPackageInfo::Remove);
        return;
    }
    // A package without an available entry for its selected version has nothing to uninstall, so
    // the null pointer becomes an empty list.
    const auto uninstalls = [](PackageSystemPackageInfo *of) {
        const PackageVersion *detail = of->availableEntry(PackageSystemPackageInfo::SelectedVersion);
        return detail ? detail->uninstalls : QStringList();
    };
    QList<PackageSystemPackageInfo *> removals;
    system.collectNamedPackages(removals, uninstalls(package));
    QList<PackageSystemPackageInfo *> dependencies;
    system.collectDependencies(dependencies, package, PackageSystemPackageInfo::SelectedVersion, true);
    // Dependencies that are already installed keep their state here, whatever their version. Only
    // a newly marked one adds its own uninstall names to the removals.
    for (PackageSystemPackageInfo *dependency : dependencies)
        if (!dependency->isInstalled() && dependency->action() != PackageSystemPackageInfo::Install) {
            dependency->setAction(PackageSystemPackageInfo::Install);
            system.collectNamedPackages(removals, uninstalls(dependency));
        }
    // Done last, when the names from the package and its new dependencies are all collected.
    // Removal wins over an earlier mark: an installed package set to Update changes to Remove.
    for (PackageSystemPackageInfo *removal : removals)
        if (removal->isInstalled() && removal->action() != PackageSystemPackageInfo::Remove)
            removal->setAction(PackageSystemPackageInfo::Remove);
}

// The numbering depends on the order of the packages, so executePlan calls this once and uses the
// result for fetching, installing and deleting.
QHash<const PackageSystemPackageInfo *, QString>
PackageTool::plannedFiles(const QList<PackageSystemPackageInfo *> &packages) const
{
    QHash<const PackageSystemPackageInfo *, QString> files;
    QHash<QString, int> downloadsNamed;
    const QString downloads = system.downloadsDirectory(QString());
    for (const PackageSystemPackageInfo *package : packages) {
        if (!needsFile(package))
            continue;
        const QUrl url = selectedUrl(package);
        // A local file is used where it lies and takes no part in the numbering.
        if (url.isLocalFile()) {
            files.insert(package, url.toLocalFile());
            continue;
        }
        // Sources laid out as "A/2.0.duq", "B/2.0.duq" must not have one download overwrite another.
        const QString name = urlFileName(url);
        // A name not seen before starts at 0 and gets no folder. Three downloads called "2.0.duq"
        // go to "2.0.duq", "1/2.0.duq" and "2/2.0.duq" below the downloads folder.
        const int earlier = downloadsNamed[name]++;
        files.insert(package, downloads + '/' + (earlier ? QString::number(earlier) + '/' : QString()) + name);
    }
    return files;
}

// Acts on the marks the modes have set. An exception while files are fetched or checked leaves the
// installed packages as they were, because removals start only after that loop has ended.
void PackageTool::executePlan(bool verifyDownloads, bool deleteDownloads)
{
    const QList<PackageSystemPackageInfo *> packages = system.packages();
    // Indexed by the action value itself, so there must be a slot for each value action() can
    // return.
    int counts[4] = {0, 0, 0, 0};
    for (PackageSystemPackageInfo *package : packages)
        ++counts[package->action()];
    const struct {
        int action;
        const char *heading;
    } sections[] = {{PackageSystemPackageInfo::Install, "The following packages will be installed:"},
                    {PackageSystemPackageInfo::Update, "The following packages will be updated:"},
                    {PackageSystemPackageInfo::Remove, "The following packages will be removed:"}};
    for (const auto &section : sections) {
        if (!counts[section.action])
            continue;
        printf("%s\n", section.heading);
        for (PackageSystemPackageInfo *package : packages) {
            if (package->action() != section.action)
                continue;
            const QString installed = versionText(package->installedVersion()),
                          selected = versionText(package->selectedVersion());
            // An update shows both versions, as in "1.0 to 1.2"; the other sections show the one
            // that comes or goes.
            const QString versions = section.action == PackageSystemPackageInfo::Install ? selected
                                     : section.action == PackageSystemPackageInfo::Update ? installed + " to " + selected
                                                                                           : installed;
            printf("  %s (%s)\n", text8(package->title).c_str(), text8(versions).c_str());
        }
    }
    const int install = counts[PackageSystemPackageInfo::Install], update = counts[PackageSystemPackageInfo::Update],
              removal = counts[PackageSystemPackageInfo::Remove];
    printf("%d to install, %d to update and %d to remove\n", install, update, removal);
    if (install + update + removal == 0)
        return;
    if (!options.yes) {
        printf("Do you want to continue? [Y/n]\n");
        // The question may still sit in the output buffer, for instance when output goes to a
        // pipe, and must be visible before getchar() waits.
        fflush(stdout);
        const int answer = getchar();
        if (answer != 'y' && answer != 'Y')
            return;
    }
    const QHash<const PackageSystemPackageInfo *, QString> files = plannedFiles(packages);
    for (PackageSystemPackageInfo *package : packages) {
        const QUrl url = selectedUrl(package);
        if (!needsFile(package))
            continue;
        const QString path = files.value(package);
        if (url.isLocalFile()) {
            checkLocalFile(path);
            continue;
        }
        // The folder is taken from the planned path, so a numbered folder is used where the plan
        // gave one.
        fetchToDirectory(url, QFileInfo(path).path(), options.quiet,
                         package->title + ' ' + versionText(package->selectedVersion()));
        const PackageVersion *detail = package->selectedVersion();
        // There is nothing to compare when -noverify was given or the package list carries no
        // digest for this version.
        if (!verifyDownloads || !detail || detail->md5.isEmpty())
            continue;
        const QString digest = QString::fromLatin1(QTx::fileMd5Hex(path));
        if (options.verbose)
            printf("MD5 of %s = %s\n", text8(path).c_str(), text8(digest).c_str());
        // The texts are compared exactly, letter case included.
        if (digest != detail->md5)
            throw HException("incorrect MD5 sum for " + text8(path) + " (expected " + text8(detail->md5) + " got " +
                             text8(digest) + ")");
    }
    // An update is a removal followed by an installation, so its old version is taken out here
    // along with the packages that only go.
    for (PackageSystemPackageInfo *package : packages)
        if (package->action() == PackageSystemPackageInfo::Remove || package->action() == PackageSystemPackageInfo::Update) {
            TextProgressIndicator indicator("Removing " + package->title + ' ' + versionText(package->installedVersion()));
            QObject::connect(&system, &PackageSystem::progress, &indicator, &TextProgressIndicator::setProgress);
            system.removePackage(package);
        }
    for (PackageSystemPackageInfo *package : packages)
        if (needsFile(package))
            installFile(files.value(package), "Installing " + package->title + ' ' + versionText(package->selectedVersion()));
    // Only downloads are deleted; a package installed from a local URL keeps its file.
    if (deleteDownloads)
        for (PackageSystemPackageInfo *package : packages)
            if (needsFile(package) && !selectedUrl(package).isLocalFile()) {
                // For "1/2.0.duq" the folder is "1" below the downloads folder. rmdir() leaves a
                // folder that still holds something, and the test keeps the downloads folder
                // itself.
                const QString path = files.value(package), folder = QFileInfo(path).path();
                QTx::removeFile(path);
                // The folder that kept it apart from a download of the same name goes once empty.
                if (folder != system.downloadsDirectory(QString()))
                    QDir().rmdir(folder);
            }
}

// Used for package lists and package files alike, with a new downloader and freshly read settings
// each time. It returns no result, so callers go on as if the file were in place once it returns.
void PackageTool::fetchToDirectory(const QUrl &url, const QString &directory, bool quiet, const QString &title)
{
    TextDownloader downloader(DownloaderOptions::fromSettings());
    downloader.setQuiet(quiet);
    if (options.verbose)
        printf("Downloading '%s' to '%s'\n", text8(url.toString()).c_str(), text8(directory).c_str());
    // The folder may not exist yet, as with the numbered ones from plannedFiles, so it is made
    // before the download writes into it.
    QTx::makePath(QDir(directory));
    downloader.downloadToFile(url, Path(directory), true, title);
}
