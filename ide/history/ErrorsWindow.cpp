#include "ErrorsWindow.h"

#include <gui/help/HistoryManager.h>

#include <QCoreApplication>

ErrorsWindow::ErrorsWindow(const QString &caption, const QIcon &icon, const char *name, QWidget *parent,
                           const char *identifier, Qt::WindowFlags flags)
    // The store outlives the window: it goes with the program.
    : HistoryWindow(new HistoryManager(QString(), 1, qApp), caption, icon, name, parent, identifier, flags)
{
    setFlatFilter(BookmarkFilter(0, 24, 0));
    setColumns({1, 5, 15}, {0, 19, 5, 15}, BookmarkFilter(0, 24, 0));
    clearAll();
    groupView();
}
