#include "RegistersWindow.h"

#include <gui/lists/CorvelListView.h>
#include <gui/lists/ListViewPrinter.h>

void RegistersWindow::copyToClipboard()
{
    ListViewPrinter printer;
    printer.setListView(listView());
    printer.copyToClipboard();
}
