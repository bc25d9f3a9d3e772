/*
 * Fills folders of the project tree from directories on disk and turns them back into ordinary
 * ones. makeDynamicFolder stores the settings as attributes, clears the old children and calls
 * populateDynamicFolder, which expands macros and lets one DirectoryScan add folders and files.
 * Scanned elements get canModify set to false, and isElementEditable relies on that flag.
 * makeStaticFolder removes the settings and sets the flag again, keeping the elements.
 */
#include "FileObservations.h"
#include "ProjectElement.h"
#include "PropertyClass.h"
#include "StandardProjectSystem.h"
#include "VisitedDirectories.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kCommon = QStringLiteral("Common");

// One scan of a dynamic folder's directory tree; each directory is entered once, so links that
// lead back into the tree cannot make it endless.
struct DirectoryScan
{
    StandardProjectSystem *system;
    QStringList include;
    QStringList exclude;
    bool recurse;
    VisitedDirectories visited;

    // A pattern may match the bare name or the whole path, which begins with the entry as written
    // in the setting, for example "src/gen/a.c".
    bool excluded(const QString &name, const QString &path) const
    {
        return StandardProjectSystem::matchesWildcards(name, exclude) ||
               StandardProjectSystem::matchesWildcards(path, exclude);
    }

    // Adds the subfolders of a directory to the target first, then its files. The directory is the
    // real place on disk, while relative is the same place as the setting words it and is what
    // gets stored: for the entry "src", a file a.c in sub is stored as "src/sub/a.c".
    void scan(ProjectElement *target, const QString &directory, const QString &relative)
    {
        // A file added or removed changes the directory's time: what the folder shows is then stale.
        FileObservations::note(directory);
        const QFileInfo info(directory);
        if (!info.isDir() || !visited.firstVisit(directory))
            return;
        // Without recursion no directories are listed, so the first loop below finds nothing to
        // do.
        QDir::Filters filters = QDir::Files;
        if (recurse)
            filters |= QDir::Dirs | QDir::NoDotAndDotDot;
        // Sorted by name without regard to case, so that the tree does not depend on the order the
        // file system returns.
        const QFileInfoList entries = QDir(directory).entryInfoList(filters, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &entry : entries) {
            if (!entry.isDir())
                continue;
            const QString name = entry.fileName();
            const QString path = relative + QLatin1Char('/') + name;
            if (excluded(name, path))
                continue;
            // addFolder returns an existing folder of that name, so equally named subdirectories
            // of two entries end up in one folder.
            ProjectElement *folder = system->addFolder(target, name, QString());
            folder->canModify = false;
            // With a path of its own the subfolder counts as dynamic too, so isElementEditable
            // stops at it and finds canModify false.
            folder->setAttribute(system->pathClass->name(), path);
            scan(folder, entry.filePath(), path);
        }
        for (const QFileInfo &entry : entries) {
            if (entry.isDir())
                continue;
            const QString name = entry.fileName();
            const QString path = relative + QLatin1Char('/') + name;
            // The include patterns test file names only, and an empty list admits all files. They
            // are not applied to directories, so a folder may turn up empty.
            if ((!include.isEmpty() && !StandardProjectSystem::matchesWildcards(name, include)) || excluded(name, path))
                continue;
            system->addFile(target, path)->canModify = false;
        }
    }
};
}

// Without recursive, only this folder and the files directly in it become editable; subfolders
// keep their settings and stay dynamic.
void StandardProjectSystem::makeStaticFolder(ProjectElement *folder, bool recursive)
{
    if (!isFolder(folder))
        return;
    for (const PropertyClass *setting : {pathClass, filterClass, recurseClass, excludeClass})
        if (folder->XMLElement::hasAttribute(setting->name().toLatin1().constData()))
            folder->removeAttribute(setting->name());
    folder->canModify = true;
    for (ProjectElement *child = firstChildElement(folder); child; child = nextSiblingElement(child)) {
        if (isFile(child))
            child->canModify = true;
        else if (recursive)
            makeStaticFolder(child, true);
    }
}

// The path attribute alone decides, whatever its value; the other three settings do not make a
// folder dynamic.
bool StandardProjectSystem::isDynamicFolder(const ProjectElement *element) const
{
    return isFolder(element) && element->XMLElement::hasAttribute(pathClass->name().toLatin1().constData());
}

