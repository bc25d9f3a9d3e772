#pragma once
// A uVision multi-project workspace file and every project it names, read in full before any
// conversion starts.
#include "UvProject.h"

class UvWorkspace
{
public:
    // Throws HException when the workspace or one of its projects cannot be read.
    explicit UvWorkspace(const QString &path);
    virtual ~UvWorkspace();

    // Projects in workspace order, targets in project order.
    UvTarget *findTargetByOutputName(const QString &text) const;

    QString path;
    QDomDocument document;
    std::vector<std::unique_ptr<UvProject>> projects;
};
