#pragma once
// "Open With External Editor": offered where the code editor tool is while the environment
// settings name an external editor, and hands the file to it.
#include <gui/shell/InternalTool.h>

class ExternalEditorTool : public InternalTool
{
    Q_OBJECT

public:
    using InternalTool::InternalTool;

    bool isApplicable() override;
    void runOnFile() override;
    void runOnElement(ProjectElement *file) override;
};