// An element needs its own flag, and then the nearest dynamic folder above it decides. A
// configuration of a scanned subfolder is therefore locked even if its own flag is set, while
// outside dynamic folders the own flag is enough.
bool StandardProjectSystem::isElementEditable(const ProjectElement *element) const
{
    if (!element || !element->canModify)
        return false;
    for (const XMLNode *up = element->parent; up; up = up->parent)
        if (const ProjectElement *folder = asProjectElement(const_cast<XMLNode *>(up)); folder && isDynamicFolder(folder))
            return folder->canModify;
    return true;
}

// When the element is no dynamic folder the result is false and the outputs are left untouched.
// Otherwise a missing filter or exclude value comes back as an empty string, not a null one, and
// recurse is true only for the exact text "Yes".
bool StandardProjectSystem::getDynamicFolderSettings(const ProjectElement *element, QString &directories,
                                                     QString &filter, bool &recurse, QString &exclude) const
{
    if (!isDynamicFolder(element))
        return false;
    directories = element->attribute(pathClass->name());
    filter = element->attribute(filterClass->name());
    if (filter.isNull())
        filter = QLatin1String("");
    recurse = element->attribute(recurseClass->name()) == QLatin1String("Yes");
    exclude = element->attribute(excludeClass->name());
    if (exclude.isNull())
        exclude = QLatin1String("");
    return true;
}

void StandardProjectSystem::makeDynamicFolder(ProjectElement *folder, const QString &path, const QString &filter,
                                              bool recurse, const QString &exclude)
{
    folder->setAttribute(pathClass->name(), path);
    folder->setAttribute(filterClass->name(), filter);
    folder->setAttribute(recurseClass->name(), recurse ? QStringLiteral("Yes") : QStringLiteral("No"));
    folder->setAttribute(excludeClass->name(), exclude);
    XMLNode *child = folder->firstChild;
    while (child) {
        // Taken before the child is removed and deleted, since its sibling pointer is gone
        // afterwards.
        XMLNode *next = child->nextSibling;
        if (!isConfiguration(asProjectElement(child))) {
            if (ProjectElement *element = asProjectElement(child)) {
                // Walks the subtree to drop the system's pointers into it, so it has to run while
                // the children are still attached and alive.
                releaseReferences(element);
                element->dropFirstChild();
            }
            folder->removeChildElement(child);
            delete child;
        }
        child = next;
    }
    populateDynamicFolder(folder, kCommon);
}

void StandardProjectSystem::populateDynamicFolder(ProjectElement *folder, const QString &configuration)
{
    // Macros are expanded before the split, so one macro with the value "*.c;*.h" gives two
    // patterns.
    const auto expandedList = [&](const QString &name) {
        return expandMacros(folder, folder->attribute(name), configuration).split(QLatin1Char(';'),
                                                                                   Qt::SkipEmptyParts);
    };
    // One scan serves all entries and shares its visited directories. With recursion, the path
    // "src;src/sub" shows sub once, inside src, and the second entry adds nothing.
    DirectoryScan scan{this, expandedList(filterClass->name()), expandedList(excludeClass->name()),
                       folder->attribute(recurseClass->name()) == QLatin1String("Yes"), {}};
    // Split before expansion, unlike the patterns: each entry is needed in its unexpanded form for
    // the stored paths, and a semicolon inside a macro's value does not separate paths.
    const QStringList entries = folder->attribute(pathClass->name()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        QString path = expandMacros(folder, entry, configuration);
        // Checked after expansion, since a macro may supply an absolute path. A relative one
        // starts at the project's directory, or at the solution's when the folder is in no
        // project.
        if (QFileInfo(path).isRelative()) {
            ProjectElement *project = projectOf(folder);
            path = (project ? baseDirectory(project) : getSolutionDirectory()) + QLatin1Char('/') + path;
        }
        // An entry may also name a single file, which is added under its expanded path without
        // asking the patterns. A path that does not exist adds nothing.
        const QFileInfo info(path);
        if (info.isDir())
            scan.scan(folder, path, entry);
        else if (info.exists())
            addFile(folder, path)->canModify = false;
    }
}
