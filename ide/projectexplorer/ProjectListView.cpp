#include "ProjectListView.h"

#include <gui/q3/Q3Header.h>

ProjectListView::ProjectListView(QWidget *parent, const char *name, Qt::WindowFlags flags)
    : CorvelListView(parent, name, flags)
{
    addColumn(QStringLiteral("Options"));
    header()->hide();
    setAllColumnsShowFocus(true);
    setSorting(0, true);
    setHScrollBarMode(AlwaysOff);
}
