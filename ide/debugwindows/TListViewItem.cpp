/*
 * Supplies the cells, icon, order and duration note of a trace row. The address and symbol texts
 * are looked up when one of those cells is first asked for, through a callback that yields the
 * session's debugger, and are then kept in the row. That lookup can also change the row's address,
 * so code reading it may see a different value after the row has been drawn.
 */
#include "TListViewItem.h"

#include <base/core/SizeTexts.h>
#include <base/core/StringHelpers.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>

#include <QMap>
#include <QPainter>
#include <QPixmap>

namespace {

// A dot per kind of entry; kinds without one of their own share the grey dot.
const QPixmap *kindIcon(int kind)
{
    // One pixmap per key is kept for the whole run, and callers get pointers into this map, so
    // entries must not be removed.
    static QMap<int, QPixmap> icons;
    static const QMap<int, QColor> colours{{2, Qt::red},          {8, QColor(230, 140, 0)}, {16, QColor(180, 110, 0)},
                                           {32, Qt::blue},        {64, QColor(0, 0, 140)}, {128, Qt::darkCyan},
                                           {512, Qt::darkGreen},  {2048, Qt::magenta},     {4096, QColor(140, 0, 140)},
                                           {8192, Qt::darkYellow}};
    // Unlisted kinds share key 0: kind 5 gives the grey dot, kind 2 the red one.
    const int key = colours.contains(kind) ? kind : 0;
    if (!icons.contains(key)) {
        QPixmap dot(10, 10);
        dot.fill(Qt::transparent);
        QPainter painter(&dot);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colours.value(key, Qt::gray));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(1, 1, 8, 8);
        icons.insert(key, dot);
    }
    return &icons[key];
}

} // namespace

TListViewItem::TListViewItem(Q3ListView *list, TListViewItem *after, const QString &timestamp, uint64_t entryAddress,
                             int entryKind, uint32_t number, std::function<SymbolicDebuggerInterface *()> sessionDebugger)
    : CorvelListViewItem(list, after, timestamp), address(entryAddress), kind(entryKind), entryNumber(number),
      previousRow(after), debugger(std::move(sessionDebugger))
{
}

QString TListViewItem::text(int column) const
{
    if (column == 2 || column == 3) {
        // The lookup is marked as done only once a debugger is there, so earlier draws try again
        // later. An empty answer is kept too.
        if (!symbolsAsked && address != kNoAddress)
            if (SymbolicDebuggerInterface *symbols = debugger ? debugger() : nullptr) {
                symbolsAsked = true;
                if (kind == 2048 || kind == 4096) {
                    symbolText = symbols->dataSymbolAt(address);
                    // The address cell stays empty for these kinds, as addressText is never
                    // filled.
                    address = kNoAddress;
                } else {
                    symbolText = symbols->codeSymbolAt(address);
                    addressText = symbols->codeAddressText(address);
                }
            }
        return column == 2 ? addressText : symbolText;
    }
    if (column == 4)
        return formatGroupedNumber(entryNumber) + QLatin1Char(' ');
    return CorvelListViewItem::text(column);
}

const QPixmap *TListViewItem::pixmap(int column) const
{
    return column == 0 ? kindIcon(kind) : nullptr;
}

int TListViewItem::compare(Q3ListViewItem *other, int, bool) const
{
    // The cast is unchecked, so the list may hold only rows of this class. The numbers are
    // compared and not subtracted, because unsigned differences wrap: 0 - 3000000000 would come
    // out as 1294967296.
    const uint32_t theirs = static_cast<TListViewItem *>(other)->entryNumber;
    return entryNumber < theirs ? -1 : entryNumber > theirs ? 1 : 0;
}

QString TListViewItem::adornmentText(int column, int part) const
{
    // A duration of 0 shows no note.
    if (column == 1 && part == 0 && duration != 0)
        return QStringLiteral("%1 ticks").arg(formatThousands(duration));
    return QString();
}
