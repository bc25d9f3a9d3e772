/*
 * Moves the package list from one packages folder to another and reads it again there. The new
 * folder is first filled, either with a copy of the whole old tree or with just the downloaded
 * lists, and only then becomes the current one. A failure on the way is shown in a message box,
 * after which the lists are still reloaded for whichever folder is then current.
 */
#include "PackageSystem.h"

#include "DirectoryTree.h"

#include <base/core/FileFunctions.h>
#include <base/core/FileSystemOperations.h>
#include <base/core/HException.h>
#include <base/core/SystemMacros.h>
#include <gui/dialogs/CorvelDialog.h>
#include <gui/dialogs/CorvelMessageBox.h>

#include <QDir>
#include <QFileInfo>

namespace {
const char cannotCreate[] = "Cannot create package directory";
}

void PackageSystem::carryPackageLists(const QString &newDirectory, bool &refreshNeeded) const
{
    for (const PackageRepository &repository : repositoryList) {
        const QString downloads = downloadsDirectoryBelow(newDirectory, repository.name);
        if (!QTx::makeDirectory(downloads))
            throw HException(cannotCreate);
        const QString list = QStringLiteral("/package.lst");
        const QString old = downloadsDirectory(repository.name) + list;
        if (!QFileInfo::exists(old) || !QTx::copyFile(old, downloads + list, false))
            refreshNeeded = true;
    }
}

bool PackageSystem::changePackagesDirectory(const QString &newDirectory, bool quiet)
{
    const QString expanded = macroTable ? macroTable->replaceMacros(newDirectory) : newDirectory;
    // Compared as cleaned text, so "/opt/packs/../packs/" counts as "/opt/packs", but a symbolic
    // link to the same folder does not.
    if (QDir::cleanPath(expanded) == QDir::cleanPath(directory))
        return false;
    // No folder yet or none wanted, a folder that is there already, or nothing to copy: nothing to ask.
    const bool ask = !quiet && !directory.isEmpty() && !expanded.isEmpty() && !QFileInfo::exists(expanded) &&
                     QFileInfo::exists(directory);
    // Declared outside the try block so that a list already found missing still counts after an
    // exception.
    bool refreshNeeded = false;
    try {
        if (ask) {
            const int answer = CorvelMessageBox::ask(
                CorvelMessageBox::Question, QString(), QStringLiteral("Creating new package directory"),
                QStringLiteral("Do you want to copy the existing package directory to the new location?"),
                CorvelDialog::Yes, CorvelDialog::No);
            if (answer == CorvelDialog::Yes) {
                if (!QTx::makeDirectory(expanded))
                    throw HException(cannotCreate);
                QString error;
                if (copyDirectoryTree(QDir(directory), QDir(expanded), error) < 0)
                    throw HException(error.toStdString());
            } else {
                // Any answer but Yes lands here; the question decides what is copied, not whether
                // to switch.
                carryPackageLists(expanded, refreshNeeded);
            }
        }
        // Assigned only after the copying, which reads from the old folder; an exception skips
        // this line and leaves that folder in use.
        directory = expanded;
        if (macroTable && !newDirectory.isEmpty())
            macroTable->addPackageMacros(newDirectory);
    } catch (const HException &failure) {
        CorvelMessageBox::ask(CorvelMessageBox::Critical, QString(), QStringLiteral("Package installation failure"),
                              QString::fromStdString(failure.message), CorvelDialog::Ok, 0);
    }
    if (refreshNeeded) {
        refreshPackageList();
        return true;
    }
    // Rebuilt as a refresh does, so the new folder's lists do not add to what the old one's offered.
    loadInstalledPackages();
    // Has to follow loadInstalledPackages, which empties the set and would drop offers merged
    // earlier.
    loadLocalPackageLists();
    emit packageListChanged();
    return true;
}
