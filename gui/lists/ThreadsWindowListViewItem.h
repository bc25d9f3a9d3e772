#pragma once
// A thread row: column 0 sorts by thread id, numeric columns (the window's mask) as numbers.
#include "CorvelListViewItem.h"

#include <cstdint>

class ThreadsWindowListViewItem : public CorvelListViewItem
{
public:
    ThreadsWindowListViewItem(Q3ListView *parent, Q3ListViewItem *after, uint32_t threadId);

    int compare(Q3ListViewItem *other, int column, bool ascending) const override;
    uint32_t id() const { return threadId; }

    // Bit n set: column n holds numbers; filled by the threads window's script.
    static uint32_t numericColumns;

private:
    uint32_t threadId;
};
