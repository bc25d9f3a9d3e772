#include "BinaryEditorTool.h"
#include "OwningWindow.h"

#include <base/core/Path.h>

bool BinaryEditorTool::isApplicable()
{
    return isFileOrLocalFile();
}

void BinaryEditorTool::runOnFile()
{
    if (CorvelWindow *owner = owningWindow(this))
        owner->openBinaryFile(Path(locationPath()), 0);
}

void BinaryEditorTool::runOnElement(ProjectElement *file)
{
    if (CorvelWindow *owner = owningWindow(this))
        owner->openBinaryFile(Path(elementPath(file)), 0);
}
