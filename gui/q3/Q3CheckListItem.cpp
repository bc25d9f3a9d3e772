/*
 * Draws a check box or radio button in front of the text of column 0 and changes its state on
 * activation. The box takes up its side plus 4 pixels, an amount that width, paintCell and
 * paintFocus must agree on, while the base class handles the rest of the row. Activation runs from
 * activate through setOn to setState, which stores the state, repaints the row and calls
 * stateChange. Types without a box are measured and painted like plain items and ignore
 * activation.
 */
#include "Q3CheckListItem.h"

#include "Q3ListView.h"

#include <QPainter>
#include <QStyle>

Q3CheckListItem::Q3CheckListItem(Q3ListView *parent, const QString &text, Type type)
    : Q3ListViewItem(parent, text), kind(type)
{
}

Q3CheckListItem::Q3CheckListItem(Q3ListViewItem *parent, const QString &text, Type type)
    : Q3ListViewItem(parent, text), kind(type)
{
}

Q3CheckListItem::Q3CheckListItem(Q3ListView *parent, Q3ListViewItem *after, const QString &text, Type type)
    : Q3ListViewItem(parent, after, text), kind(type)
{
}

Q3CheckListItem::Q3CheckListItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &text, Type type)
    : Q3ListViewItem(parent, after, text), kind(type)
{
}

int Q3CheckListItem::checkListButtonSize(const QWidget *widget)
{
    return widget ? widget->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget) : 13;
}

int Q3CheckListItem::boxSize() const { return checkListButtonSize(listView()); }

void Q3CheckListItem::setup()
{
    // Runs first so that the box can only raise the height: a 13 pixel box with an item margin of
    // 1 needs at least 15.
    Q3ListViewItem::setup();
    if (hasBox() && listView())
        setHeight(qMax(height(), boxSize() + 2 * listView()->itemMargin()));
}

int Q3CheckListItem::width(const QFontMetrics &fm, const Q3ListView *view, int column) const
{
    int w = Q3ListViewItem::width(fm, view, column);
    if (column == 0 && hasBox())
        w += boxSize() + 4;
    return w;
}

void Q3CheckListItem::paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment)
{
    if (column != 0 || !hasBox()) {
        Q3ListViewItem::paintCell(p, cg, column, width, alignment);
        return;
    }
    Q3ListView *lv = listView();
    const int h = height();
    const int side = boxSize();
    const int margin = lv ? lv->itemMargin() : 1;
    const int shift = side + 4;
    p->fillRect(0, 0, shift + margin, h, cg.base());
    // The box, drawn here because the Qt 5 styles draw no check-list indicators.
    const QRect box(margin, (h - side) / 2, side, side);
    const bool usable = isEnabled() && (!lv || lv->isEnabled());
    const QColor ink = usable ? cg.text() : lv->palette().color(QPalette::Disabled, QPalette::Text);
    p->save();
    p->setRenderHint(QPainter::Antialiasing, kind == RadioButton);
    p->setPen(QPen(cg.dark(), 1));
    p->setBrush(cg.base());
    if (kind == RadioButton) {
        // A one pixel pen paints one pixel past the rectangle's width and height, so one is taken
        // off both to stay within the box.
        p->drawEllipse(box.adjusted(0, 0, -1, -1));
        if (checkState == On) {
            p->setPen(Qt::NoPen);
            p->setBrush(ink);
            p->drawEllipse(box.adjusted(3, 3, -4, -4));
        }
    } else {
        p->drawRect(box.adjusted(0, 0, -1, -1));
        if (checkState == On) {
            p->setPen(QPen(ink, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            // For a 13 pixel box at 0,0 the tick runs through (3,6), (5,9) and (9,3).
            const QPoint a(box.left() + 3, box.top() + side / 2);
            const QPoint b(box.left() + side / 2 - 1, box.bottom() - 3);
            const QPoint c(box.right() - 3, box.top() + 3);
            p->drawPolyline(QVector<QPoint>{a, b, c});
        } else if (checkState == NoChange) {
            p->fillRect(box.adjusted(3, 3, -3, -3), ink);
        }
    }
    p->restore();
    p->save();
    // The base class paints from x 0, so the painter moves right and the width shrinks by the same
    // amount: a shift of 17 leaves 83 of a 100 pixel column.
    p->translate(shift, 0);
    Q3ListViewItem::paintCell(p, cg, column, width - shift, alignment);
    p->restore();
}

void Q3CheckListItem::paintFocus(QPainter *p, const QColorGroup &cg, const QRect &r)
{
    if (!hasBox()) {
        Q3ListViewItem::paintFocus(p, cg, r);
        return;
    }
    const int shift = boxSize() + 4;
    Q3ListViewItem::paintFocus(p, cg, r.adjusted(shift, 0, 0, 0));
}

void Q3CheckListItem::setOn(bool on)
{
    setState(on ? On : Off);
}

void Q3CheckListItem::setState(ToggleState state)
{
    if (state == NoChange && !tristate)
        state = Off;
    // An unchanged state brings no repaint and no stateChange, so a click on a radio button that
    // is already on has no effect.
    if (state == checkState)
        return;
    if (kind == RadioButton && state == On && parent()) {
        // Radio buttons under one parent exclude each other.
        for (Q3ListViewItem *s = parent()->firstChild(); s; s = s->nextSibling())
            if (s != this && s->rtti() == 1) {
                // The cast relies on rtti() 1 meaning this class or a subclass. The sibling is
                // told it went off before this item's own state changes, so isOn() here is still
                // false during that call.
                auto *radio = static_cast<Q3CheckListItem *>(s);
                if (radio->kind == RadioButton && radio->checkState == On) {
                    radio->checkState = Off;
                    radio->repaint();
                    radio->stateChange(false);
                }
            }
    }
    checkState = state;
    repaint();
    stateChange(state == On);
}

void Q3CheckListItem::activate()
{
    if (!hasBox() || !isEnabled())
        return;
    QPoint pos;
    if (activatedPos(pos)) {
        // A click toggles only when it lands on the box.
        const int margin = listView() ? listView()->itemMargin() : 1;
        // With a margin of 1 and a 13 pixel box, x from 1 to 17 counts, which takes in the gap
        // before the text.
        if (pos.x() < margin || pos.x() > margin + boxSize() + 3)
            return;
    }
    // Activation can switch a radio button on but not off. A check box in NoChange is not on, so
    // it goes to On.
    if (kind == RadioButton)
        setOn(true);
    else
        setOn(!isOn());
}

void Q3CheckListItem::stateChange(bool) {}
