// Package operations: the package manager opened in the right mode, the checks that a solution's
// or a document's packages are installed, the packages folder per project, and the window's
// reactions when packages come and go.
#include "CorvelWindow.h"
#include "MainWindowGlobals.h"
#include "PackagesFolder.h"
#include "WindowLookups.h"

#include <base/core/SystemMacros.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/help/HelpContentsWindow.h>
#include <gui/help/HistoryManager.h>
#include <gui/help/ReleaseUpdateIcon.h>
#include <gui/packages/PackageManagerDialog.h>
#include <gui/packages/PackageSystem.h>
#include <gui/packages/PackageUpdateIcon.h>
#include <gui/bars/CorvelStatusBar.h>
#include <project/StandardProjectSystem.h>
#include <projectexplorer/ProjectWindow.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <target/core/CorvelCancelException.h>

namespace {

// Missing settings and an unknown key both count as off.
bool settingOn(const char *key)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    const EnvironmentPropertyValue *value = settings ? settings->builtinValue(QLatin1String(key)) : nullptr;
    return value && value->boolValue();
}

} // namespace

// Each manager dialog in these methods is run through this function, so replacing it replaces them
// all. It must not be left empty, since calling an empty std::function throws.
// installMissingPackages compares the result with QDialog::Accepted.
std::function<int(PackageManagerDialog *dialog)> CorvelWindowPackageState::runPackageManager = [](PackageManagerDialog *dialog) {
    return dialog->exec();
};

void CorvelWindow::createUpdateIcons()
{
    // The icons are created even without a status bar, because the two refresh methods use these
    // pointers unchecked. This must therefore run before either refresh can be called, including
    // through the packageListChanged connection.
    releaseUpdateIcon = new ReleaseUpdateIcon(corvelStatusBar);
    packageUpdateIcon = new PackageUpdateIcon(corvelStatusBar);
    if (corvelStatusBar)
        for (QWidget *icon : std::initializer_list<QWidget *>{releaseUpdateIcon, packageUpdateIcon})
            corvelStatusBar->addPermanentWidget(icon, 0);
    connect(releaseUpdateIcon, &ReleaseUpdateIcon::linkClicked, this,
            qOverload<const QString &>(&CorvelWindow::linkClicked));
    // The empty qOverload picks the updatePackages without arguments, which preselects every
    // update, not the one that takes names.
    connect(packageUpdateIcon, &PackageUpdateIcon::activated, this, qOverload<>(&CorvelWindow::updatePackages));
}

void CorvelWindow::connectPackageSystem()
{
    // Call this once per window: these are plain connections, so a second call would make each
    // slot run twice per signal.
    PackageSystem &packages = PackageSystem::instance();
    connect(&packages, &PackageSystem::documentedFileInstalled, this, &CorvelWindow::packageFileInstalled);
    connect(&packages, &PackageSystem::packageRemoved, this, &CorvelWindow::packageRemoved);
    connect(&packages, &PackageSystem::note, this, &CorvelWindow::showNote);
    connect(&packages, &PackageSystem::packageFilesInstalled, this, &CorvelWindow::reloadForInstalledPackages);
    connect(&packages, &PackageSystem::packageListChanged, this, &CorvelWindow::refreshPackageUpdateAvailableIcon);
}

void CorvelWindow::refreshReleaseUpdateAvailableIcon()
{
    releaseUpdateIcon->refresh();
}

void CorvelWindow::refreshPackageUpdateAvailableIcon()
{
    packageUpdateIcon->refresh();
}

HistoryManager *CorvelWindow::packageDocumentsList()
{
    return packageHelpHistory;
}

