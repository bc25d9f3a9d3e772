#include "CodeEditorTool.h"
#include "OwningWindow.h"

#include <base/core/Path.h>

bool CodeEditorTool::isApplicable()
{
    return isFileOrLocalFile();
}

void CodeEditorTool::runOnFile()
{
    if (CorvelWindow *owner = owningWindow(this))
        owner->openTextFile(Path(locationPath()), 0);
}

void CodeEditorTool::runOnElement(ProjectElement *file)
{
    if (CorvelWindow *owner = owningWindow(this))
        owner->openTextFile(Path(elementPath(file)), 0);
}
