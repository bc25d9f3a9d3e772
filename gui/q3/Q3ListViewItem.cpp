/*
 * Keeps rows in a tree of singly linked chains, where an item points to its parent, its first
 * child and its next sibling. Changes to shape, height, open state or visibility are reported
 * through the view's structureChanged(). Methods that answer with positions call ensureLayout()
 * first and accept an item's row and ypos only when its generation equals the view's. Sorting is
 * deferred: a change clears childrenSorted, and firstChild() restores the order before handing out
 * the chain. Heights are deferred as well, with height() running setup() once after each
 * invalidateHeight().
 */
#include "Q3ListViewItem.h"
#include "Q3StyleOptionQ3ListView.h"

#include "Q3Header.h"
#include "Q3ListView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>

Q3ListViewItem::Q3ListViewItem(Q3ListView *parent) { parent->insertItem(this); }
// insertItem() links at the front, so children made as A, B, C stand as C, B, A until a sort.
Q3ListViewItem::Q3ListViewItem(Q3ListViewItem *parent) { parent->insertItem(this); }
Q3ListViewItem::Q3ListViewItem(Q3ListView *parent, Q3ListViewItem *after) { insertAfter(parent->root, after); }
Q3ListViewItem::Q3ListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after) { insertAfter(parent, after); }

Q3ListViewItem::Q3ListViewItem(Q3ListView *parent, const QString &t0, const QString &t1, const QString &t2,
                               const QString &t3, const QString &t4, const QString &t5, const QString &t6,
                               const QString &t7)
{
    const QString t[] = {t0, t1, t2, t3, t4, t5, t6, t7};
    // The texts go in before the item is linked, so they are there when the view hears of the new
    // row.
    setTexts(t, 8);
    parent->insertItem(this);
}

Q3ListViewItem::Q3ListViewItem(Q3ListViewItem *parent, const QString &t0, const QString &t1, const QString &t2,
                               const QString &t3, const QString &t4, const QString &t5, const QString &t6,
                               const QString &t7)
{
    const QString t[] = {t0, t1, t2, t3, t4, t5, t6, t7};
    setTexts(t, 8);
    parent->insertItem(this);
}

Q3ListViewItem::Q3ListViewItem(Q3ListView *parent, Q3ListViewItem *after, const QString &t0, const QString &t1,
                               const QString &t2, const QString &t3, const QString &t4, const QString &t5,
                               const QString &t6, const QString &t7)
{
    const QString t[] = {t0, t1, t2, t3, t4, t5, t6, t7};
    setTexts(t, 8);
    insertAfter(parent->root, after);
}

Q3ListViewItem::Q3ListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &t0,
                               const QString &t1, const QString &t2, const QString &t3, const QString &t4,
                               const QString &t5, const QString &t6, const QString &t7)
{
    const QString t[] = {t0, t1, t2, t3, t4, t5, t6, t7};
    setTexts(t, 8);
    insertAfter(parent, after);
}

void Q3ListViewItem::setTexts(const QString *t, int count)
{
    // Only trailing null strings are dropped: "a", null, "c" and five nulls give three texts, the
    // middle one null. An empty but non-null string counts as used.
    int used = count;
    while (used > 0 && t[used - 1].isNull())
        --used;
    texts.reserve(used);
    for (int i = 0; i < used; ++i)
        texts.append(t[i]);
}

void Q3ListViewItem::insertAfter(Q3ListViewItem *parent, Q3ListViewItem *after)
{
    // An `after` that is null or sits under another parent can't give a place, so the item goes to
    // the front instead.
    if (!after || after->parentItem != parent) {
        parent->insertItem(this);
        return;
    }
    parentItem = parent;
    // Setting the pointer on this item alone is enough for one under construction, which has no
    // children yet.
    view = parent->view;
    sibling = after->sibling;
    after->sibling = this;
    ++parent->children;
    // With a sort column set, the next enforceSortOrder() may move the item away from the place
    // chosen here.
    parent->childrenSorted = false;
    if (view)
        view->structureChanged();
}