// One run of the manager, prepared by the caller; the boxes stand in for an empty list.
int CorvelWindow::runPackageManagerWith(int action, int filter, const std::function<void(PackageManagerDialog &)> &prepare,
                                        const char *emptyCaption, const char *emptyText, const char *emptyDetail)
{
    // A negative action or filter leaves the dialog's own default in place, while 0 is a real
    // value and is applied.
    PackageManagerDialog dialog(this);
    if (action >= 0)
        dialog.setActionMode(action);
    if (filter >= 0)
        dialog.setStatusFilter(PackageSystemPackageInfo::PackageStatus(filter));
    // Tested after mode and filter are set, so that it reflects what this run would list. Only
    // callers that pass emptyText get the box; the -1 then means that no manager was run, prepare
    // was not called and no change was announced.
    if (emptyText && !dialog.hasVisiblePackages()) {
        CorvelMessageBox::ask(CorvelMessageBox::Information, QLatin1String(emptyCaption), QLatin1String(emptyText),
                              QLatin1String(emptyDetail), 1);
        return -1;
    }
    // An empty function tests false, so callers with nothing to preselect pass {}.
    if (prepare)
        prepare(dialog);
    const int result = runPackageManager(&dialog);
    // Emitted whatever the result, so listeners refresh even after a cancelled run.
    emit installedPackagesChanged();
    return result;
}

void CorvelWindow::managePackages()
{
    runPackageManagerWith(-1, -1, {}, nullptr, nullptr, nullptr);
}

// Package files from disk; what they require and is not installed is offered for installation.
void CorvelWindow::reloadForInstalledPackages()
{
    // The open solution is read again so that it sees the new packages.
    if (projectSystem() && !solutionFileName.isEmpty()) {
        // A copy keeps the path stable whatever the calls below do to solutionFileName.
        const QString solution = solutionFileName;
        if (canCloseSolution(QStringLiteral("Install Package")))
            try {
                // A cancelled reopening is absorbed so that the packages page is still shown; any
                // other exception leaves the method.
                openSolution(solution, true);
            } catch (const CorvelCancelException &) {
            }
    }
    viewPackages();
}

void CorvelWindow::manualInstallPackages()
{
    PackageSystem &packages = PackageSystem::instance();
    QStringList required;
    packages.chooseAndInstallPackageFiles(&required);
    QStringList names;
    QString listed;
    // A name the package system does not know counts as missing too. Repeats are dropped: "a",
    // "b", "a" with neither installed lists a and b once each.
    for (const QString &name : required) {
        const PackageSystemPackageInfo *package = packages.findPackage(name);
        if ((!package || !package->isInstalled()) && !names.contains(name)) {
            names.append(name);
            listed += QStringLiteral("  \"") + name + QStringLiteral("\"\n");
        }
    }
    // Adds what the package set as a whole still lacks. The user sees the title where there is
    // one, but the dialog is given the package name.
    for (const PackageSystemPackageInfo *package : packages.missingDependencies(packages.packageSet())) {
        names.append(package->name);
        listed += QStringLiteral("  \"") + (package->title.isEmpty() ? package->name : package->title) +
                  QStringLiteral("\"\n");
    }
    // Only the first button's answer, 3, goes on to the manager; any other leaves the dependencies
    // uninstalled.
    if (!names.isEmpty() &&
        CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(), QStringLiteral("Package dependency warning"),
                              QStringLiteral("The packages you have just installed require the following additional\n"
                                             "packages to also be installed before they will function correctly:\n\n") +
                                  listed + QStringLiteral("\nDo you want to install the missing packages now?"),
                              3 | 0x100, 4 | 0x200) == 3) {
        PackageManagerDialog dialog(this);
        dialog.setPendingAction(PackageManagerDialog::Install, names);
        runPackageManager(&dialog);
    }
    // Sent even if the question was declined or never asked, since the chosen files may already
    // have been installed.
    emit installedPackagesChanged();
}

void CorvelWindow::installPackages()
{
    // The dashboard follows whether the run was accepted or cancelled.
    runPackageManagerWith(PackageManagerDialog::Install, 0, {}, nullptr, nullptr, nullptr);
    showDashboard();
}

