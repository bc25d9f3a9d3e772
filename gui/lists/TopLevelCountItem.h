#pragma once
// A function row of the execution-count window: sorted by its count, with a count bar in column 1.
#include "CorvelListViewItem.h"

class TopLevelCountItem : public CorvelListViewItem
{
public:
    using CorvelListViewItem::CorvelListViewItem;

    int compare(Q3ListViewItem *other, int column, bool ascending) const override;
    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;
    // Grows the window's highest count, which scales every bar.
    void setExecutionCount(int count);
    int count() const { return executionCount; }

    // The highest count of the execution-count window: starts at 1 and only grows.
    static int highestCount;

private:
    int executionCount = 0;
};