Q3ListViewItem::~Q3ListViewItem()
{
    // Tells takeItem() that this item has already reported itself to the view, so it isn't
    // reported twice.
    deleting = true;
    if (view)
        view->itemDestroyed(this);
    // Each child is unlinked and loses its parent before it is deleted, so its destructor doesn't
    // call back into takeItem() on this half-destroyed item.
    while (Q3ListViewItem *child = childItem) {
        childItem = child->sibling;
        child->parentItem = nullptr;
        delete child;
    }
    children = 0;
    if (parentItem && !parentItem->deleting)
        parentItem->takeItem(this);
}

template <typename Visit> void Q3ListViewItem::forSubtree(Q3ListViewItem *top, Visit visit)
{
    // Walks without recursion and reads the raw links, so nothing gets sorted on the way. For T
    // with children A (holding A1) and B the order is T, A, A1, B. The climb stops at top, so
    // top's own siblings are not visited. The links are read after the visit, so visit must not
    // unlink or delete the item.
    for (Q3ListViewItem *i = top; i;) {
        visit(i);
        if (i->childItem) {
            i = i->childItem;
            continue;
        }
        while (i && i != top && !i->sibling)
            i = i->parentItem;
        i = (i && i != top) ? i->sibling : nullptr;
    }
}

void Q3ListViewItem::insertItem(Q3ListViewItem *item)
{
    // An item that still has a parent is ignored; it has to be taken out of there first.
    if (!item || item->parentItem)
        return;
    item->parentItem = this;
    item->sibling = childItem;
    childItem = item;
    ++children;
    childrenSorted = false;
    if (item->view != view) {
        // A subtree moved in from another view, or from none, belongs to this view from now on.
        Q3ListView *lv = view;
        forSubtree(item, [lv](Q3ListViewItem *i) { i->view = lv; });
    }
    if (view)
        view->structureChanged();
}

void Q3ListViewItem::takeItem(Q3ListViewItem *item)
{
    if (!item || item->parentItem != this)
        return;
    // Holding the address of the link instead of the previous item lets the first child be removed
    // like the others.
    Q3ListViewItem **link = &childItem;
    while (*link && *link != item)
        link = &(*link)->sibling;
    if (!*link)
        return;
    *link = item->sibling;
    item->sibling = nullptr;
    // A cleared parent is what lets insertItem() accept the item again.
    item->parentItem = nullptr;
    --children;
    if (view) {
        Q3ListView *lv = view;
        // The taken subtree keeps its view pointer only while it is in it.
        forSubtree(item, [lv](Q3ListViewItem *i) {
            // The view is told of each item while the item still points to it.
            if (!i->deleting)
                lv->itemDestroyed(i);
            i->view = nullptr;
        });
        lv->structureChanged();
    }
}

int Q3ListViewItem::height() const
{
    if (!configured) {
        auto *self = const_cast<Q3ListViewItem *>(this);
        // Set before setup() because widthChanged(), called from there, does nothing on an
        // unconfigured item, and so that a setup() asking for height() doesn't recurse.
        self->configured = true;
        self->setup();
    }
    return visible ? ownHeight : 0;
}

void Q3ListViewItem::invalidateHeight()
{
    configured = false;
    if (view)
        view->structureChanged();
}

int Q3ListViewItem::totalHeight() const
{
    if (view) {
        view->ensureLayout();
        // A laid-out item has its extent at hand. One without a row, such as a child of a closed
        // item, is summed up below from its own height and its open descendants.
        if (generation == view->generation && row >= 0)
            return subtreeEnd - ypos;
    }
    int h = height();
    if (open)
        for (Q3ListViewItem *c = childItem; c; c = c->sibling)
            h += c->totalHeight();
    return h;
}

int Q3ListViewItem::width(const QFontMetrics &fm, const Q3ListView *lv, int column) const
{
    const int margin = lv ? lv->itemMargin() : 1;
    // Text of 50 pixels with margin 1 takes 52; a 16-pixel pixmap adds itself and one more margin,
    // giving 69.
    int w = fm.horizontalAdvance(text(column)) + margin * 2;
    if (const QPixmap *pm = pixmap(column))
        w += pm->width() + margin;
    return qMax(w, QApplication::globalStrut().width());
}