void CorvelWindow::installPackages(const QStringList &names)
{
    // Capturing by reference holds because the callback runs before this call returns.
    runPackageManagerWith(-1, -1, [&names](PackageManagerDialog &dialog) { dialog.preselectInstall(names); }, nullptr,
                          nullptr, nullptr);
}

// Returns true when no known package in the list needs installing or when the dialog was accepted.
// Unknown names are skipped, so true does not mean that each name was found.
bool CorvelWindow::installMissingPackages(const QStringList &names)
{
    QList<PackageSystemPackageInfo *> missing;
    for (const QString &name : names)
        if (PackageSystemPackageInfo *package = PackageSystem::instance().findPackage(name))
            if (!package->isInstalled() && !missing.contains(package))
                missing.append(package);
    if (missing.isEmpty())
        return true;
    PackageManagerDialog dialog(this);
    dialog.setActionMode(PackageManagerDialog::Install);
    dialog.preselectInstallMissing(missing);
    // Unlike runPackageManagerWith, a dismissed dialog here announces no change.
    if (runPackageManager(&dialog) != QDialog::Accepted)
        return false;
    emit installedPackagesChanged();
    return true;
}

void CorvelWindow::updatePackages()
{
    // With no updates to list, the message box replaces the manager.
    runPackageManagerWith(PackageManagerDialog::Update, 2, [](PackageManagerDialog &dialog) { dialog.preselectAllUpdates(); },
                          "Package Manager", "No package updates available",
                          "There are no package updates available at this time.");
}

void CorvelWindow::updatePackages(const QStringList &names)
{
    // No empty text is passed, so the manager opens even when it has nothing to list.
    runPackageManagerWith(PackageManagerDialog::Update, 2,
                          [&names](PackageManagerDialog &dialog) {
                              for (const QString &name : names)
                                  dialog.preselectUpdate(name);
                          },
                          nullptr, nullptr, nullptr);
}

void CorvelWindow::removePackages()
{
    runPackageManagerWith(PackageManagerDialog::Remove, 1, {}, "", "No packages installed",
                          "You do not have an packages installed that can be removed.");
}

void CorvelWindow::reinstallPackages()
{
    runPackageManagerWith(PackageManagerDialog::Reinstall, 1, {}, "Package Manager", "No packages installed",
                          "No packages were installed.");
}

void CorvelWindow::viewPackages()
{
    // Emptied first, so linkClicked does not find the packages page recorded as the current one.
    currentUrl.clear();
    linkClicked(QStringLiteral("dynamic://packages"));
}

void CorvelWindow::downloadPackages()
{
    externalBrowserShowRedirect(QStringLiteral("packages"));
}

void CorvelWindow::checkPackageDependencies()
{
    // The flag stays raised while the setting is off or no project system exists, so the check is
    // still due once both are there.
    if (!settingOn("Environment/Package/Check Solution Package Dependencies") || !packageDependenciesDirty
        || !projectSystem())
        return;
    // Lowered before the question, so a call that arrives while the box is open returns at once
    // and a refusal is not followed by the same question until the dependencies are invalidated
    // again.
    packageDependenciesDirty = false;
    StandardProjectSystem *system = projectSystem();
    if (!system->solution)
        return;
    QStringList install, titles;
    QStringList required;
    system->collectPackageDependencies(system->solution, buildConfiguration(), required);
    for (const QString &name : required) {
        // Names are trimmed before the lookup, and unknown ones are left out, unlike in
        // manualInstallPackages. Duplicates are judged by the package's own name, not by the
        // spelling in the project.
        PackageSystemPackageInfo *package = PackageSystem::instance().findPackage(name.trimmed());
        if (package && !package->isInstalled() && !install.contains(package->name)) {
            install.append(package->name);
            titles.append(package->title.isEmpty() ? package->name : package->title);
        }
    }
    if (install.isEmpty())
        return;
    // The first bullet is part of the leading text and the join supplies the others, so titles A
    // and B give "  - A" and "  - B" on separate lines.
    const int answer = CorvelMessageBox::ask(
        CorvelMessageBox::Warning, QStringLiteral("Project System"), QStringLiteral("Missing Packages"),
        QStringLiteral("This solution requires the following packages to be installed for it to work correctly:\n\n  - ")
            + titles.join(QStringLiteral("\n  - ")) + QStringLiteral("\n\nDo you want to install the packages now?"),
        3 | 0x100, 4, 2 | 0x200);
    // This only preselects the packages in the manager, where the user can still cancel.
    if (answer == 3)
        installPackages(install);
}

