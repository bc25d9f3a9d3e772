#include "FileEditorTool.h"
#include "OwningWindow.h"

#include <base/core/Path.h>

void FileEditorTool::runOnFile()
{
    if (CorvelWindow *owner = owningWindow(this))
        open(owner, Path(locationPath()));
}

void FileEditorTool::runOnElement(ProjectElement *file)
{
    if (CorvelWindow *owner = owningWindow(this))
        open(owner, Path(elementPath(file)));
}
