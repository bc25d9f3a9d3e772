/*
 * Collects the projects of a workspace document in document order, keeping for each the path as
 * written and one resolved against the workspace file's folder.
 */
#include "EWARMWorkspace.h"

#include <QDir>
#include <QFileInfo>

EWARMWorkspace::EWARMWorkspace(const QDomDocument &document, const QString &workspaceFile)
{
    const QString folder = QFileInfo(workspaceFile).path();
    for (QDomElement project = document.documentElement().firstChildElement(QLatin1String("project"));
         !project.isNull(); project = project.nextSiblingElement(QLatin1String("project"))) {
        const QDomNode text = project.firstChildElement(QLatin1String("path")).firstChild();
        QString written = text.isText() ? text.toText().data() : QString();
        written.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (written.endsWith(QLatin1Char('/')))
            written.chop(1);
        // "$WS_DIR$/app.ewp" becomes "./app.ewp", a relative path, so the next line puts the
        // workspace's folder before it.
        written.replace(QLatin1String("$WS_DIR$"), QLatin1String("."));
        projects.append({written, QDir::isRelativePath(written) ? folder + QLatin1Char('/') + written : written});
    }
}
