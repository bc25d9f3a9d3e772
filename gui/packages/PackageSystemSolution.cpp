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

struct SolutionPacker
{
    PackageArchive &archive;
    QString directory;
    QSet<QString> members;

    // Files outside the solution's folder would unpack outside the destination, so they stay out.
    void add(const QString &file)
    {
        QString relative;
        if (!Path::relativePathTo(directory, file, relative) || relative.isEmpty() ||
            relative.startsWith(QLatin1String("..")) || QFileInfo(relative).isAbsolute() || members.contains(relative))
            return;
        members.insert(relative);
        archive.addFile(file, relative);
    }

    void walk(ProjectElement *first)
    {
        for (ProjectElement *element = first; element; element = StandardProjectSystem::nextSiblingElement(element)) {
            const bool file = StandardProjectSystem::isFile(element);
            const bool solution = StandardProjectSystem::isSolution(element);
            if ((file || solution) && !element->attribute(QStringLiteral("file_name")).contains(QLatin1Char('$')))
                add(element->projectSystem->elementPath(element, kCommon).toString());
            if (solution || StandardProjectSystem::isProject(element) || StandardProjectSystem::isFolder(element))
                walk(StandardProjectSystem::firstChildElement(element));
        }
    }
};

} // namespace

void PackageSystem::packageSolution(ProjectElement *solution, const QString &fileName, const QString &extra)
{
    PackageArchive archive;
    const QString solutionFile = solution->projectSystem->elementPath(solution, kCommon).toString();
    const QString name = QFileInfo(solutionFile).fileName();
    archive.addFile(solutionFile, name);
    SolutionPacker packer{archive, QFileInfo(solutionFile).absolutePath(), {name}};
    packer.walk(StandardProjectSystem::firstChildElement(solution));
    if (!extra.isEmpty())
        packer.add(extra);
    archive.save(fileName, -1);
}
