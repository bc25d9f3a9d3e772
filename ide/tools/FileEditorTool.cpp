#include "FileEditorTool.h"

#include <base/core/Path.h>

void FileEditorTool::runOnFile()
{
    if (CorvelWindow *owner = window())
        open(owner, Path(locationPath()));
}

void FileEditorTool::runOnElement(ProjectElement *file)
{
    if (CorvelWindow *owner = window())
        open(owner, Path(elementPath(file)));
}
