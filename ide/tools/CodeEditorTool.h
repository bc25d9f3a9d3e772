#pragma once
// "Open With Code Editor": applies to a file element of the project, or to a clicked location
// that is a local file, and opens it in the main window's code editor.
#include "FileEditorTool.h"

class CodeEditorTool : public FileEditorTool
{
    Q_OBJECT

public:
    using FileEditorTool::FileEditorTool;

protected:
    void open(CorvelWindow *owner, const Path &path) override;
};
