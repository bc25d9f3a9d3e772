/*
 * Works out a thread row's state, draws its icon and orders the rows. state() asks the debugger's
 * thread when the row has one, else it searches the text in the script's state column; pixmap()
 * picks the icon from the result. Both the state texts and the numeric columns are read from the
 * shared settings at each call, so a change also affects rows already listed.
 */
#include "ThreadsWindowListViewItem.h"

#include <QPainter>
#include <QPixmap>

ThreadsDisplaySettings &ThreadsDisplaySettings::shared()
{
    static ThreadsDisplaySettings settings;
    return settings;
}

ThreadsWindowListViewItem::ThreadsWindowListViewItem(Q3ListView *parent, Q3ListViewItem *after, int sequence)
    : CorvelListViewItem(parent, after), sequence(sequence)
{
}

ThreadsWindowListViewItem::ThreadsWindowListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, int sequence)
    : CorvelListViewItem(parent, after), sequence(sequence)
{
}

ThreadsWindowListViewItem::State ThreadsWindowListViewItem::state() const
{
    if (debuggerThread) {
        switch (debuggerThread->state()) {
        case 1:
            return Waiting;
        case 2:
            return Executing;
        case 3:
            return Runnable;
        default:
            return Other;
        }
    }
    const ThreadsDisplaySettings &settings = ThreadsDisplaySettings::shared();
    const QString stateText = text(settings.stateColumn);
    // The first match wins, in this order. An empty marker is contained in any text, so an empty
    // runnableText would make every script row Runnable.
    if (stateText.contains(settings.runnableText))
        return Runnable;
    if (stateText.contains(settings.executingText))
        return Executing;
    if (stateText.contains(settings.waitingText))
        return Waiting;
    return Other;
}

const QPixmap *ThreadsWindowListViewItem::pixmap(int column) const
{
    // The debugger's threads in a state it does not name go without an icon.
    if (column != 0 || (debuggerThread && state() == Other))
        return nullptr;
    // Each icon is drawn on first use and then shared by all rows. State is the index, so the
    // colours must keep the order of the enum.
    static QPixmap icons[4];
    static const QColor colours[4] = {QColor(230, 200, 0), QColor(0, 170, 0), QColor(210, 0, 0), QColor(150, 150, 150)};
    const State which = state();
    QPixmap &icon = icons[which];
    if (icon.isNull()) {
        icon = QPixmap(16, 16);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(colours[which].darker(130));
        painter.setBrush(colours[which]);
        painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    }
    return &icon;
}

int ThreadsWindowListViewItem::compare(Q3ListViewItem *other, int column, bool ascending) const
{
    const auto *row = dynamic_cast<const ThreadsWindowListViewItem *>(other);
    if (!row && column == 0)
        return -1;
    if (row && column == 0)
        return sequence < row->sequence ? -1 : sequence > row->sequence ? 1 : 0;
    // The mask has one bit per column, hence the bound of 32. With bit 2 set, "9" sorts before
    // "10" in column 2; a text that is no number counts as 0.
    if (row && column < 32 && (ThreadsDisplaySettings::shared().numericColumns & (1u << column))) {
        const qulonglong mine = text(column).toULongLong(), theirs = other->text(column).toULongLong();
        return mine < theirs ? -1 : mine > theirs ? 1 : 0;
    }
    return CorvelListViewItem::compare(other, column, ascending);
}
