#include "ExternalEditorTool.h"

#include <ide/mainwindow/CorvelWindow.h>

bool ExternalEditorTool::isApplicable()
{
    CorvelWindow *owner = window();
    return owner && owner->externalEditorSpecified() && isFileOrLocalFile();
}

void ExternalEditorTool::open(CorvelWindow *owner, const Path &path)
{
    owner->openWithExternalEditor(path);
}
