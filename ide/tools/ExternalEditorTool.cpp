#include "ExternalEditorTool.h"

#include <ide/mainwindow/CorvelWindow.h>

bool ExternalEditorTool::isApplicable()
{
    CorvelWindow *owner = window();
    return owner && owner->externalEditorSpecified() && isFileOrLocalFile();
}

void ExternalEditorTool::runOnFile()
{
    if (CorvelWindow *owner = window())
        owner->openWithExternalEditor(Path(locationPath()));
}

void ExternalEditorTool::runOnElement(ProjectElement *file)
{
    if (CorvelWindow *owner = window())
        owner->openWithExternalEditor(Path(elementPath(file)));
}
