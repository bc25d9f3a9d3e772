#include "CodeEditorTool.h"

#include <ide/mainwindow/CorvelWindow.h>

void CodeEditorTool::runOnFile()
{
    if (CorvelWindow *owner = window())
        owner->openTextFile(Path(locationPath()), 0);
}

void CodeEditorTool::runOnElement(ProjectElement *file)
{
    if (CorvelWindow *owner = window())
        owner->openTextFile(Path(elementPath(file)), 0);
}
