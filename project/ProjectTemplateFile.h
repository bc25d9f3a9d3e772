#pragma once
// One project-template file, loaded and preprocessed at construction; the template code reads it.
// A file that cannot be loaded leaves an empty document.
#include "XMLPP2.h"

class Path;

class ProjectTemplateFile : public XMLPP2
{
public:
    ProjectTemplateFile(SystemMacros *macroOwner, const Path &path);

    void reportError(const QString &message) override;

private:
    QString fileName;
};
