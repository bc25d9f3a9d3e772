/*
 * Keeps the groups of one library directory current by mark and sweep: a scan clears the seen
 * flags, sets them again for files that are present and unchanged, loads the others and retires
 * what stayed unmarked. The combined list is cached until invalidate() or clear() resets the
 * loaded flag.
 */
#include "PropertyValueGroupLibraryFiles.h"
#include "FileObservations.h"
#include "PropertyValueGroupFile.h"
#include "StandardProjectSystem.h"
#include "SystemMacros.h"

#include <QDir>
#include <QFileInfo>

PropertyValueGroupLibraryFiles::PropertyValueGroupLibraryFiles(const QString &directory,
                                                               StandardProjectSystem *projectSystem)
    : directory(directory), projectSystem(projectSystem)
{
}

PropertyValueGroupLibraryFiles::~PropertyValueGroupLibraryFiles()
{
    clear();
}

// Frees the retired files as well, so every group pointer handed out before becomes invalid.
void PropertyValueGroupLibraryFiles::clear()
{
    qDeleteAll(files);
    qDeleteAll(retiredFiles);
    files.clear();
    retiredFiles.clear();
    groupList.clear();
    loaded = false;
}

const QList<PropertyValueGroupClass *> &PropertyValueGroupLibraryFiles::groups()
{
    if (loaded)
        return groupList;
    for (PropertyValueGroupFile *file : files)
        file->seen = false;
    bool changed = false;
    const QDir dir(projectSystem->systemMacros->replaceMacros(directory));
    // What the directory lists changes its time: a later run finds the groups it would read.
    FileObservations::note(dir.absolutePath());
    if (dir.exists()) {
        // "." and ".." are entries too: a file in the directory itself or its parent is found.
        const QStringList entries = dir.entryList(QDir::Dirs, QDir::Name | QDir::IgnoreCase);
        for (const QString &entry : entries) {
            const QDir subdirectory(dir.absolutePath() + QLatin1Char('/') + entry);
            if (!FileObservations::look(subdirectory.filePath(QStringLiteral("propertyGroups.xml"))).exists)
                continue;
            const QString path = subdirectory.filePath(QStringLiteral("propertyGroups.xml"));
            // Both path and time must match. For a changed file the old object stays unmarked and
            // is retired below, while its replacement is loaded.
            auto current = std::find_if(files.begin(), files.end(), [&](PropertyValueGroupFile *file) {
                return file->path == path && file->isUpToDate();
            });
            if (current != files.end()) {
                (*current)->seen = true;
                continue;
            }
            // A new file object starts with its seen flag set, so the sweep below keeps it.
            auto *file = new PropertyValueGroupFile(projectSystem, path);
            if (file->load(true))
                files.append(file);
            else
                delete file;
            changed = true;
        }
    } else if (!files.isEmpty()) {
        // With the directory gone nothing gets marked, and the sweep retires all files.
        changed = true;
    }
    for (auto it = files.begin(); it != files.end();) {
        if ((*it)->seen) {
            ++it;
            continue;
        }
        retiredFiles.append(*it);
        it = files.erase(it);
        changed = true;
    }
    // The list is rebuilt in place, and callers hold a reference to it, so they must copy it if
    // they need it beyond the next scan.
    if (changed) {
        groupList.clear();
        for (PropertyValueGroupFile *file : files)
            groupList += file->groups;
    }
    loaded = true;
    return groupList;
}
