#pragma once
// A row of the Windows window: one open editor, sorted by name, line count or size.
#include <gui/lists/CorvelListViewItem.h>

class WindowListViewItem : public CorvelListViewItem
{
public:
    WindowListViewItem(Q3ListView *parent, QWidget *editor);
    WindowListViewItem(Q3ListViewItem *parent, QWidget *editor);

    QWidget *editor() const { return edit; }
    int compare(Q3ListViewItem *other, int column, bool ascending) const override;

private:
    QWidget *edit;
};
