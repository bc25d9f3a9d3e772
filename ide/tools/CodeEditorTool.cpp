#include "CodeEditorTool.h"

#include <ide/mainwindow/CorvelWindow.h>

void CodeEditorTool::open(CorvelWindow *owner, const Path &path)
{
    owner->openTextFile(path, 0);
}
