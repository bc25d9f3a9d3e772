#pragma once
// A trace entry's row: its time stamp and description, and the Address and Symbol cells worked out
// through the window's trace source when first drawn. Rows sort by entry number.
#include <gui/lists/CorvelListViewItem.h>

#include <functional>

class TraceSource;

class TListViewItem : public CorvelListViewItem
{
public:
    static constexpr uint64_t kNoAddress = ~uint64_t(0);

    // The source is asked for the symbol cells; it must outlive the row's drawing.
    TListViewItem(Q3ListView *list, TListViewItem *after, const QString &timestamp, uint64_t address, int kind,
                  uint32_t entryNumber, std::function<TraceSource *()> source);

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
    std::function<TraceSource *()> source;
    mutable QString addressText, symbolText;
    mutable bool symbolsAsked = false;
};
