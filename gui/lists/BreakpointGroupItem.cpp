#include "BreakpointGroupItem.h"

BreakpointGroupItem::BreakpointGroupItem(Q3ListView *parent, Q3ListViewItem *after, bool group)
    : CorvelListViewItem(parent, after), groupFlag(group)
{
}

int BreakpointGroupItem::compare(Q3ListViewItem *other, int column, bool ascending) const
{
    if (auto *o = dynamic_cast<BreakpointGroupItem *>(other))
        if (o->groupFlag != groupFlag)
            return groupFlag ? 1 : -1;
    return CorvelListViewItem::compare(other, column, ascending);
}
