// Packing a solution into one package archive.
#include "PackageArchive.h"
#include "PackageSystem.h"

#include <base/core/Path.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/PropertyClass.h>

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

// The files that the element's file-valued properties name (a memory map, a section placement),
// as its configurations hold them.
void addPropertyFiles(const QString &directory, ProjectElement *element, PackageArchive &archive)
{
    StandardProjectSystem *system = element->projectSystem;
    for (ProjectElement *configuration : StandardProjectSystem::configurationsOf(element)) {
        const QString name = StandardProjectSystem::elementName(configuration);
        for (const auto &attribute : configuration->attributes()) {
            PropertyClass *property = system->findPropertyClass(QString::fromUtf8(attribute.first));
            if (!property ||
                (property->type() != PropertyType::FileName && property->type() != PropertyType::ProjFileName))
                continue;
            const QString file = system->getExpandedPropertyValue(element, property, name);
            if (!file.isEmpty() && QFileInfo(file).isFile())
                addBelow(directory, QFileInfo(file).absoluteFilePath(), archive);
        }
    }
}

} // namespace

void PackageSystem::addSolutionFiles(const QString &directory, ProjectElement *first, PackageArchive &archive)
{
    for (ProjectElement *element = first; element; element = StandardProjectSystem::nextSiblingElement(element)) {
        const bool file = StandardProjectSystem::isFile(element);
        const bool solution = StandardProjectSystem::isSolution(element);
        if ((file || solution) && !StandardProjectSystem::elementText(element).contains(QLatin1Char('$')))
            addBelow(directory, element->projectSystem->elementPath(element, kCommon).toString(), archive);
        if (file || solution || StandardProjectSystem::isProject(element) || StandardProjectSystem::isFolder(element))
            addPropertyFiles(directory, element, archive);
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
