#include "BinaryEditorTool.h"

#include <ide/mainwindow/CorvelWindow.h>

void BinaryEditorTool::runOnFile()
{
    if (CorvelWindow *owner = window())
        owner->openBinaryFile(Path(locationPath()), 0);
}

void BinaryEditorTool::runOnElement(ProjectElement *file)
{
    if (CorvelWindow *owner = window())
        owner->openBinaryFile(Path(elementPath(file)), 0);
}
