#pragma once
// A line or instruction row under a function of the execution-count window, sorted by address.
#include "CorvelListViewItem.h"

#include <cstdint>

class EListViewItem : public CorvelListViewItem
{
public:
    EListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, uint64_t address, int count);

    int compare(Q3ListViewItem *other, int column, bool ascending) const override;
    // Column 2 is the code address, formatted once on first use.
    QString text(int column) const override;
    uint64_t address() const { return codeAddress; }
    int count() const { return executionCount; }

private:
    int executionCount;
    uint64_t codeAddress;
    mutable QString addressText;
};
