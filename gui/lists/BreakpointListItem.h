#pragma once
// A breakpoint row of the breakpoints window, with the breakpoint's state code; its group is the
// name of its parent row.
#include "CorvelListViewItem.h"

class BreakpointListItem : public CorvelListViewItem
{
public:
    enum { Rtti = 0x4000 };

    BreakpointListItem(Q3ListView *parent, Q3ListViewItem *after);
    BreakpointListItem(Q3ListViewItem *parent, Q3ListViewItem *after);

    int rtti() const override { return Rtti; }
    // 1 for a new row; the breakpoints window keeps it up to date.
    int state() const { return stateCode; }
    void setState(int state) { stateCode = state; }
    // The parent row's first column; null for a row without a parent.
    QString group() const;

private:
    int stateCode = 1;
};
