#pragma once
// One project template document, read through the XML preprocessor; a document that cannot be read
// or parsed has no root and offers no templates.
#include "XMLPP2.h"

#include <memory>

class Path;

class ProjectTemplateFile : public XMLPP2
{
public:
    ProjectTemplateFile(SystemMacros *macroSource, const Path &path);
    ~ProjectTemplateFile() override;

    // The templates the suite itself brings, read from their text.
    static std::unique_ptr<ProjectTemplateFile> fromText(SystemMacros *macroSource, const QString &text);

    void reportError(const QString &message) override;

private:
    explicit ProjectTemplateFile(SystemMacros *macroSource);
    void keepRootIfLoaded(bool loaded);
};
