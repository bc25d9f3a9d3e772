/*
 * Keeps a set of owned button widgets on a title row. They become children of the viewport when
 * added, but get their position and become visible only when the row's last column is painted.
 */
#include "TitleItemWithButtons.h"

#include "CorvelListView.h"

#include <gui/q3/Q3Header.h>

#include <QWidget>

namespace {
// The row a new title follows: the toolkit's list view's last top-level row.
Q3ListViewItem *titlePlace(Q3ListView *view)
{
    auto *list = qobject_cast<CorvelListView *>(view);
    return list ? list->lastTopLevelItem() : nullptr;
}
} // namespace

TitleItemWithButtons::TitleItemWithButtons(Q3ListView *view) : CorvelListViewItem(view, titlePlace(view))
{
    setRowKind(TopLevelTitle);
    setOpen(true);
}

TitleItemWithButtons::~TitleItemWithButtons() { qDeleteAll(buttonList); }

void TitleItemWithButtons::addButton(QWidget *button)
{
    // Qt hides a widget when its parent changes, so the button stays invisible until paintCell()
    // shows it.
    button->setParent(listView()->viewport());
    buttonList.append(button);
}

void TitleItemWithButtons::paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment)
{
    CorvelListViewItem::paintCell(p, cg, column, width, alignment);
    Q3ListView *lv = listView();
    if (column != lv->columns() - 1)
        return;
    QRect r = lv->itemRect(this);
    // An empty rectangle means that the row is out of view, so it is scrolled in and measured
    // again.
    if (r.right() < r.left() || r.bottom() < r.top()) {
        lv->ensureItemVisible(this);
        r = lv->itemRect(this);
    }
    int tallest = 0;
    for (QWidget *b : buttonList)
        tallest = qMax(tallest, b->height());
    int x = width - 3;
    for (int c = 0; c < column; ++c)
        x += lv->columnWidth(c);
    // Buttons run leftwards from the row's right end: starting at x = 297, a 50-pixel button lands
    // at 244 and a following 30-pixel one at 211.
    QPoint at = lv->viewportToContents(QPoint(x, r.bottom() - tallest - 2));
    for (QWidget *b : buttonList) {
        at.rx() -= b->width() + 3;
        lv->moveChild(b, at.x(), at.y());
    }
    for (QWidget *b : buttonList)
        b->show();
}