void Q3ListViewItem::widthChanged(int column) const
{
    // An unconfigured item is skipped, since setup() calls this again for all columns. Only
    // columns in Maximum mode react, and they only grow: a shorter text leaves the width as it is.
    if (view && view->anyMaximumColumn && configured) {
        const QFontMetrics fm = view->fontMetrics();
        for (int c = 0; c < view->columns(); ++c) {
            if ((column >= 0 && c != column) || view->columnWidthMode(c) != Q3ListView::Maximum)
                continue;
            int w = width(fm, view, c);
            // Column 0 also holds the tree indent: two levels at a step of 20 add 40 pixels.
            if (c == 0)
                w += view->indentOf(this) * view->treeStepSize();
            if (w > view->columnWidth(c))
                view->header()->resizeSection(c, w);
        }
    }
}

int Q3ListViewItem::depth() const
{
    // Starts at -1 to leave out the hidden root: a top-level item gets 0, its child 1, and an item
    // with no parent -1.
    int d = -1;
    for (const Q3ListViewItem *p = parentItem; p; p = p->parentItem)
        ++d;
    return d;
}

void Q3ListViewItem::setText(int column, const QString &text)
{
    if (column < 0)
        return;
    if (column >= texts.size()) {
        // text() already returns an empty string past the end, so there is no need to grow the
        // vector for one.
        if (text.isEmpty())
            return;
        texts.resize(column + 1);
    }
    if (texts[column] == text)
        return;
    texts[column] = text;
    // The new text may change this item's place among its siblings; the parent re-sorts when its
    // order is next enforced.
    if (parentItem)
        parentItem->childrenSorted = false;
    widthChanged(column);
    repaint();
}

QString Q3ListViewItem::text(int column) const
{
    return column >= 0 && column < texts.size() ? texts[column] : QString();
}

void Q3ListViewItem::setPixmap(int column, const QPixmap &pm)
{
    if (column < 0)
        return;
    if (column >= pixmaps.size()) {
        if (pm.isNull())
            return;
        pixmaps.resize(column + 1);
    }
    const int oldHeight = pixmaps[column].height();
    pixmaps[column] = pm;
    // This clears configured, so the widthChanged() below does nothing and the widths are handled
    // by the next setup(). A null pixmap has height 0, so removing one counts as a change too.
    if (pm.height() != oldHeight)
        invalidateHeight();
    widthChanged(column);
    repaint();
}

const QPixmap *Q3ListViewItem::pixmap(int column) const
{
    // The pointer leads into the vector, so it lasts only until pixmaps is next changed.
    return column >= 0 && column < pixmaps.size() && !pixmaps[column].isNull() ? &pixmaps[column] : nullptr;
}

QString Q3ListViewItem::key(int column, bool) const { return text(column); }

// The result is for ascending order whatever the flag says. sortChildItems() reverses the list for
// descending, so an override that flips the sign itself would cancel that out.
int Q3ListViewItem::compare(Q3ListViewItem *other, int column, bool ascending) const
{
    return key(column, ascending).localeAwareCompare(other->key(column, ascending));
}

void Q3ListViewItem::sortChildItems(int column, bool ascending)
{
    // Set before comparing, so that a compare() override calling firstChild() on this parent
    // doesn't start the sort again.
    childrenSorted = true;
    if (children < 2)
        return;
    std::vector<Q3ListViewItem *> list;
    list.reserve(size_t(children));
    for (Q3ListViewItem *c = childItem; c; c = c->sibling)
        list.push_back(c);
    std::stable_sort(list.begin(), list.end(), [column, ascending](Q3ListViewItem *a, Q3ListViewItem *b) {
        return a->compare(b, column, ascending) < 0;
    });
    // Equal items are turned round too: b1, a, b2 sorts to a, b1, b2 and becomes b2, b1, a.
    if (!ascending)
        std::reverse(list.begin(), list.end());
    childItem = list.front();
    for (size_t i = 0; i + 1 < list.size(); ++i)
        list[i]->sibling = list[i + 1];
    // The last item may still point to its old neighbour, which would make the chain loop.
    list.back()->sibling = nullptr;
    if (view)
        view->structureChanged();
}

