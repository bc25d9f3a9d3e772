// pkgtool's read-only modes and the lookups and package lines the other modes share.
#include "PackageTool.h"

#include "HException.h"
#include "PackageSystem.h"
#include "SystemMacros.h"
#include "VersionNumber.h"

#include <QLocale>
#include <cstdio>

namespace {

// The std::string keeps the converted bytes alive for the whole printing call, which a pointer
// into a temporary QByteArray would not do beyond its statement.
std::string text8(const QString &text)
{
    return text.toLocal8Bit().toStdString();
}

} // namespace

// Keeps references only, so the system, options and macros must outlive the tool.
PackageTool::PackageTool(PackageSystem &system, PackageToolOptions &options, SystemMacros &macros)
    : system(system), options(options), macros(macros)
{
}

// Finds the mode by its exact name and calls the matching method. A new mode needs an entry in
// this table as well as its method.
void PackageTool::run()
{
    static const struct {
        const char *name;
        void (PackageTool::*mode)();
    } modes[] = {{"history", &PackageTool::history}, {"install", &PackageTool::install},
                 {"list", &PackageTool::list},       {"remove", &PackageTool::remove},
                 {"search", &PackageTool::search},   {"update", &PackageTool::update},
                 {"upgrade", &PackageTool::upgrade}};
    for (const auto &entry : modes)
        if (options.mode == QLatin1String(entry.name)) {
            (this->*entry.mode)();
            // Checked after the mode has returned, so every other package of the plan has had its
            // turn. An exception from the mode itself passes by this point, and its own message is
            // the one reported.
            if (!failedFiles.isEmpty())
                throw HException("cannot install " + failedFiles.join(QStringLiteral(", ")).toLocal8Bit().toStdString());
            return;
        }
}

// Tells the user about a missing package list without stopping the mode. The warning goes to
// standard error, so it does not mix with listed packages on standard output. -quiet silences both
// messages, even beside -verbose.
void PackageTool::showPackageListStatus()
{
    if (options.quiet)
        return;
    const QDateTime date = system.oldestPackageListTime();
    if (!date.isValid())
        fprintf(stderr, "warning: no package list available - run 'pkgtool update' to get package list\n");
    else if (options.verbose)
        printf("Package list last updated %s\n", text8(QLocale().toString(date, QLocale::ShortFormat)).c_str());
}

// Returns a package or throws, so callers need no null check. A word is a name or "name:version".
// For every purpose but Remove the version is also selected on the package, and that choice is
// what finishMarking and the plan later read.
PackageSystemPackageInfo *PackageTool::lookupPackage(const QString &word, Purpose purpose)
{
    // Split at the first colon: "A:1.2" gives the name "A" and the version "1.2".
    const int colon = word.indexOf(':');
    const QString name = colon < 0 ? word : word.left(colon);
    PackageSystemPackageInfo *package = system.findPackage(name);
    if (!package)
        throw HException("unable to locate package " + text8(name));
    if (colon < 0)
        return package;
    const QString version = word.mid(colon + 1);
    // A removal can only concern what is installed, so the version is compared with the installed
    // one and the selection is left alone. isInstalled() is tested first because
    // installedVersion() is dereferenced next.
    if (purpose == Remove) {
        if (!package->isInstalled() || versionsDiffer(package->installedVersion()->version, VersionNumber::parse(version)))
            throw HException("unable to locate installed package " + text8(name) + " version " + text8(version));
    } else if (!package->selectMatchingVersion(VersionNumber::parse(version))) {
        throw HException("unable to locate package " + text8(name) + " version " + text8(version));
    }
    return package;
}

// Prints one line for a package; kind chooses which of its versions is shown, such as the newest
// or the installed one.
void PackageTool::printPackage(PackageSystemPackageInfo *package, int kind)
{
    const QString version = versionText(package->versionEntry(kind));
    if (options.outputFormat.isEmpty()) {
        printf("%s - %s (%s%s)\n", text8(package->name).c_str(), text8(package->title).c_str(), text8(version).c_str(),
               package->isLegacy() ? " Legacy Package" : "");
        return;
    }
    // These four names are supplied for each package, so "$(Name) $(Version)" prints "A 1.2". The
    // object that does the replacing is the one that received the -D definitions.
    const MacroMap local{{QStringLiteral("Description"), package->description},
                         {QStringLiteral("Name"), package->name},
                         {QStringLiteral("Title"), package->title},
                         {QStringLiteral("Version"), version}};
    printf("%s\n", text8(macros.replaceMacros(local, options.outputFormat, true, true)).c_str());
}

