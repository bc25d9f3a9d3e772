#include "Q3ListBox.h"

#include "Q3ListBoxItem.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

Q3ListBox::Q3ListBox(QWidget *parent, const char *name, Qt::WindowFlags f) : Q3ScrollView(parent, name, f)
{
    qRegisterMetaType<Q3ListBoxItem *>();
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

Q3ListBox::~Q3ListBox()
{
    clearing = true;
    for (Q3ListBoxItem *i : items) {
        i->box = nullptr;
        delete i;
    }
}

// One layout for the whole list, so that filling a long list stays linear.
void Q3ListBox::insertStringList(const QStringList &list, int index)
{
    for (const QString &text : list)
        placeItem(new Q3ListBoxText(text), index < 0 ? -1 : index++);
    triggerUpdate(true);
}

void Q3ListBox::insertItem(const Q3ListBoxItem *item, int index)
{
    auto *placed = const_cast<Q3ListBoxItem *>(item);
    const bool appended = index < 0 || size_t(index) >= items.size();
    if (!placeItem(placed, index))
        return;
    // An item added at the end extends a current layout, so filling a list one item at a time
    // stays linear.
    if (appended && !layoutDirty && tops.size() == items.size()) {
        tops.push_back(tops.back() + placed->height(this));
        resizeContents(qMax(contentsWidth(), placed->width(this)), tops.back());
        viewport()->update();
        return;
    }
    triggerUpdate(true);
}

bool Q3ListBox::placeItem(Q3ListBoxItem *item, int index)
{
    if (!item || item->box)
        return false;
    item->box = this;
    if (index < 0 || size_t(index) >= items.size()) {
        items.push_back(item);
    } else {
        items.insert(items.begin() + index, item);
        if (current >= index)
            ++current;
    }
    return true;
}

void Q3ListBox::insertItem(const Q3ListBoxItem *item, const Q3ListBoxItem *after)
{
    const int at = after ? index(after) : -1;
    insertItem(item, at < 0 ? (after ? -1 : 0) : at + 1);
}

void Q3ListBox::insertItem(const QString &text, int index) { insertItem(new Q3ListBoxText(text), index); }

void Q3ListBox::removeItem(int index) { delete item(index); }

void Q3ListBox::takeItem(const Q3ListBoxItem *item)
{
    const int i = index(item);
    if (i < 0)
        return;
    itemDestroyed(const_cast<Q3ListBoxItem *>(item));
    const_cast<Q3ListBoxItem *>(item)->box = nullptr;
}

void Q3ListBox::itemDestroyed(Q3ListBoxItem *item)
{
    if (clearing)
        return;
    const int i = index(item);
    if (i < 0)
        return;
    items.erase(items.begin() + i);
    if (hovered == item)
        hovered = nullptr;
    if (current == i)
        current = items.empty() ? -1 : qMin(i, int(items.size()) - 1);
    else if (current > i)
        --current;
    triggerUpdate(true);
}

QString Q3ListBox::text(int index) const
{
    const Q3ListBoxItem *i = item(index);
    return i ? i->text() : QString();
}

Q3ListBoxItem *Q3ListBox::item(int index) const
{
    return index >= 0 && size_t(index) < items.size() ? items[size_t(index)] : nullptr;
}

int Q3ListBox::index(const Q3ListBoxItem *item) const
{
    auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : int(it - items.begin());
}

void Q3ListBox::changeItem(const QString &text, int index)
{
    if (Q3ListBoxItem *i = item(index)) {
        i->setText(text);
        triggerUpdate(true);
    }
}

void Q3ListBox::setCurrentItem(int index)
{
    if (index == current || !item(index))
        return;
    current = index;
    if (selMode == Single)
        for (size_t i = 0; i < items.size(); ++i)
            items[i]->selected = int(i) == index && items[i]->isSelectable();
    viewport()->update();
    ensureCurrentVisible();
    Q3ListBoxItem *now = items[size_t(index)];
    emit highlighted(index);
    emit highlighted(now->text());
    emit highlighted(now);
    emit currentChanged(now);
    if (selMode == Single) {
        emit selectionChanged();
        emit selectionChanged(now);
    }
}

void Q3ListBox::setCurrentItem(Q3ListBoxItem *item) { setCurrentItem(index(item)); }

void Q3ListBox::centerCurrentItem()
{
    if (current < 0)
        return;
    ensureLayout();
    center(0, tops[size_t(current)] + itemHeight(current) / 2);
}

int Q3ListBox::topItem() const
{
    ensureLayout();
    if (items.empty())
        return 0;
    auto it = std::upper_bound(tops.begin(), tops.end() - 1, contentsY());
    return qMax(0, int(it - tops.begin()) - 1);
}

void Q3ListBox::setTopItem(int index)
{
    ensureLayout();
    if (!item(index))
        return;
    setContentsPos(contentsX(), tops[size_t(index)]);
}

void Q3ListBox::setBottomItem(int index)
{
    ensureLayout();
    if (!item(index))
        return;
    setContentsPos(contentsX(), tops[size_t(index) + 1] - visibleHeight());
}

int Q3ListBox::numItemsVisible() const
{
    ensureLayout();
    int n = 0;
    const int top = contentsY();
    const int bottom = top + visibleHeight();
    for (size_t i = 0; i < items.size(); ++i)
        if (tops[i + 1] > top && tops[i] < bottom)
            ++n;
    return n;
}

int Q3ListBox::maxItemWidth() const
{
    int w = 0;
    for (const Q3ListBoxItem *i : items)
        w = qMax(w, i->width(this));
    return w;
}

int Q3ListBox::itemHeight(int index) const
{
    const Q3ListBoxItem *i = item(index);
    return i ? i->height(this) : fontMetrics().lineSpacing() + 2;
}

QRect Q3ListBox::itemRect(Q3ListBoxItem *item) const
{
    const int i = index(item);
    if (i < 0)
        return QRect(0, 0, -1, -1);
    ensureLayout();
    return QRect(-contentsX(), tops[size_t(i)] - contentsY(), qMax(contentsWidth(), visibleWidth()),
                 tops[size_t(i) + 1] - tops[size_t(i)]);
}

Q3ListBoxItem *Q3ListBox::itemAt(const QPoint &p) const
{
    ensureLayout();
    const int y = p.y() + contentsY();
    if (items.empty() || y < 0 || y >= tops.back())
        return nullptr;
    auto it = std::upper_bound(tops.begin(), tops.end(), y);
    return items[size_t(it - tops.begin()) - 1];
}

bool Q3ListBox::itemVisible(int index)
{
    ensureLayout();
    if (!item(index))
        return false;
    return tops[size_t(index) + 1] > contentsY() && tops[size_t(index)] < contentsY() + visibleHeight();
}

void Q3ListBox::ensureCurrentVisible()
{
    if (current < 0)
        return;
    ensureLayout();
    const int top = tops[size_t(current)];
    const int h = tops[size_t(current) + 1] - top;
    ensureVisible(contentsX(), top + h / 2, 0, h / 2);
}

void Q3ListBox::setSelected(int index, bool select)
{
    Q3ListBoxItem *i = item(index);
    if (!i || (select && !i->isSelectable()) || i->selected == select || selMode == NoSelection)
        return;
    if (selMode == Single && select) {
        setCurrentItem(index);
        if (i->selected)
            return;
        for (Q3ListBoxItem *other : items)
            other->selected = false;
    }
    i->selected = select;
    viewport()->update();
    emit selectionChanged();
}

bool Q3ListBox::isSelected(int index) const
{
    const Q3ListBoxItem *i = item(index);
    return i && i->selected;
}

Q3ListBoxItem *Q3ListBox::selectedItem() const
{
    for (Q3ListBoxItem *i : items)
        if (i->selected)
            return i;
    return nullptr;
}

void Q3ListBox::clear()
{
    clearing = true;
    for (Q3ListBoxItem *i : items) {
        i->box = nullptr;
        delete i;
    }
    items.clear();
    clearing = false;
    current = -1;
    hovered = nullptr;
    triggerUpdate(true);
}

void Q3ListBox::clearSelection()
{
    for (Q3ListBoxItem *i : items)
        i->selected = false;
    viewport()->update();
    emit selectionChanged();
}

void Q3ListBox::triggerUpdate(bool doLayout)
{
    if (doLayout)
        layoutDirty = true;
    ensureLayout();
    viewport()->update();
}

void Q3ListBox::ensureLayout() const
{
    if (!layoutDirty)
        return;
    layoutDirty = false;
    tops.assign(1, 0);
    int w = 0;
    for (const Q3ListBoxItem *i : items) {
        tops.push_back(tops.back() + i->height(this));
        w = qMax(w, i->width(this));
    }
    const_cast<Q3ListBox *>(this)->resizeContents(qMax(w, visibleWidth()), tops.back());
}

QSize Q3ListBox::sizeHint() const
{
    ensureLayout();
    const int fw = 2 * frameWidth();
    const int rows = qMin(int(items.size()), 10);
    int h = 0;
    for (int i = 0; i < rows; ++i)
        h += itemHeight(i);
    return QSize(qMax(maxItemWidth(), 40) + fw, qMax(h, itemHeight()) + fw);
}

QSize Q3ListBox::minimumSizeHint() const { return Q3ScrollView::minimumSizeHint(); }

void Q3ListBox::drawContents(QPainter *p, int cx, int cy, int cw, int ch)
{
    ensureLayout();
    const QPalette pal = palette();
    const int width = qMax(contentsWidth(), visibleWidth());
    p->fillRect(cx, cy, cw, ch, pal.brush(QPalette::Base));
    if (items.empty())
        return;
    auto it = std::upper_bound(tops.begin(), tops.end() - 1, cy);
    for (size_t i = size_t(qMax<ptrdiff_t>(0, it - tops.begin() - 1)); i < items.size() && tops[i] < cy + ch; ++i) {
        Q3ListBoxItem *item = items[i];
        const int h = tops[i + 1] - tops[i];
        p->save();
        p->translate(0, tops[i]);
        p->setClipRect(0, 0, width, h, Qt::IntersectClip);
        if (item->selected) {
            p->fillRect(0, 0, width, h, pal.brush(QPalette::Highlight));
            p->setPen(pal.color(QPalette::HighlightedText));
        } else {
            p->setPen(pal.color(QPalette::Text));
        }
        item->paint(p);
        if (int(i) == current && hasFocus() && selMode != Single) {
            p->setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
            p->drawRect(0, 0, width - 1, h - 1);
        }
        p->restore();
    }
}

void Q3ListBox::viewportResizeEvent(QResizeEvent *e)
{
    Q3ScrollView::viewportResizeEvent(e);
    layoutDirty = true;
    ensureLayout();
}

int Q3ListBox::stepSelectable(int from, int step) const
{
    for (int i = from; i >= 0 && size_t(i) < items.size(); i += step)
        if (items[size_t(i)]->isSelectable())
            return i;
    return -1;
}

void Q3ListBox::emitSelected(int index)
{
    Q3ListBoxItem *i = item(index);
    if (!i)
        return;
    emit selected(index);
    emit selected(i->text());
    emit selected(i);
}

void Q3ListBox::contentsMousePressEvent(QMouseEvent *e)
{
    Q3ListBoxItem *i = itemAt(contentsToViewport(e->pos()));
    pressedIndex = index(i);
    emit pressed(i);
    if (!i || !i->isSelectable())
        return;
    if (selMode == Multi || (selMode == Extended && (e->modifiers() & Qt::ControlModifier))) {
        setCurrentItem(pressedIndex);
        setSelected(pressedIndex, !i->selected);
    } else {
        if (selMode == Extended)
            clearSelection();
        setCurrentItem(pressedIndex);
        setSelected(pressedIndex, true);
    }
}

void Q3ListBox::contentsMouseReleaseEvent(QMouseEvent *e)
{
    Q3ListBoxItem *i = itemAt(contentsToViewport(e->pos()));
    const int was = pressedIndex;
    pressedIndex = -1;
    if (index(i) != was)
        return;
    emit clicked(i);
    emit clicked(i, e->globalPos());
}

void Q3ListBox::contentsMouseDoubleClickEvent(QMouseEvent *e)
{
    Q3ListBoxItem *i = itemAt(contentsToViewport(e->pos()));
    emit doubleClicked(i);
    if (i && i->isSelectable()) {
        setCurrentItem(i);
        emitSelected(index(i));
    }
}

void Q3ListBox::contentsMouseMoveEvent(QMouseEvent *e)
{
    Q3ListBoxItem *i = itemAt(contentsToViewport(e->pos()));
    if ((e->buttons() & Qt::LeftButton) && i && i->isSelectable() && selMode == Single)
        setCurrentItem(i);
    if (i == hovered)
        return;
    hovered = i;
    if (i)
        emit onItem(i);
    else
        emit onViewport();
}

void Q3ListBox::keyPressEvent(QKeyEvent *e)
{
    int target = -1;
    const int n = qMax(1, numItemsVisible() - 1);
    switch (e->key()) {
    case Qt::Key_Up:
        target = stepSelectable(current - 1, -1);
        break;
    case Qt::Key_Down:
        target = stepSelectable(current + 1, 1);
        break;
    case Qt::Key_Home:
        target = stepSelectable(0, 1);
        break;
    case Qt::Key_End:
        target = stepSelectable(int(items.size()) - 1, -1);
        break;
    case Qt::Key_PageUp:
        target = stepSelectable(qMax(0, current - n), 1);
        break;
    case Qt::Key_PageDown:
        target = stepSelectable(qMin(int(items.size()) - 1, current + n), -1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (Q3ListBoxItem *i = item(current)) {
            emit returnPressed(i);
            emitSelected(current);
        }
        e->accept();
        return;
    default:
        e->ignore();
        return;
    }
    if (target >= 0)
        setCurrentItem(target);
    e->accept();
}
