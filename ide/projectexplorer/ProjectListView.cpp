#include "ProjectListView.h"

ProjectListView::ProjectListView(QWidget *parent, const char *name, Qt::WindowFlags flags)
    : CorvelListView(parent, name, flags)
{
    addColumn(QStringLiteral("Project Items"));
    setAllColumnsShowFocus(true);
    setSorting(0, true);
    setSelectionMode(Single);
    setHScrollBarMode(AlwaysOff);
    setRootIsDecorated(true);
}
