/*
 * Turns a workspace into one solution: its XML is loaded, each listed member is loaded and added
 * in turn through the inherited importuVision4Project, and the solution is saved at the end. A
 * member that fails ends the import before that save. A workspace without members still saves an
 * empty solution.
 */
#include "ImportuVision4Multi.h"

#include <ImportPluginExports.h>
#include <ImportProjectHelperFunctions.h>

#include <QDir>
#include <QFileInfo>

QString ImportuVision4Multi::importProject(const QString &fileName, QString &error)
{
    if (!fileName.endsWith(QLatin1String(".uvmpw")))
        return ImportuVision4::importProject(fileName, error);
    QDomDocument workspace;
    error = loadXML(fileName, workspace);
    if (!error.isEmpty())
        return QString();
    const QFileInfo file(fileName);
    const QDomElement root = findChildElement(workspace, QLatin1String("ProjectWorkspace"));
    ProjectElement *solution = callbacks->newSolution(file.baseName(), file.path(), 8);
    const QDomNodeList members = root.elementsByTagName(QLatin1String("project"));
    for (int i = 0; i < members.size(); ++i) {
        // The member is named and placed as the workspace writes it; it is read from the workspace's folder.
        const QString written = fixPath(getField(members.at(i).toElement(), QLatin1String("PathAndName")));
        // For "gone/x.uvprojx" the file is opened under the workspace's folder, while the solution
        // keeps the relative form.
        const QString path = QDir::isRelativePath(written) ? file.path() + QLatin1Char('/') + written : written;
        QDomDocument project;
        error = loadXML(path, project);
        if (!error.isEmpty())
            return QString();
        // False leaves error empty, so the caller gets an empty result without a message.
        if (!importuVision4Project(QFileInfo(written), project, solution, importerKind))
            return QString();
    }
    return saveAndCloseSolution(solution);
}

ImportProject *mkImporter(ImportProjectHelperFunctions *callbacks, const QString &variant)
{
    return new ImportuVision4Multi(callbacks, variant);
}
