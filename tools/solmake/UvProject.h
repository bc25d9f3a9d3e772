#pragma once
// A uVision project file and its targets, read with Qt's DOM classes.
#include "UvTarget.h"

#include <QDomDocument>
#include <memory>
#include <vector>

class UvWorkspace;

class UvProject
{
public:
    // Throws HException when the file cannot be read or names no target.
    UvProject(const QString &path, UvWorkspace &workspace);
    virtual ~UvProject();

    // The first target whose output name contains the text.
    UvTarget *findTargetByOutputName(const QString &text) const;

    QString path;
    QDomDocument document;
    std::vector<std::unique_ptr<UvTarget>> targets;
    UvWorkspace &workspace;
};