void Q3ListViewItem::sortSubtree(int column, bool ascending)
{
    // Sorting comes first because the loop then follows the new chain. Closed items are sorted as
    // well.
    sortChildItems(column, ascending);
    for (Q3ListViewItem *c = childItem; c; c = c->sibling)
        c->sortSubtree(column, ascending);
}

void Q3ListViewItem::enforceSortOrder() const
{
    // With no sort column the flag stays false, so the sort happens once a column is set.
    if (childrenSorted || !view || view->sortColumn() < 0)
        return;
    const_cast<Q3ListViewItem *>(this)->sortChildItems(view->sortColumn(), view->sortOrder() == Qt::AscendingOrder);
}

void Q3ListViewItem::sort()
{
    if (!view)
        return;
    // Clearing the flag forces a fresh sort even when nothing was marked as changed, for instance
    // after an override of key() gives new values. Only direct children are sorted.
    childrenSorted = false;
    enforceSortOrder();
    view->triggerUpdate();
}

void Q3ListViewItem::setOpen(bool o)
{
    // A disabled item can be neither opened nor closed.
    if (o == open || !enabled)
        return;
    open = o;
    if (!view)
        return;
    // Reported before the signals, so the view knows of the change when a slot runs.
    view->structureChanged();
    if (o)
        emit view->expanded(this);
    else
        emit view->collapsed(this);
}

void Q3ListViewItem::setup()
{
    Q3ListView *lv = view;
    if (!lv)
        return;
    widthChanged();
    int ph = 0;
    for (const QPixmap &pm : pixmaps)
        ph = qMax(ph, pm.height());
    // Font height 17, pixmap height 16 and margin 1 give 19, which is rounded up to the even 20.
    int h = qMax(lv->fontHeight(), ph) + 2 * lv->itemMargin();
    h = qMax(h, QApplication::globalStrut().height());
    if (h % 2 > 0)
        ++h;
    setHeight(h);
}

void Q3ListViewItem::setHeight(int h)
{
    // setup() ends here each time it runs, so an unchanged height must not count as a new
    // structure.
    if (ownHeight == h)
        return;
    ownHeight = h;
    if (view)
        view->structureChanged();
}

void Q3ListViewItem::setSelected(bool s)
{
    // Only stores the flag: there is no repaint, no signal and no check of isSelectable().
    selected = s;
}

void Q3ListViewItem::paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int align)
{
    Q3ListView *lv = view;
    if (!lv)
        return;
    const int h = height();
    // Unless the view shows focus across all columns, only column 0 of a selected row is
    // highlighted.
    const bool highlighted = selected && (column == 0 || lv->allColumnsShowFocus());
    p->fillRect(0, 0, width, h, highlighted ? cg.brush(QPalette::Highlight) : cg.brush(QPalette::Base));
    const int margin = lv->itemMargin();
    int x = margin;
    if (const QPixmap *pm = pixmap(column)) {
        p->drawPixmap(x, (h - pm->height()) / 2, *pm);
        x += pm->width() + margin;
    }
    const QString t = text(column);
    if (t.isEmpty())
        return;
    p->setPen(highlighted ? cg.highlightedText() : cg.text());
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignVCenter;
    // In a cell of 100 with margin 1 and a 16-pixel pixmap, x is 18 and the text gets 81 pixels
    // before it is cut short.
    const QString shown = p->fontMetrics().elidedText(t, Qt::ElideRight, width - x - margin);
    p->drawText(x, 0, width - x - margin, h, align, shown);
}

