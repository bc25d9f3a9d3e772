#pragma once
// A new-file template of a caller's own: it always makes the file on its own, outside any
// project, and remembers the name of the file it made last.
#include "NewFileTemplate.h"

class MyNewFileTemplate : public NewFileTemplate
{
    Q_OBJECT

public:
    using NewFileTemplate::NewFileTemplate;

    ProjectElement *createFile(ProjectItem *item, const QString &name) override;
    // Empty until a file was made.
    QString lastFileName() const { return lastFile; }

private:
    QString lastFile;
};
