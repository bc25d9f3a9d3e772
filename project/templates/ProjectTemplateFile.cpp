#include "ProjectTemplateFile.h"
#include "Logging.h"
#include "XMLElement.h"

ProjectTemplateFile::ProjectTemplateFile(SystemMacros *macroSource, const QString &pathOrText, Source source)
    : XMLPP2(macroSource)
{
    const bool loaded = source == FromFile ? loadWithMacros(pathOrText, QString(), false)
                                           : loadTextWithMacros(pathOrText, QString(), false);
    if (!loaded) {
        delete root;
        root = nullptr;
    }
}

ProjectTemplateFile::~ProjectTemplateFile() = default;

void ProjectTemplateFile::reportError(const QString &message)
{
    if (logMask & 2)
        logMessage("warning", 1, "%s", message.toLocal8Bit().constData());
}
