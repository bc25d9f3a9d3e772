#include "ExternalEditorTool.h"
#include "OwningWindow.h"

#include <base/core/Path.h>

bool ExternalEditorTool::isApplicable()
{
    CorvelWindow *owner = owningWindow(this);
    return owner && owner->externalEditorSpecified() && isFileOrLocalFile();
}

void ExternalEditorTool::runOnFile()
{
    if (CorvelWindow *owner = owningWindow(this))
        owner->openWithExternalEditor(Path(locationPath()));
}

void ExternalEditorTool::runOnElement(ProjectElement *file)
{
    if (CorvelWindow *owner = owningWindow(this))
        owner->openWithExternalEditor(Path(elementPath(file)));
}
