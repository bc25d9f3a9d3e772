/*
 * Makes a button of a statistic's number; pressing it selects the trace row behind that number,
 * scrolls to it and closes the open popup.
 */
#include "TraceFocusButton.h"

#include <base/core/StringHelpers.h>
#include <gui/paint/FillStyle.h>
#include <gui/q3/Q3ListView.h>
#include <gui/q3/Q3ListViewItem.h>

#include <QApplication>

TraceFocusButton::TraceFocusButton(QWidget *parent, uint32_t number, Q3ListViewItem *shown)
    : CorvelToolButton(FillStyle(33), FillStyle(14), formatThousands(number), parent), row(shown)
{
    setObjectName(QStringLiteral("tool-no-background"));
    setAutoRaise(true);
    setToolTip(QString());
    connect(this, &QToolButton::clicked, this, &TraceFocusButton::focusItem);
}

void TraceFocusButton::focusItem()
{
    // A record whose durations are all 0 has no maximum row, since only a duration above 0 sets
    // it.
    if (!row)
        return;
    Q3ListView *list = row->listView();
    list->setCurrentItem(row);
    list->ensureItemVisible(row);
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    list->setFocus();
}