void CorvelWindow::invalidatePackageDependencies()
{
    // Only marks the check as due; checkPackageDependencies does the work when it is next called.
    packageDependenciesDirty = true;
}

void CorvelWindow::updatePackageDirectory()
{
    // The active project's package_directory, expanded for the current build configuration, takes
    // precedence. If the project, the property or its value is missing, this stays empty and the
    // window's own directory is used.
    QString directory;
    if (StandardProjectSystem *system = projectSystem())
        if (ProjectElement *project = projectWindow ? projectWindow->activeProjectElement()
                                                    : system->findProject(system->solution, activeProjectName()))
            if (PropertyClass *option = system->findPropertyClass(QStringLiteral("package_directory")))
                directory = system->getExpandedPropertyValue(project, option, buildConfiguration());
    if (directory.isEmpty())
        directory = packageDirectory();
    // A false result ends the update here, with no new dependency check and the cache kept.
    if (!PackageSystem::instance().changePackagesDirectory(directory, false))
        return;
    // Must come before the check, which returns at once while the flag is down.
    invalidatePackageDependencies();
    checkPackageDependencies();
    if (projectSystem())
        projectSystem()->clearPackageCache();
}

void CorvelWindow::applyChangedSettings()
{
    static const char key[] = "Environment/Package/Destination Directory";
    if (!changedSettings.contains(QLatin1String(key)))
        return;
    if (!systemMacros())
        return;
    // As at start-up, the setting may name the user folder by its macro.
    QString refusal;
    // An empty result means the setting was refused: the reason is shown and the folder in use
    // stays as it is.
    const QString directory = expandPackagesFolder(*systemMacros(), windowSettingText(key), &refusal);
    if (directory.isEmpty())
        showError(refusal);
    else if (PackageSystem::instance().changePackagesDirectory(directory, false) && projectSystem())
        // The property groups of the old folder's libraries are not the packages' any more.
        projectSystem()->clearPackageCache();
}

void CorvelWindow::invalidatePackageDirectory()
{
    packageDirectoryDirty = true;
}

void CorvelWindow::onInstalledPackagesChanged()
{
    // The prefix test also catches addresses below the packages page; those return to the page
    // itself.
    if (currentUrl.startsWith(QLatin1String("dynamic://packages")))
        focusURL(QStringLiteral("dynamic://packages"));
    helpContents()->populatePackages();
    if (projectSystem())
        projectSystem()->clearPackageCache();
    updateClangdCompilationCommands();
}

void CorvelWindow::packageFileInstalled(PackageSystemPackageInfo *package, const QString &file, const QString &title,
                                        const QString &group)
{
    // Name and title travel as one string, for example "abc;Abc Library". packageRemoved later
    // passes only the name.
    packageDocumentsList()->addFavorite(title, file, group, 0, true, package->name + QLatin1Char(';') + package->title);
}

void CorvelWindow::packageRemoved(PackageSystemPackageInfo *package)
{
    // Entries are removed from all of these lists, not just the one that packageFileInstalled
    // fills. The package is read on each pass, so it must stay alive until the loop ends.
    for (HistoryManager *list : {projectHistoryList(), browserHistoryList(), fileHistoryList(), packageDocumentsList(),
                                 favoritesList()})
        list->removePackage(package->name);
}
