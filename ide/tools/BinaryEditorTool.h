#pragma once
// "Open With Binary Editor": offered where the code editor tool is, opens the file in the
// binary editor.
#include <gui/shell/InternalTool.h>

class BinaryEditorTool : public InternalTool
{
    Q_OBJECT

public:
    using InternalTool::InternalTool;

    bool isApplicable() override;
    void runOnFile() override;
    void runOnElement(ProjectElement *file) override;
};
