/*
 * Loads a template document from a path or a string; both routes pass the load result to
 * keepRootIfLoaded, so a null root signals failure.
 */
#include "ProjectTemplateFile.h"
#include "Logging.h"
#include "Path.h"
#include "XMLElement.h"

ProjectTemplateFile::ProjectTemplateFile(SystemMacros *macroSource) : XMLPP2(macroSource) {}

ProjectTemplateFile::ProjectTemplateFile(SystemMacros *macroSource, const Path &path) : XMLPP2(macroSource)
{
    keepRootIfLoaded(loadWithMacros(path.toString(), QString(), false));
}

ProjectTemplateFile::~ProjectTemplateFile() = default;

std::unique_ptr<ProjectTemplateFile> ProjectTemplateFile::fromText(SystemMacros *macroSource, const QString &text)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<ProjectTemplateFile> file(new ProjectTemplateFile(macroSource));
    file->keepRootIfLoaded(file->loadTextWithMacros(text, QString(), false));
    return file;
}

void ProjectTemplateFile::keepRootIfLoaded(bool loaded)
{
    if (!loaded) {
        delete root;
        // Without the reset, ProjectTemplates would walk the deleted tree.
        root = nullptr;
    }
}

void ProjectTemplateFile::reportError(const QString &message)
{
    if (logMask & 2)
        logMessage("warning", 1, "%s", message.toLocal8Bit().constData());
}
