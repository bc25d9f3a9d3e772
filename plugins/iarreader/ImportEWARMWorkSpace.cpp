#include "ImportEWARMWorkSpace.h"

#include "EWARMWorkspace.h"

#include <ImportPluginExports.h>
#include <ImportProjectHelperFunctions.h>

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
    const EWARMWorkspace members(workspace, fileName);
    for (const EWARMWorkspace::Member &member : members.members()) {
        QDomDocument project;
        error = loadXML(member.path, project);
        if (!error.isEmpty())
            return QString();
        QFileInfo written(member.written);
        if (!importEWARMProject(written, project, solution))
            return QString();
    }
    return saveAndCloseSolution(solution);
}

ImportProject *mkImporter(ImportProjectHelperFunctions *callbacks, const QString &)
{
    return new ImportEWARMWorkSpace(callbacks);
}
