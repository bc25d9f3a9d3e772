/*
 * Loads a template file and logs reported errors as warnings.
 */
#include "ProjectTemplateFile.h"
#include "Logging.h"
#include "Path.h"

ProjectTemplateFile::ProjectTemplateFile(SystemMacros *macroOwner, const Path &path)
    : XMLPP2(macroOwner), fileName(path.toString())
{
    // Must follow the setting of fileName, which reportError puts in front of each message.
    loadWithMacros(fileName, QString(), false);
}

void ProjectTemplateFile::reportError(const QString &message)
{
    logMessage("warning", 1, "%s: %s", qPrintable(fileName), qPrintable(message));
}
