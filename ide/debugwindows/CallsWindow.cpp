#include "CallsWindow.h"

#include <gui/lists/ListServices.h>

void CallsWindow::showMessage(const QString &text)
{
    showListMessage(listView(), text);
}
