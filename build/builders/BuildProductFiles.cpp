/*
 * Collects the folders and files a build writes, then tells whether a given path belongs to them.
 * Both lists hold cleaned absolute paths, so contains can compare plain strings; its suffix test
 * comes first and needs no stored state. Paths must therefore be added before a question that
 * depends on them is asked.
 */
#include "BuildProductFiles.h"
#include "ProjectElement.h"
#include "StandardProjectSystem.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString absoluteIn(const QString &directory, const QString &file)
{
    return QDir::cleanPath(QDir(directory).absoluteFilePath(file));
}

// The added slash keeps siblings apart: "/p/out/a" is inside "/p/out", "/p/out2/a" is not.
bool isInside(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}
} // namespace

bool BuildProductFiles::hasProductSuffix(const QString &path)
{
    for (const char *suffix : {".o", ".duo", ".obj", ".elf", ".dux", ".exe", ".a", ".dua", ".lib"})
        if (path.endsWith(QLatin1String(suffix)))
            return true;
    return false;
}

void BuildProductFiles::addFolders(StandardProjectSystem *system, ProjectElement *element, const QString &configuration)
{
    ProjectElement *project = system && element ? StandardProjectSystem::projectOf(element) : nullptr;
    if (!project)
        return;
    const QString projectFolder = QDir::cleanPath(QDir(system->baseDirectory(project)).absolutePath());
    for (const char *name : {"build_intermediate_directory", "build_output_directory"}) {
        PropertyClass *folderClass = system->findPropertyClass(QString::fromLatin1(name));
        const QString value =
            folderClass ? system->getExpandedPropertyValue(element, folderClass, configuration) : QString();
        if (value.trimmed().isEmpty())
            continue;
        const QString folder = absoluteIn(projectFolder, value);
        // With the project in "/w/app", the value "out" adds "/w/app/out", while ".." gives "/w",
        // which holds the project and is skipped.
        if (!isInside(projectFolder, folder) && !folders.contains(folder))
            folders.append(folder);
    }
}

void BuildProductFiles::addWritten(const QString &directory, const QString &file)
{
    if (file.isEmpty())
        return;
    const QString path = absoluteIn(directory, file);
    if (!written.contains(path))
        written.append(path);
}

bool BuildProductFiles::contains(const QString &path) const
{
    if (path.isEmpty())
        return false;
    if (hasProductSuffix(path))
        return true;
    // A relative path is resolved against the process's current directory here, not against a
    // command's directory as in addWritten.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (written.contains(absolute))
        return true;
    for (const QString &folder : folders)
        if (isInside(absolute, folder))
            return true;
    return false;
}