// Looks words up as they are, without lookupPackage, so "A:1.2" is not split into name and version
// here. An unknown word throws, after the packages named before it have been printed.
void PackageTool::history()
{
    for (const QString &word : options.words) {
        PackageSystemPackageInfo *package = system.findPackage(word);
        if (!package)
            throw HException("unable to locate package " + text8(word));
        printf("%s - %s\n\n", text8(package->name).c_str(), text8(package->title).c_str());
        for (const auto &version : package->availableVersions()) {
            // The isInstalled() test has to come first, since the installed version is
            // dereferenced after it.
            const bool installed = package->isInstalled() && package->installedVersion()->version == version->version;
            printf("  %s%s\n", text8(version->text()).c_str(), installed ? " (Installed)" : "");
            for (const QString &note : version->notes)
                printf("    - %s\n", text8(note).c_str());
        }
        printf("\n");
    }
}

void PackageTool::list()
{
    showPackageListStatus();
    const QList<PackageSystemPackageInfo *> packages = system.packages();
    switch (options.listVariant) {
    case PackageToolOptions::All:
        // Legacy packages appear here only with -legacy; the same holds for the installed variant
        // and for search.
        for (PackageSystemPackageInfo *package : packages)
            if (options.legacy || !package->isLegacy())
                printPackage(package, PackageSystemPackageInfo::NewestVersion);
        break;
    case PackageToolOptions::Installed:
        for (PackageSystemPackageInfo *package : packages)
            if (package->isInstalled() && (options.legacy || !package->isLegacy()))
                printPackage(package, PackageSystemPackageInfo::InstalledVersion);
        break;
    case PackageToolOptions::InstalledNames: {
        QStringList entries;
        for (PackageSystemPackageInfo *package : packages)
            if (package->isInstalled()) {
                // Builds the "name:version" form that lookupPackage splits. An entry whose name
                // has a space is put in quotes, as in "A B:1.2", because spaces also separate the
                // entries on the single output line. Legacy packages are included without -legacy.
                const QString entry = package->name + ':' + package->installedVersion()->text();
                entries.append(package->name.contains(' ') ? '"' + entry + '"' : entry);
            }
        printf("%s\n", text8(entries.join(' ')).c_str());
        break;
    }
    case PackageToolOptions::Dependencies:
    case PackageToolOptions::Dependents: {
        // Gathers the results of all words before printing, so an unknown word throws before any
        // package has been shown.
        QList<PackageSystemPackageInfo *> found;
        for (const QString &word : options.words) {
            PackageSystemPackageInfo *package = lookupPackage(word, List);
            // Each word's answer is its own: a "*" dependents pattern replaces what its walk holds,
            // which must not take away what an earlier word found.
            QList<PackageSystemPackageInfo *> related;
            // -all passes the same true that markRelatedPackages uses when it builds a plan.
            if (options.listVariant == PackageToolOptions::Dependencies)
                system.collectDependencies(related, package, PackageSystemPackageInfo::NewestVersion, options.all);
            else
                system.collectDependents(system.packages(), related, package, PackageSystemPackageInfo::NewestVersion,
                                         options.all);
            for (PackageSystemPackageInfo *other : related)
                insertPackageOrdered(found, other);
        }
        for (PackageSystemPackageInfo *package : found)
            printPackage(package, PackageSystemPackageInfo::NewestVersion);
        break;
    }
    }
}

void PackageTool::search()
{
    // Checked before the list status, so a call without patterns gives just this error.
    if (options.words.isEmpty())
        throw HException("you must give at least one search pattern");
    showPackageListStatus();
    for (PackageSystemPackageInfo *package : system.packages())
        if ((options.legacy || !package->isLegacy()) && package->matchesKeywords(options.words, true))
            printPackage(package, PackageSystemPackageInfo::NewestVersion);
}
