#include "EListViewItem.h"

EListViewItem::EListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, uint64_t address, int count,
                             AddressFormatter format)
    : CorvelListViewItem(parent, after), executionCount(count), codeAddress(address), formatter(std::move(format))
{
}

int EListViewItem::compare(Q3ListViewItem *other, int, bool) const
{
    // Larger addresses first, so that a descending sort lists a function's lines in address order.
    const uint64_t theirs = static_cast<EListViewItem *>(other)->codeAddress;
    return codeAddress > theirs ? -1 : codeAddress < theirs ? 1 : 0;
}

QString EListViewItem::text(int column) const
{
    if (column != 2)
        return CorvelListViewItem::text(column);
    if (addressText.isEmpty() && formatter)
        addressText = formatter(codeAddress);
    if (addressText.isEmpty())
        addressText = QStringLiteral("0x") +
                      QString::number(qulonglong(codeAddress & ~uint64_t(1)), 16).toUpper().rightJustified(8, QLatin1Char('0'));
    return addressText;
}
