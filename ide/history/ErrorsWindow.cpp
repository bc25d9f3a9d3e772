#include "ErrorsWindow.h"

#include <gui/help/HistoryManager.h>

#include <QCoreApplication>

namespace {

const QList<int> errorColumns{1, 5, 15};
// Creation order, then severity, file and project.
const QList<int> errorGroupings{0, 19, 5, 15};

} // namespace

ErrorsWindow::ErrorsWindow(const QString &caption, const QIcon &icon, const char *name, QWidget *parent,
                           const char *identifier, Qt::WindowFlags flags)
    // The store outlives the window: it goes with the program.
    : HistoryWindow(new HistoryManager(QString(), 1, qApp), caption, icon, name, parent, identifier, flags)
{
    setFlatFilter(BookmarkFilter(0, 24, 0));
    setGrouping(BookmarkFilter(0, 24, 0));
    clearAll();
    groupView();
}

void ErrorsWindow::setGrouping(const BookmarkFilter &grouping)
{
    setColumns(errorColumns, errorGroupings, grouping);
}
