#include "ExternalEditorTool.h"
#include "OwningWindow.h"

#include <ide/mainwindow/CorvelWindow.h>

bool ExternalEditorTool::isApplicable()
{
    CorvelWindow *owner = owningWindow(this);
    return owner && owner->externalEditorSpecified() && isFileOrLocalFile();
}

void ExternalEditorTool::open(CorvelWindow *owner, const Path &path)
{
    owner->openWithExternalEditor(path);
}
