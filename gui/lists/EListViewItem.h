#pragma once
// A line or instruction row under a function of the execution-count window, sorted by address.
#include "CorvelListViewItem.h"

#include <cstdint>
#include <functional>

class EListViewItem : public CorvelListViewItem
{
public:
    // Formats a code address as the debugger of the session shows it.
    using AddressFormatter = std::function<QString(uint64_t)>;

    EListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, uint64_t address, int count,
                  AddressFormatter format = {});

    int compare(Q3ListViewItem *other, int column, bool ascending) const override;
    // Column 2 is the code address, formatted once on first use: by the formatter when it gives a
    // text, else in the ARM debugger's form.
    QString text(int column) const override;
    uint64_t address() const { return codeAddress; }
    int count() const { return executionCount; }

private:
    int executionCount;
    uint64_t codeAddress;
    AddressFormatter formatter;
    mutable QString addressText;
};
