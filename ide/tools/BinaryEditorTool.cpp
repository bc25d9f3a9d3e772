#include "BinaryEditorTool.h"

#include <ide/mainwindow/CorvelWindow.h>

void BinaryEditorTool::open(CorvelWindow *owner, const Path &path)
{
    owner->openBinaryFile(path, 0);
}
