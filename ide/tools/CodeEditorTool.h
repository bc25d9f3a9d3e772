#pragma once
// "Open With Code Editor": applies to a file element of the project, or to a clicked location
// that is a local file, and opens it in the main window's code editor.
#include <gui/shell/InternalTool.h>

class CodeEditorTool : public InternalTool
{
    Q_OBJECT

public:
    using InternalTool::InternalTool;

    bool isApplicable() override;
    void runOnFile() override;
    void runOnElement(ProjectElement *file) override;
};
