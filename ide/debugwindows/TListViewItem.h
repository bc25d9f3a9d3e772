#pragma once
// A trace entry's row: its time stamp and description, and the Address and Symbol cells worked out
// through the session's debugger when first drawn. Rows sort by entry number.
#include <gui/lists/CorvelListViewItem.h>

#include <functional>

class SymbolicDebuggerInterface;

class TListViewItem : public CorvelListViewItem
{
public:
    static constexpr uint64_t kNoAddress = ~uint64_t(0);

    // The debugger is asked for the symbol cells; without one they stay empty until it is there.
    TListViewItem(Q3ListView *list, TListViewItem *after, const QString &timestamp, uint64_t address, int kind,
                  uint32_t entryNumber, std::function<SymbolicDebuggerInterface *()> debugger);

    QString text(int column) const override;
    const QPixmap *pixmap(int column) const override;
    int compare(Q3ListViewItem *other, int column, bool ascending) const override;
    QString adornmentText(int column, int part) const override;

    // Data rows drop their address once their symbol is known, so they lead to no source.
    mutable uint64_t address;
    int kind;
    uint32_t entryNumber;
    uint32_t duration = 0;
    TListViewItem *previousRow;

private:
    std::function<SymbolicDebuggerInterface *()> debugger;
    mutable QString addressText, symbolText;
    mutable bool symbolsAsked = false;
};
