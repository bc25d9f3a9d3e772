#pragma once
// "Open With Code Editor": applies to a file element of the project, or to a clicked location
// that is a local file.
#include <gui/shell/Tool.h>

class CodeEditorTool : public Tool
{
    Q_OBJECT

public:
    using Tool::Tool;

protected:
    bool isApplicable() override;
};
