#include "BreakpointListItem.h"

BreakpointListItem::BreakpointListItem(Q3ListView *parent, Q3ListViewItem *after) : CorvelListViewItem(parent, after) {}

BreakpointListItem::BreakpointListItem(Q3ListViewItem *parent, Q3ListViewItem *after)
    : CorvelListViewItem(parent, after)
{
}

QString BreakpointListItem::group() const
{
    return parent() ? parent()->text(0) : QString();
}
