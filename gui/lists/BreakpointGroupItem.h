#pragma once
// A row of the breakpoints window; of two group rows, the one without the group flag sorts first.
#include "CorvelListViewItem.h"

class BreakpointGroupItem : public CorvelListViewItem
{
public:
    BreakpointGroupItem(Q3ListView *parent, Q3ListViewItem *after, bool group);

    int compare(Q3ListViewItem *other, int column, bool ascending) const override;
    bool isGroup() const { return groupFlag; }

private:
    bool groupFlag;
};
