#pragma once
// "Show Disassembly": opens an object file or application, the clicked one or the build output
// of the clicked element, with its file type while the file can be read; never asks first.
#include <gui/shell/InternalTool.h>

class DisassemblerTool : public InternalTool
{
    Q_OBJECT

public:
    using InternalTool::InternalTool;

    bool isApplicable() override;
    bool confirmsLargeRuns() override { return false; }
    void runOnFile() override;
    void runOnElement(ProjectElement *file) override;

private:
    // The element's output file in the tool's configuration, else the clicked location.
    QString targetPath(ProjectElement *file);
    void open(const QString &path, ProjectElement *file);
};