void Q3ListViewItem::paintBranches(QPainter *p, const QColorGroup &cg, int w, int y, int h)
{
    Q3ListView *lv = view;
    Q3ListViewItem *first = childItem;
    while (first && (!first->visible || first->generation != lv->generation))
        first = first->sibling;
    if (!lv || !first)
        return;
    if (lv->styleDrawsBranches()) {
        paintStyledBranches(p, cg, w, y, h);
        return;
    }
    // Turns area coordinates into content ones. With the first child at 100 and y at -40 the area
    // starts at 140, so a child at 160 is drawn at 20.
    const int areaTop = first->ypos - y;
    // Start at the child whose subtree holds the top of the area, found through the row list.
    Q3ListViewItem *start = first;
    // itemAt() takes a point relative to the visible part, hence the scroll offset is subtracted.
    // The loop then climbs from the item found to the ancestor that is a direct child of this one.
    Q3ListViewItem *top = lv->itemAt(QPoint(0, areaTop - lv->contentsY()));
    for (Q3ListViewItem *i = top; i && areaTop > first->ypos; i = i->parentItem)
        if (i->parentItem == this) {
            start = i;
            break;
        }
    const int mid = w / 2;
    QPen line(cg.mid(), 1, Qt::DotLine);
    for (Q3ListViewItem *c = start; c && c->ypos - areaTop < h; c = c->sibling) {
        if (!c->visible || c->generation != lv->generation)
            continue;
        // The next visible sibling decides the shape: with one, the vertical line runs on past
        // this child's subtree; without, it ends in a corner at the row's middle.
        Q3ListViewItem *next = c->sibling;
        while (next && !next->visible)
            next = next->sibling;
        const int cy = c->ypos - areaTop;
        const int cmid = cy + c->height() / 2;
        p->setPen(line);
        p->drawLine(mid, cy, mid, next ? c->subtreeEnd - areaTop : cmid);
        p->drawLine(mid, cmid, w, cmid);
        if (c->isExpandable()) {
            const QRect box(mid - 4, cmid - 4, 8, 8);
            p->fillRect(box, cg.base());
            p->setPen(QPen(cg.dark(), 1));
            p->drawRect(box);
            p->setPen(QPen(cg.text(), 1));
            p->drawLine(mid - 2, cmid, mid + 2, cmid);
            // The horizontal stroke alone is the minus of an open item; the vertical one makes it
            // a plus.
            if (!c->open)
                p->drawLine(mid, cmid - 2, mid, cmid + 2);
        }
    }
}

// The parent row and every child, as the style's list-view control reads them.
void Q3ListViewItem::paintStyledBranches(QPainter *p, const QColorGroup &cg, int w, int y, int h)
{
    auto itemOption = [](const Q3ListViewItem *item) {
        QStyleOptionQ3ListViewItem o;
        o.height = item->height();
        o.totalHeight = item->visible ? item->totalHeight() : 0;
        o.itemY = item->ypos;
        o.childCount = item->childCount();
        // Expandable as set, not for having children: the style tells those apart by height.
        if (item->expandable)
            o.features |= QStyleOptionQ3ListViewItem::Expandable;
        if (item->multiLinesEnabled())
            o.features |= QStyleOptionQ3ListViewItem::MultiLine;
        if (item->visible)
            o.features |= QStyleOptionQ3ListViewItem::Visible;
        if (item->open)
            o.state |= QStyle::State_Open;
        return o;
    };
    QStyleOptionQ3ListView option;
    // initFrom() fills in the rectangle and palette from the widget, so it has to run before they
    // are set below.
    option.initFrom(view);
    option.rect.setRect(0, y, w, h);
    option.palette = cg.palette();
    option.subControls = Q3Style::SC_Q3ListViewBranch;
    option.activeSubControls = QStyle::SC_None;
    option.itemMargin = view->itemMargin();
    option.treeStepSize = view->treeStepSize();
    option.rootIsDecorated = view->rootIsDecorated();
    // This item goes first and its children follow in chain order. Hidden children are included,
    // without the Visible feature and with a total height of 0.
    option.items.append(itemOption(this));
    for (Q3ListViewItem *c = childItem; c; c = c->sibling)
        option.items.append(itemOption(c));
    view->style()->drawComplexControl(Q3Style::CC_Q3ListView, &option, p, view);
}

void Q3ListViewItem::paintFocus(QPainter *p, const QColorGroup &cg, const QRect &r)
{
    p->save();
    p->setPen(QPen(cg.text(), 1, Qt::DotLine));
    p->setBrush(Qt::NoBrush);
    // A one-pixel outline extends one pixel past the rectangle's width and height, so both are
    // reduced to stay inside r.
    p->drawRect(r.adjusted(0, 0, -1, -1));
    p->restore();
}

