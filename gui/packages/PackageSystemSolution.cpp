// Packing a solution into one package archive.
#include "PackageArchive.h"
#include "PackageSystem.h"

#include <base/core/Path.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QFileInfo>
#include <QSet>

namespace {

const QString kCommon = QStringLiteral("Common");

// Files outside the solution's folder would unpack outside the destination, so they stay out.
void addBelow(const QString &directory, const QString &file, PackageArchive &archive)
{
    QString relative;
    if (!Path::relativePathTo(directory, file, relative) || relative.isEmpty() ||
        relative.startsWith(QLatin1String("..")) || QFileInfo(relative).isAbsolute() || archive.findFile(relative))
        return;
    archive.addFile(file, relative);
}

} // namespace

void PackageSystem::addSolutionFiles(const QString &directory, ProjectElement *first, PackageArchive &archive)
{
    for (ProjectElement *element = first; element; element = StandardProjectSystem::nextSiblingElement(element)) {
        const bool file = StandardProjectSystem::isFile(element);
        const bool solution = StandardProjectSystem::isSolution(element);
        if ((file || solution) && !StandardProjectSystem::elementText(element).contains(QLatin1Char('$')))
            addBelow(directory, element->projectSystem->elementPath(element, kCommon).toString(), archive);
        if (solution || StandardProjectSystem::isProject(element) || StandardProjectSystem::isFolder(element))
            addSolutionFiles(directory, StandardProjectSystem::firstChildElement(element), archive);
    }
}

void PackageSystem::packageSolution(ProjectElement *solution, const QString &fileName, const QString &extra)
{
    PackageArchive archive;
    const QString solutionFile = solution->projectSystem->elementPath(solution, kCommon).toString();
    archive.addFile(solutionFile, QFileInfo(solutionFile).fileName());
    const QString directory = QFileInfo(solutionFile).absolutePath();
    addSolutionFiles(directory, StandardProjectSystem::firstChildElement(solution), archive);
    if (!extra.isEmpty())
        addBelow(directory, extra, archive);
    archive.save(fileName, -1);
}
