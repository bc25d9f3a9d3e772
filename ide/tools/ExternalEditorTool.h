#pragma once
// "Open With External Editor": offered where the code editor tool is while the environment
// settings name an external editor, and hands the file to it.
#include "FileEditorTool.h"

class ExternalEditorTool : public FileEditorTool
{
    Q_OBJECT

public:
    using FileEditorTool::FileEditorTool;

    bool isApplicable() override;

protected:
    void open(CorvelWindow *owner, const Path &path) override;
};