Q3ListViewItem *Q3ListViewItem::firstChild() const
{
    // nextSibling() doesn't sort, so a walk over the children gets the right order by starting
    // here.
    enforceSortOrder();
    return childItem;
}

Q3ListViewItem *Q3ListViewItem::parent() const
{
    // The hidden root is not handed out; a top-level item reports no parent.
    if (!parentItem || (view && parentItem == view->root))
        return nullptr;
    return parentItem;
}

Q3ListViewItem *Q3ListViewItem::itemAbove() const
{
    if (!view)
        return nullptr;
    view->ensureLayout();
    // Null for the first row and also for an item that has no row in the current layout.
    if (generation != view->generation || row <= 0)
        return nullptr;
    return view->rows[size_t(row - 1)];
}

Q3ListViewItem *Q3ListViewItem::itemBelow() const
{
    if (!view)
        return nullptr;
    view->ensureLayout();
    if (generation != view->generation || row < 0 || size_t(row + 1) >= view->rows.size())
        return nullptr;
    return view->rows[size_t(row + 1)];
}

int Q3ListViewItem::itemPos() const
{
    if (!view)
        return 0;
    view->ensureLayout();
    // 0 can mean the top of the contents or an item that isn't laid out.
    return generation == view->generation ? ypos : 0;
}

Q3ListView *Q3ListViewItem::listView() const { return view; }

void Q3ListViewItem::setExpandable(bool enable)
{
    if (expandable == enable)
        return;
    expandable = enable;
    repaint();
}

void Q3ListViewItem::repaint() const
{
    if (view)
        view->repaintItem(this);
}

void Q3ListViewItem::moveItem(Q3ListViewItem *after)
{
    if (!after || after == this || !parentItem || after->parentItem != parentItem)
        return;
    Q3ListViewItem *p = parentItem;
    Q3ListView *lv = view;
    Q3ListViewItem **link = &p->childItem;
    while (*link && *link != this)
        link = &(*link)->sibling;
    *link = sibling;
    // Unlinking has to come first. If this item directly followed `after`, after->sibling would
    // still be this item, and it would end up pointing to itself.
    sibling = after->sibling;
    after->sibling = this;
    if (lv)
        lv->structureChanged();
}

void Q3ListViewItem::setVisible(bool v)
{
    if (visible == v)
        return;
    visible = v;
    if (view)
        view->structureChanged();
}

void Q3ListViewItem::setRenameEnabled(int column, bool on)
{
    if (column < 0)
        return;
    if (column >= renameColumns.size())
        renameColumns.resize(column + 1);
    renameColumns[column] = on;
}

bool Q3ListViewItem::renameEnabled(int column) const
{
    return column >= 0 && column < renameColumns.size() && renameColumns[column];
}

void Q3ListViewItem::startRename(int column)
{
    if (view)
        view->startRename(this, column);
}

void Q3ListViewItem::okRename(int column)
{
    if (!view || !view->renameBox)
        return;
    const QString t = view->renameBox->text();
    // The text is stored before the signals, so slots already read the new one from the item.
    setText(column, t);
    emit view->itemRenamed(this, column, t);
    emit view->itemRenamed(this, column);
}

void Q3ListViewItem::cancelRename(int) {}

void Q3ListViewItem::setEnabled(bool on)
{
    if (enabled == on)
        return;
    enabled = on;
    repaint();
}

void Q3ListViewItem::activate() {}

bool Q3ListViewItem::activatedPos(QPoint &pos)
{
    // pos is left untouched unless this very item is being activated.
    if (!view || view->activating != this)
        return false;
    pos = view->activatePos;
    return true;
}

Q3ListViewItem *lastSiblingOf(Q3ListViewItem *first)
{
    while (first && first->nextSibling())
        first = first->nextSibling();
    return first;
}

bool Q3ListViewItem::acceptDrop(const QMimeData *) const
{
    return false;
}

void Q3ListViewItem::dropped(QDropEvent *) {}
