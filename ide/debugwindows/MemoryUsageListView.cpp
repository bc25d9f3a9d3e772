#include "MemoryUsageListView.h"

#include <gui/q3/Q3ListViewItem.h>

MemoryUsageListView::MemoryUsageListView(QWidget *parent, const char *name) : CorvelListView(parent, name)
{
    connect(this, &Q3ListView::mouseButtonPressed, this, &MemoryUsageListView::mouseButtonPressed);
}

void MemoryUsageListView::mouseButtonPressed(int button, Q3ListViewItem *item, const QPoint &, int)
{
    if (button == Qt::LeftButton && item)
        setOpen(item, !isOpen(item));
}
