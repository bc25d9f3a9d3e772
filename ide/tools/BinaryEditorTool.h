#pragma once
// "Open With Binary Editor": offered where the code editor tool is, opens the file in the
// binary editor.
#include "FileEditorTool.h"

class BinaryEditorTool : public FileEditorTool
{
    Q_OBJECT

public:
    using FileEditorTool::FileEditorTool;

protected:
    void open(CorvelWindow *owner, const Path &path) override;
};
