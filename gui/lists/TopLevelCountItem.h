#pragma once
// A function row of the execution-count window: sorted by its count, with a count bar in column 1.
#include "CorvelListViewItem.h"

class TopLevelCountItem : public CorvelListViewItem
{
public:
    using CorvelListViewItem::CorvelListViewItem;

    int compare(Q3ListViewItem *other, int column, bool ascending) const override;
    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;
    void setExecutionCount(int count);
    int count() const { return executionCount; }
    // The count a full-width bar stands for, kept by the row's window; without one the row's own.
    void setLargestCount(const int *largest) { largestCount = largest; }

private:
    int executionCount = 0;
    const int *largestCount = nullptr;
};
