#pragma once
// One project template document, read through the XML preprocessor; a document that cannot be read
// or parsed has no root and offers no templates.
#include "XMLPP2.h"

class ProjectTemplateFile : public XMLPP2
{
public:
    enum Source { FromFile, FromText };
    ProjectTemplateFile(SystemMacros *macroSource, const QString &pathOrText, Source source);
    ~ProjectTemplateFile() override;

    void reportError(const QString &message) override;
};
