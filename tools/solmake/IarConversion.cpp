// IAR workspaces: the solution of the workspace, with every project file it names read so that
// a missing or broken one is reported; no projects are made from them yet.
#include "WorkspaceConversion.h"

#include "ConversionHelpers.h"
#include "MyProjectSystem.h"

#include <QDomNodeList>
#include <QFileInfo>

ProjectElement *convertIarWorkspace(MyProjectSystem &system, const QString &path)
{
    const QFileInfo workspaceFile(path);
    ProjectElement *solution = system.newSolution(workspaceFile.absolutePath(), workspaceFile.completeBaseName(), 8);
    const QDomDocument workspace = readXmlDocument(path);
    const QDomNodeList projects = workspace.elementsByTagName(QStringLiteral("project"));
    // IAR writes its member paths with backslashes.
    for (int i = 0; i < projects.size(); ++i) {
        QString member = childText(projects.at(i), QStringLiteral("path")).replace(QStringLiteral("$WS_DIR$"), ".");
        readXmlDocument(normalisePath(member));
    }
    return solution;
}
