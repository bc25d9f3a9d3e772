/*
 * Binds the XML preprocessor to one project system: that system's macros go to the base and to
 * each node created, and faults are dropped when no progress is given.
 */
#include "ProjectSystemXMLPP2.h"
#include "ProjectElement.h"
#include "ProjectLoadProgressInterface.h"
#include "StandardProjectSystem.h"

ProjectSystemXMLPP2::ProjectSystemXMLPP2(StandardProjectSystem *projectSystem, ProjectLoadProgressInterface *progress)
    : XMLPP2(projectSystem->systemMacros), projectSystem(projectSystem), progress(progress)
{
}

XMLElement *ProjectSystemXMLPP2::createElement(const char *tag)
{
    return new ProjectElement(projectSystem, projectSystem->systemMacros, QString::fromLatin1(tag));
}

void ProjectSystemXMLPP2::reportError(const QString &message)
{
    if (progress)
        progress->message(message);
}
