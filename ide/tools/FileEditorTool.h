#pragma once
// The tools that hand a file to one of the main window's editors: offered for a file element or a
// clicked location that is a local file, they open the location's path, else the element's.
#include <gui/shell/InternalTool.h>

class CorvelWindow;
class Path;

class FileEditorTool : public InternalTool
{
    Q_OBJECT

public:
    using InternalTool::InternalTool;

    bool isApplicable() override { return isFileOrLocalFile(); }
    void runOnFile() override;
    void runOnElement(ProjectElement *file) override;

protected:
    // Opens the path in the window's editor of this tool.
    virtual void open(CorvelWindow *owner, const Path &path) = 0;
};
