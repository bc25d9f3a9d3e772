/*
 * Loads each member project of a workspace and adds it to one shared solution, which is saved
 * after the last member; a single project file is handed to the base class instead.
 */
#include "ImportEWARMWorkSpace.h"

#include <ImportPluginExports.h>
#include <ImportProjectHelperFunctions.h>

#include <QDir>
#include <QFileInfo>

QString ImportEWARMWorkSpace::importProject(const QString &fileName, QString &error)
{
    if (fileName.endsWith(QLatin1String(".ewp")))
        return ImportEWARM::importProject(fileName, error);
    QDomDocument workspace;
    error = loadXML(fileName, workspace);
    if (!error.isEmpty())
        return QString();
    const QFileInfo file(fileName);
    ProjectElement *solution = callbacks->newSolution(file.baseName(), file.path(), 8);
    for (QDomElement member = workspace.documentElement().firstChildElement(); !member.isNull();
         member = member.nextSiblingElement()) {
        if (member.tagName() != QLatin1String("project"))
            continue;
        // The project keeps its path as the workspace writes it; it is read from the workspace's folder.
        const QString written =
            fixPath(getField(member, QLatin1String("path"))).replace(QLatin1String("$WS_DIR$"), QLatin1String("."));
        QDomDocument project;
        error = loadXML(QDir::isRelativePath(written) ? file.path() + QLatin1Char('/') + written : written, project);
        // One unreadable member ends the whole import: the return comes before the save, so the
        // members already added are not saved either.
        if (!error.isEmpty())
            return QString();
        // Built from the path as written, so that the project's folder in the solution stays
        // relative, such as "./lib".
        QFileInfo projectFile(written);
        if (!importEWARMProject(projectFile, project, solution))
            return QString();
    }
    return saveAndCloseSolution(solution);
}

// The importer is allocated here and passes to the caller; the second argument is not used.
ImportProject *mkImporter(ImportProjectHelperFunctions *callbacks, const QString &)
{
    return new ImportEWARMWorkSpace(callbacks);
}
