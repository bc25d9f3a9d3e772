#include "ExecutionCountWindow.h"

#include <gui/lists/ListServices.h>

void ExecutionCountWindow::showMessage(const QString &text)
{
    showListMessage(listView(), text);
}

void ExecutionCountWindow::showProgress(const QString &text, float progress)
{
    showListProgress(listView(), text, progress);
}
