#pragma once
// A tool built into the IDE: runs on the clicked location, else on the files of the clicked (or
// the project explorer's current) element, and forgets the element afterwards.
#include "Tool.h"

class InternalTool : public Tool
{
    Q_OBJECT

public:
    using Tool::Tool;

public slots:
    void execute() override;

protected:
    // The clicked location as a file path ("file:" addresses become plain paths).
    QString locationPath() const;
    // The file element's resolved path in the tool's configuration.
    QString elementPath(ProjectElement *file) const;
    // What the editor tools open: a file element, or a location that is a local file.
    bool isFileOrLocalFile();
};
