#pragma once
// A group row of the breakpoints window, named by its first column; of two group rows, the one
// without the group flag sorts first.
#include "CorvelListViewItem.h"

class BreakpointGroupItem : public CorvelListViewItem
{
public:
    enum { Rtti = 0x4001 };

    BreakpointGroupItem(Q3ListView *parent, Q3ListViewItem *after, bool group);

    int compare(Q3ListViewItem *other, int column, bool ascending) const override;
    // A pixmap set for the column, else the group icon in column 0.
    const QPixmap *pixmap(int column) const override;
    int rtti() const override { return Rtti; }
    bool isGroup() const { return groupFlag; }
    void setName(const QString &name) { setText(0, name); }
    QString name() const { return text(0); }

    // The group lists the exceptions a debug session can catch, not user breakpoints.
    bool exceptionGroup = false;

private:
    bool groupFlag;
};
