/*
 * Shows a tree of items as a flat list of rows, with a header above the viewport that supplies
 * column positions and widths. Changes to the tree mark the layout dirty; ensureLayout then sorts
 * the open child lists, gives each displayed item a y position, row number and generation stamp,
 * and fills the row list. Painting, hit testing and keyboard movement read that list, so they call
 * ensureLayout first. An item whose stamp differs from the view's generation is not on display,
 * and its position must not be used. Mouse and key handlers change state through setSelected,
 * setCurrentItem and setOpen, which emit signals and repaint.
 */
#include "Q3ListView.h"

#include <QDropEvent>

#include "Q3DragObject.h"
#include "Q3Header.h"
#include "Q3ListViewItem.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

Q3ListView::Q3ListView(QWidget *parent, const char *name, Qt::WindowFlags f)
    : Q3ScrollView(parent, name, f), root(new Q3ListViewItem(Q3ListViewItem::RootTag(), this)),
      head(new Q3Header(this, "list view header"))
{
    // Registering the pointer type lets signals that carry an item travel through queued
    // connections.
    qRegisterMetaType<Q3ListViewItem *>();
    fontHeightCache = fontMetrics().height();
    // Without tracking, move events would arrive only while a button is held, and onItem and
    // onViewport could not follow the bare pointer.
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::WheelFocus);
    head->installEventFilter(this);
    // The contents width is the header's length, so a resized section needs a new layout and not
    // just a repaint.
    connect(head, &Q3Header::sizeChange, this, [this] {
        layoutDirty = true;
        ensureLayout();
        viewport()->update();
    });
    // Moving a section changes neither the total width nor the row heights, so a repaint is
    // enough.
    connect(head, &Q3Header::indexChange, this, [this] { viewport()->update(); });
    connect(head, &Q3Header::clicked, this, [this](int section) {
        // With sorting off and no indicator shown, a header click leaves the order alone.
        // Otherwise a click on the sort column flips the direction, and a click on another column
        // sorts by it ascending.
        if (sortCol < 0 && !sortIndicator)
            return;
        setSorting(section, section == sortCol ? !sortAsc : true);
    });
    layoutHeader();
}

Q3ListView::~Q3ListView()
{
    // Set before the items die, so that structureChanged does not queue an update for a view that
    // is going away.
    clearing = true;
    delete root;
    // ensureLayout tests for a null root, so a late call during the rest of the destruction does
    // nothing.
    root = nullptr;
}

void Q3ListView::setTreeStepSize(int size)
{
    if (size == stepSize)
        return;
    stepSize = size;
    triggerUpdate();
}

// Top-level items are children of a root item that never gets a row, which lets the tree code
// treat all levels alike.
void Q3ListView::insertItem(Q3ListViewItem *item) { root->insertItem(item); }
void Q3ListView::takeItem(Q3ListViewItem *item) { root->takeItem(item); }

int Q3ListView::addColumn(const QString &label, int width)
{
    const int column = head->addLabel(label, width);
    // A negative width, the default, marks the column as Maximum; an explicit width makes it
    // Manual.
    widthModes.append(width < 0 ? Maximum : Manual);
    alignments.append(Qt::AlignLeft);
    anyMaximumColumn = anyMaximumColumn || width < 0;
    applyResizeMode();
    triggerUpdate();
    return column;
}

void Q3ListView::setResizeMode(ResizeMode mode)
{
    resizing = mode;
    applyResizeMode();
    triggerUpdate();
}

// The stretching sections of the header follow the mode, also as columns are added.
void Q3ListView::applyResizeMode()
{
    if (resizing == NoColumn)
        return;
    // In LastColumn mode with three columns only column 2 stretches. After a fourth is added, this
    // loop turns column 2 off and column 3 on.
    for (int column = 0; column < columns(); ++column)
        head->setStretchEnabled(resizing == AllColumns || column == columns() - 1, column);
}

void Q3ListView::removeColumn(int index)
{
    if (index < 0 || index >= columns())
        return;
    head->removeLabel(index);
    // Both vectors are indexed by column number, so they must lose the same entry as the header to
    // stay in step with it.
    widthModes.remove(index);
    alignments.remove(index);
    triggerUpdate();
}

void Q3ListView::setColumnText(int column, const QString &label) { head->setLabel(column, label); }
QString Q3ListView::columnText(int column) const { return head->label(column); }
void Q3ListView::setColumnWidth(int column, int width) { head->resizeSection(column, width); }
int Q3ListView::columnWidth(int column) const { return head->sectionSize(column); }

void Q3ListView::setColumnWidthMode(int column, WidthMode mode)
{
    if (column < 0 || column >= widthModes.size())
        return;
    widthModes[column] = mode;
    anyMaximumColumn = widthModes.contains(Maximum);
}

Q3ListView::WidthMode Q3ListView::columnWidthMode(int column) const
{
    // A column out of range reads as Manual instead of indexing past the vector.
    return column >= 0 && column < widthModes.size() ? WidthMode(widthModes[column]) : Manual;
}

int Q3ListView::columns() const { return head->count(); }

void Q3ListView::setColumnAlignment(int column, int alignment)
{
    if (column >= 0 && column < alignments.size())
        alignments[column] = alignment;
    viewport()->update();
}

int Q3ListView::columnAlignment(int column) const
{
    return column >= 0 && column < alignments.size() ? alignments[column] : int(Qt::AlignLeft);
}

// Visits in depth-first order without a stack, by following the child, sibling and parent links.
// The visitor must not delete or unlink the item it is given, since those links are read after it
// returns.
template <typename Visit> void Q3ListView::forEachItem(Visit visit) const
{
    for (Q3ListViewItem *i = root->childItem; i;) {
        visit(i);
        if (i->childItem) {
            i = i->childItem;
            continue;
        }
        // At the end of a child list, climb until an ancestor has a next sibling. Reaching the
        // root means the whole tree has been walked, and the null ends the loop.
        while (i && !i->sibling)
            i = i->parentItem == root ? nullptr : i->parentItem;
        if (i)
            i = i->sibling;
    }
}

// Called when items come, go or change shape. Many changes in a row share one queued update: the
// first posts it, and later ones only leave the layout dirty until triggerUpdate resets
// updatePending.
void Q3ListView::structureChanged()
{
    layoutDirty = true;
    // While clearing, only the dirty flag is set; clear() runs its own update once all the items
    // are gone.
    if (updatePending || clearing)
        return;
    updatePending = true;
    QMetaObject::invokeMethod(this, [this] { triggerUpdate(); }, Qt::QueuedConnection);
}

void Q3ListView::triggerUpdate()
{
    updatePending = false;
    layoutDirty = true;
    ensureLayout();
    viewport()->update();
}

// Const because queries such as itemAt need it; the row list, dirty flag and generation are
// mutable for this reason. When nothing has changed it returns at once, so callers may use it
// freely.
void Q3ListView::ensureLayout() const
{
    if (!layoutDirty || !root)
        return;
    // Reset before the work starts, so that a nested call made from here returns instead of
    // starting a second layout.
    layoutDirty = false;
    // A new generation makes the stamps of all items stale at once. Those the walk below doesn't
    // reach, being hidden or inside closed parents, stay stale without having to be visited.
    ++generation;
    rows.clear();
    int y = 0;
    // Depth first over the open items, sorting each child list that changed since it was last sorted.
    std::vector<Q3ListViewItem *> stack;
    // Sorting can change which child comes first, so it has to precede the reading of childItem,
    // here and for each open item below.
    root->enforceSortOrder();
    Q3ListViewItem *i = root->childItem;
    while (i) {
        if (i->visible) {
            i->generation = generation;
            // With rows 20 high, an open item at 0 with two leaf children puts them at 20 and 40.
            // Its subtreeEnd becomes 60, where its next sibling starts.
            i->ypos = y;
            i->row = int(rows.size());
            rows.push_back(i);
            y += i->height();
            if (i->open && i->childItem) {
                i->enforceSortOrder();
                stack.push_back(i);
                i = i->childItem;
                continue;
            }
            i->subtreeEnd = y;
        }
        i = i->sibling;
        // When a child list runs out, each finished parent gets its subtreeEnd and the walk goes
        // on with that parent's sibling. The loop repeats because several levels can end on the
        // same row.
        while (!i && !stack.empty()) {
            Q3ListViewItem *done = stack.back();
            stack.pop_back();
            done->subtreeEnd = y;
            i = done->sibling;
        }
    }
    auto *self = const_cast<Q3ListView *>(this);
    self->resizeContents(head->length(), y);
}

// Drops each pointer the view holds to a dying item, so that later events don't follow it.
void Q3ListView::itemDestroyed(Q3ListViewItem *item)
{
    if (current == item)
        current = nullptr;
    if (anchor == item)
        anchor = nullptr;
    if (pressedItem == item)
        pressedItem = nullptr;
    if (hovered == item)
        hovered = nullptr;
    if (activating == item)
        activating = nullptr;
    if (renameItem == item) {
        // Cleared before finishRename, which then removes the editor without calling cancelRename
        // on the item being destroyed.
        renameItem = nullptr;
        finishRename(false);
    }
    structureChanged();
}

void Q3ListView::clear()
{
    // The rename is ended while its item still exists, because cancelRename is called on it.
    finishRename(false);
    clearing = true;
    current = anchor = pressedItem = hovered = nullptr;
    Q3ListViewItem *i = root->childItem;
    // The list is detached from the root before the items are deleted, so the root never points at
    // a destroyed child.
    root->childItem = nullptr;
    root->children = 0;
    root->deleting = true;
    while (i) {
        // The sibling link is read first, since it is gone once the item has been deleted.
        Q3ListViewItem *next = i->sibling;
        i->parentItem = nullptr;
        delete i;
        i = next;
    }
    root->deleting = false;
    clearing = false;
    triggerUpdate();
}

Q3ListViewItem *Q3ListView::firstChild() const { return root->firstChild(); }

// Returns the last displayed row, which can be a nested child of an open item and not only a
// top-level one.
Q3ListViewItem *Q3ListView::lastItem() const
{
    ensureLayout();
    return rows.empty() ? nullptr : rows.back();
}

int Q3ListView::childCount() const { return root->childCount(); }

Q3ListViewItem *Q3ListView::itemAt(const QPoint &viewportPos) const
{
    ensureLayout();
    const int y = viewportPos.y() + contentsY();
    if (rows.empty() || y < 0)
        return nullptr;
    // Rows are in ascending ypos, so the row holding y is the one before the first that starts
    // below it. For rows at 0, 20 and 40 and y 25, the search stops at 40 and the step back gives
    // the row at 20.
    auto it = std::upper_bound(rows.begin(), rows.end(), y,
                               [](int value, const Q3ListViewItem *item) { return value < item->ypos; });
    if (it == rows.begin())
        return nullptr;
    Q3ListViewItem *item = *(it - 1);
    // Below the last row the search still ends on that row, so its bottom edge has to be checked.
    return y < item->ypos + item->height() ? item : nullptr;
}

// Gives the row in viewport coordinates, or an invalid rectangle if the item is not displayed or
// lies wholly above or below the visible part. A row that is partly visible gets its full
// rectangle.
QRect Q3ListView::itemRect(const Q3ListViewItem *item) const
{
    ensureLayout();
    if (!item || item->generation != generation || !item->visible)
        return QRect(0, 0, -1, -1);
    const QRect r(-contentsX(), item->ypos - contentsY(), qMax(contentsWidth(), visibleWidth()), item->height());
    if (r.bottom() < 0 || r.top() >= visibleHeight())
        return QRect(0, 0, -1, -1);
    return r;
}

int Q3ListView::itemPos(const Q3ListViewItem *item)
{
    ensureLayout();
    return item && item->generation == generation ? item->ypos : 0;
}

void Q3ListView::ensureItemVisible(const Q3ListViewItem *item)
{
    if (!item)
        return;
    // A row exists only if all its ancestors are open, so the closed ones are opened before the
    // layout is brought up to date.
    for (Q3ListViewItem *p = item->parentItem; p && p != root; p = p->parentItem)
        if (!p->open)
            setOpen(p, true);
    ensureLayout();
    if (item->generation != generation)
        return;
    const int h = item->height();
    // Centre and margin together cover the row: at ypos 100 and height 20, the centre is 110 and
    // the margin 10, giving 100 to 120.
    ensureVisible(contentsX(), item->ypos + h / 2, 0, h / 2);
}

void Q3ListView::repaintItem(const Q3ListViewItem *item) const
{
    // With a dirty layout or a stale stamp, ypos may belong to another row by now, so nothing is
    // repainted.
    if (!item || layoutDirty || item->generation != generation)
        return;
    viewport()->update(QRect(0, item->ypos - contentsY(), viewport()->width(), item->height()));
}

void Q3ListView::setSelectionMode(SelectionMode mode)
{
    if (selMode == mode)
        return;
    selMode = mode;
    clearSelection();
}

void Q3ListView::clearSelection()
{
    bool changed = false;
    // Items are changed directly and not through the view's setSelected, so that clearing many of
    // them emits one signal. Selected items inside closed parents are cleared too.
    forEachItem([&](Q3ListViewItem *i) {
        if (i->selected) {
            i->setSelected(false);
            changed = true;
        }
    });
    if (changed) {
        viewport()->update();
        emit selectionChanged();
    }
}

// Works hand in hand with setCurrentItem: in Single mode selecting an item makes it current, and
// making it current selects it. Each sets its own state before calling the other, which is what
// ends the recursion.
void Q3ListView::setSelected(Q3ListViewItem *item, bool selected)
{
    if (!item || item->selected == selected || (selected && !item->isSelectable()) || selMode == NoSelection)
        return;
    if (selMode == Single && selected) {
        // This must look up the old selection before the new item is selected, or two items would
        // count as selected at once.
        if (Q3ListViewItem *old = selectedItem()) {
            old->setSelected(false);
            repaintItem(old);
        }
    }
    item->setSelected(selected);
    if (selMode == Single && selected && current != item)
        setCurrentItem(item);
    repaintItem(item);
    emit selectionChanged();
    if (selMode == Single && selected)
        emit selectionChanged(item);
}

bool Q3ListView::isSelected(const Q3ListViewItem *item) const { return item && item->selected; }

Q3ListViewItem *Q3ListView::selectedItem() const
{
    if (selMode != Single)
        return nullptr;
    // The current item is usually the selected one in Single mode, so the full walk is needed only
    // when they differ.
    if (current && current->selected)
        return current;
    Q3ListViewItem *found = nullptr;
    forEachItem([&](Q3ListViewItem *i) {
        if (!found && i->selected)
            found = i;
    });
    return found;
}

void Q3ListView::setOpen(Q3ListViewItem *item, bool open)
{
    // An item without children can be opened only if it is marked expandable. Closing has no such
    // condition.
    if (!item || item->open == open || (open && !item->children && !item->expandable))
        return;
    item->setOpen(open);
    if (!open && current) {
        // A current item hidden by the closing moves up to the closed item.
        for (Q3ListViewItem *p = current->parentItem; p && p != root; p = p->parentItem)
            if (p == item) {
                // In Single mode this also selects the closed item, through setCurrentItem.
                setCurrentItem(item);
                break;
            }
    }
}

bool Q3ListView::isOpen(const Q3ListViewItem *item) const { return item && item->open; }

void Q3ListView::setCurrentItem(Q3ListViewItem *item)
{
    if (!item || item == current)
        return;
    Q3ListViewItem *previous = current;
    // Set before setSelected is called below, which would otherwise call back into this method.
    current = item;
    repaintItem(previous);
    repaintItem(item);
    if (selMode == Single && !item->selected && item->isSelectable())
        setSelected(item, true);
    emit currentChanged(item);
}

void Q3ListView::setAllColumnsShowFocus(bool on)
{
    allColumns = on;
    viewport()->update();
}

void Q3ListView::setItemMargin(int m)
{
    if (margin == m)
        return;
    margin = m;
    reconfigureItems();
}

void Q3ListView::reconfigureItems()
{
    forEachItem([&](Q3ListViewItem *i) {
        // Only marks the items; the layout run by triggerUpdate asks each displayed one for its
        // height again.
        i->configured = false;
    });
    triggerUpdate();
}

void Q3ListView::setRootIsDecorated(bool on)
{
    if (rootDecorated == on)
        return;
    rootDecorated = on;
    // The indent is worked out while painting and doesn't affect row heights or positions, so no
    // layout is needed.
    viewport()->update();
}

void Q3ListView::setSorting(int column, bool ascending)
{
    sortCol = column;
    sortAsc = ascending;
    // A negative column turns sorting off: later calls to sort() return early, and the items keep
    // the order they have.
    head->setSortIndicator(sortIndicator ? column : -1, ascending);
    if (column >= 0)
        sort();
}

void Q3ListView::sort()
{
    if (sortCol < 0)
        return;
    root->sortSubtree(sortCol, sortAsc);
    triggerUpdate();
}

void Q3ListView::setShowSortIndicator(bool show)
{
    sortIndicator = show;
    head->setSortIndicator(show ? sortCol : -1, sortAsc);
}

void Q3ListView::invertSelection()
{
    if (selMode == Single || selMode == NoSelection)
        return;
    forEachItem([&](Q3ListViewItem *i) {
        if (i->isSelectable())
            i->setSelected(!i->selected);
    });
    viewport()->update();
    emit selectionChanged();
}

void Q3ListView::selectAll(bool select)
{
    if (selMode == Single || selMode == NoSelection) {
        if (!select)
            clearSelection();
        return;
    }
    forEachItem([&](Q3ListViewItem *i) {
        // Deselecting also reaches items that are not selectable, so none stays selected.
        if (i->isSelectable() || !select)
            i->setSelected(select);
    });
    viewport()->update();
    emit selectionChanged();
}

// Fits the column to the wider of its label and its displayed rows. Rows inside closed items are
// not measured.
void Q3ListView::adjustColumn(int column)
{
    const QFontMetrics fm = fontMetrics();
    int w = fm.horizontalAdvance(columnText(column)) + 16;
    ensureLayout();
    for (Q3ListViewItem *item : rows) {
        int iw = item->width(fm, this, column);
        // Column 0 also holds the tree indent: an item whose depth() is 2 under a decorated root,
        // with steps of 20, needs 60 more pixels.
        if (column == 0)
            iw += indentOf(item) * stepSize;
        w = qMax(w, iw);
    }
    setColumnWidth(column, w);
}

int Q3ListView::indentOf(const Q3ListViewItem *item) const
{
    return item->depth() + (rootDecorated ? 1 : 0);
}

int Q3ListView::columnAt(int x) const
{
    const int section = head->logicalIndexAt(x - contentsX());
    return section;
}

bool Q3ListView::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == head && (e->type() == QEvent::Show || e->type() == QEvent::Hide))
        layoutHeader();
    // The editor's keys are caught here before the line edit sees them: Return and Enter accept,
    // Escape cancels. Losing the focus accepts or cancels according to the default rename action.
    if (watched == renameBox) {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                finishRename(true);
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                finishRename(false);
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            finishRename(renameAction == Accept);
        }
    }
    return Q3ScrollView::eventFilter(watched, e);
}

QSize Q3ListView::sizeHint() const
{
    // Polishing can change the font, which the row height below is measured from.
    ensurePolished();
    const int fw = 2 * frameWidth();
    const int rowHeight = fontMetrics().height() + 2 * margin;
    const int headerHeight = head->isHidden() ? 0 : head->sizeHint().height();
    return QSize(qMax(head->length(), 100) + fw + verticalScrollBar()->sizeHint().width(),
                 headerHeight + 10 * rowHeight + fw);
}

QSize Q3ListView::minimumSizeHint() const { return Q3ScrollView::minimumSizeHint(); }

void Q3ListView::layoutHeader()
{
    // isHidden is true only for a header hidden explicitly, so one whose window has yet to be
    // shown still gets its space.
    const bool shown = !head->isHidden();
    const int h = !shown ? 0
                  : head->minimumHeight() == head->maximumHeight() ? head->maximumHeight()
                                                                   : head->sizeHint().height();
    setViewportTopMargin(h);
    // Read after the margin is set, because the margin moves the viewport. The header then fills
    // the strip of height h directly above it.
    const QRect vr = viewport()->geometry();
    head->setGeometry(vr.x(), vr.y() - h, vr.width(), h);
    head->setOffset(contentsX());
}

void Q3ListView::resizeEvent(QResizeEvent *e)
{
    Q3ScrollView::resizeEvent(e);
    layoutHeader();
    head->adjustHeaderSize();
}

void Q3ListView::viewportResizeEvent(QResizeEvent *e)
{
    Q3ScrollView::viewportResizeEvent(e);
    layoutHeader();
}

void Q3ListView::scrollContentsBy(int dx, int dy)
{
    Q3ScrollView::scrollContentsBy(dx, dy);
    // The header is not part of the scrolled contents, so its offset has to follow the horizontal
    // position.
    head->setOffset(contentsX());
}

// Paints in contents coordinates, and only the rows and columns that meet the clip rectangle.
// Cells come first, then the focus frame, the empty areas and last the branches, which lie on the
// indent filled with the cells.
void Q3ListView::drawContents(QPainter *p, int cx, int cy, int cw, int ch)
{
    ensureLayout();
    const QColorGroup cg(palette(), !isEnabled() ? QPalette::Disabled
                                    : isActiveWindow() ? QPalette::Active
                                                       : QPalette::Inactive);
    const int bottom = cy + ch;
    auto it = std::upper_bound(rows.begin(), rows.end(), cy,
                               [](int value, const Q3ListViewItem *item) { return value < item->ypos; });
    // The row before the first one starting below cy may reach into the clip area, so painting
    // begins there.
    if (it != rows.begin())
        --it;
    const int ncols = head->count();
    const int treeX = ncols > 0 ? head->sectionPos(0) : 0;
    int paintedBottom = 0;
    std::vector<Q3ListViewItem *> parents;
    for (; it != rows.end() && (*it)->ypos < bottom; ++it) {
        Q3ListViewItem *item = *it;
        const int ih = item->height();
        if (item->ypos + ih <= cy)
            continue;
        for (int v = 0; v < ncols; ++v) {
            const int c = head->logicalIndex(v);
            if (head->isSectionHidden(c))
                continue;
            int x = head->sectionPos(c);
            int w = head->sectionSize(c);
            if (x > cx + cw || x + w < cx || w <= 0)
                continue;
            // Only column 0 is indented. With two steps of 20 the cell starts 40 pixels in, and a
            // column just 30 wide has no room left for it.
            if (c == 0) {
                const int indent = indentOf(item) * stepSize;
                p->fillRect(x, item->ypos, qMin(indent, w), ih, cg.brush(QPalette::Base));
                x += indent;
                w -= indent;
                if (w <= 0)
                    continue;
            }
            p->save();
            // Items paint their cells from (0, 0), and the clip keeps long content out of the
            // neighbouring column.
            p->translate(x, item->ypos);
            p->setClipRect(0, 0, w, ih, Qt::IntersectClip);
            item->paintCell(p, cg, c, w, columnAlignment(c));
            p->restore();
        }
        if (item == current && hasFocus()) {
            const int x = allColumns ? 0 : treeX + indentOf(item) * stepSize;
            const int w = allColumns ? head->length() : head->sectionSize(0) - indentOf(item) * stepSize;
            item->paintFocus(p, cg, QRect(x, item->ypos, w, ih));
        }
        // Collects the ancestors of the painted rows, including those scrolled out of sight, since
        // their branch lines can still run through the visible part.
        for (Q3ListViewItem *a = item->parentItem; a; a = a->parentItem) {
            // An ancestor already in the list was added together with all of its own, so the climb
            // can stop there.
            if (std::find(parents.begin(), parents.end(), a) != parents.end())
                break;
            parents.push_back(a);
        }
        paintedBottom = item->ypos + ih;
    }
    const int width = head->length();
    if (width < cx + cw)
        p->fillRect(width, cy, cx + cw - width, ch, cg.brush(QPalette::Base));
    // Below the last row nothing else paints the viewport, so the rest is filled with the base
    // colour.
    if (paintedBottom < bottom)
        p->fillRect(cx, qMax(cy, paintedBottom), cw, bottom - qMax(cy, paintedBottom), cg.brush(QPalette::Base));
    if (ncols == 0 || head->isSectionHidden(0))
        return;
    for (Q3ListViewItem *parent : parents)
        paintBranchesOf(p, cg, parent, cy, ch);
}

// Draws the branch strip beside one parent's children, one tree step wide. An undecorated root has
// no such strip.
void Q3ListView::paintBranchesOf(QPainter *p, const QColorGroup &cg, Q3ListViewItem *parent, int top, int height)
{
    if (parent == root && !rootDecorated)
        return;
    // The strip is positioned by the first child that has a row; earlier hidden ones carry no
    // valid ypos.
    Q3ListViewItem *first = parent->childItem;
    while (first && (!first->visible || first->generation != generation))
        first = first->sibling;
    if (!first)
        return;
    // The strip is the step just left of the children. If their indent is 2 steps of 20, it spans
    // 20 to 40 in column 0.
    const int level = indentOf(first) - 1;
    const int x = head->sectionPos(0) + level * stepSize;
    if (level * stepSize >= head->sectionSize(0))
        return;
    p->save();
    p->translate(x, top);
    p->setClipRect(0, 0, qMin(stepSize, head->sectionSize(0) - level * stepSize), height, Qt::IntersectClip);
    // The first child's offset is relative to the top of the clip area, so it is negative when
    // that child starts above it.
    parent->paintBranches(p, cg, stepSize, first->ypos - top, height);
    p->restore();
}

void Q3ListView::contentsMousePressEvent(QMouseEvent *e)
{
    const QPoint vp = contentsToViewport(e->pos());
    Q3ListViewItem *item = itemAt(vp);
    const int column = columnAt(vp.x());
    pressedItem = item;
    pressPosition = e->pos();
    if (!item) {
        if (selMode == Extended && !(e->modifiers() & Qt::ControlModifier))
            clearSelection();
        emit pressed(nullptr);
        emit pressed(nullptr, e->globalPos(), -1);
        emit mouseButtonPressed(int(e->button()), nullptr, e->globalPos(), -1);
        if (e->button() == Qt::RightButton)
            emit rightButtonPressed(nullptr, e->globalPos(), -1);
        return;
    }
    if (!item->isEnabled())
        return;
    // A press on the expand box opens or closes the item and does nothing else.
    if (item->isExpandable() && e->button() == Qt::LeftButton && head->count() > 0) {
        const int x = e->pos().x() - head->sectionPos(0);
        // The expand box takes the last step of the indent: with an indent of 2 steps of 20, x
        // from 20 to 39 hits it.
        const int box = (indentOf(item) - 1) * stepSize;
        if (x >= box && x < box + stepSize) {
            setOpen(item, !item->open);
            // Forgetting the pressed item keeps the release from being reported as a click.
            pressedItem = nullptr;
            return;
        }
    }
    if (selMode == Extended) {
        if (e->modifiers() & Qt::ShiftModifier) {
            // The anchor stays where it is, so another Shift press stretches or shrinks the same
            // range.
            selectRange(anchor ? anchor : item, item);
        } else if (e->modifiers() & Qt::ControlModifier) {
            setSelected(item, !item->selected);
            anchor = item;
        } else if (!item->selected || e->button() == Qt::LeftButton) {
            // Not reached for a right press on an item already selected, which leaves a selection
            // of several items whole.
            clearSelection();
            setSelected(item, true);
            anchor = item;
        }
    } else if (selMode == Multi) {
        if (e->button() == Qt::LeftButton)
            setSelected(item, !item->selected);
    } else if (selMode == Single) {
        setSelected(item, true);
    }
    setCurrentItem(item);
    emit pressed(item);
    emit pressed(item, e->globalPos(), column);
    emit mouseButtonPressed(int(e->button()), item, e->globalPos(), column);
    if (e->button() == Qt::RightButton)
        emit rightButtonPressed(item, e->globalPos(), column);
}

void Q3ListView::contentsMouseReleaseEvent(QMouseEvent *e)
{
    const QPoint vp = contentsToViewport(e->pos());
    Q3ListViewItem *item = itemAt(vp);
    const int column = columnAt(vp.x());
    Q3ListViewItem *was = pressedItem;
    pressedItem = nullptr;
    // Pressing one item and releasing on another is no click. A release over empty space goes on
    // and is reported with a null item.
    if (item && item != was)
        return;
    if (item && e->button() == Qt::LeftButton && item->isEnabled()) {
        // Set only for the duration of activate(), so the item can find out where it was clicked.
        activating = item;
        // Measured from the row's top and the end of the indent: with column 0 at 0, x 65 and two
        // steps of 20 give 25.
        activatePos = QPoint(e->pos().x() - head->sectionPos(0) - indentOf(item) * stepSize,
                             e->pos().y() - item->ypos);
        item->activate();
        activating = nullptr;
    }
    emit clicked(item);
    emit clicked(item, e->globalPos(), column);
    emit mouseButtonClicked(int(e->button()), item, e->globalPos(), column);
    if (e->button() == Qt::RightButton)
        emit rightButtonClicked(item, e->globalPos(), column);
}

void Q3ListView::contentsMouseDoubleClickEvent(QMouseEvent *e)
{
    const QPoint vp = contentsToViewport(e->pos());
    Q3ListViewItem *item = itemAt(vp);
    if (!item || !item->isEnabled() || e->button() != Qt::LeftButton)
        return;
    // The state is flipped before the signals go out, so receivers see the new one.
    setOpen(item, !item->open);
    emit doubleClicked(item);
    emit doubleClicked(item, e->globalPos(), columnAt(vp.x()));
}

void Q3ListView::contentsMouseMoveEvent(QMouseEvent *e)
{
    if ((e->buttons() & Qt::LeftButton) && pressedItem && pressedItem->dragEnabled()
        && (e->pos() - pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        // A pulled item is dragged, not clicked.
        pressedItem = nullptr;
        startDrag();
        return;
    }
    Q3ListViewItem *item = itemAt(contentsToViewport(e->pos()));
    // The signals report changes only, so moving within one row stays silent.
    if (item == hovered)
        return;
    hovered = item;
    if (item)
        emit onItem(item);
    else
        emit onViewport();
}

void Q3ListView::startDrag()
{
    if (Q3DragObject *drag = dragObject())
        drag->dragCopy();
}

void Q3ListView::changeEvent(QEvent *e)
{
    Q3ScrollView::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        // Refreshed before the items are set up again, since fontHeight() gives them this value.
        fontHeightCache = fontMetrics().height();
        reconfigureItems();
    }
}

void Q3ListView::leaveEvent(QEvent *e)
{
    // Coming back onto the same item then counts as a change and emits onItem again.
    hovered = nullptr;
    Q3ScrollView::leaveEvent(e);
}

void Q3ListView::contentsContextMenuEvent(QContextMenuEvent *e)
{
    const QPoint vp = contentsToViewport(e->pos());
    // A request from the keyboard is about the current item, wherever the pointer happens to be.
    Q3ListViewItem *item = e->reason() == QContextMenuEvent::Keyboard ? current : itemAt(vp);
    emit contextMenuRequested(item, e->globalPos(), item ? columnAt(vp.x()) : -1);
}

Q3ListViewItem *Q3ListView::dropTarget(const QPoint &viewportPos, const QMimeData *data) const
{
    Q3ListViewItem *item = itemAt(viewportPos);
    return item && item->dropEnabled() && item->acceptDrop(data) ? item : nullptr;
}

void Q3ListView::contentsDragEnterEvent(QDragEnterEvent *e)
{
    // Accepted whatever it carries; whether an item or the view's dropped signal gets the data is
    // decided at the drop.
    e->acceptProposedAction();
}

void Q3ListView::contentsDragMoveEvent(QDragMoveEvent *e)
{
    e->acceptProposedAction();
}

void Q3ListView::contentsDropEvent(QDropEvent *e)
{
    if (Q3ListViewItem *item = dropTarget(contentsToViewport(e->pos()), e->mimeData()))
        item->dropped(e);
    else
        emit dropped(e);
}

void Q3ListView::focusInEvent(QFocusEvent *e)
{
    Q3ScrollView::focusInEvent(e);
    // The focus frame is drawn only while the view has the focus, so the current row is repainted
    // on gaining and on losing it.
    repaintItem(current);
}

void Q3ListView::focusOutEvent(QFocusEvent *e)
{
    Q3ScrollView::focusOutEvent(e);
    repaintItem(current);
}

void Q3ListView::selectRange(Q3ListViewItem *from, Q3ListViewItem *to)
{
    ensureLayout();
    // If either end has no row, for instance an anchor inside a closed item, the selection is left
    // unchanged.
    if (from->generation != generation || to->generation != generation)
        return;
    int a = from->row;
    int b = to->row;
    // The range may run upwards: an anchor at row 5 and a target at row 2 select rows 2 to 5.
    if (a > b)
        std::swap(a, b);
    for (Q3ListViewItem *i : rows)
        if (i->isSelectable())
            i->setSelected(i->row >= a && i->row <= b);
    viewport()->update();
    emit selectionChanged();
}

// Shared end of the navigation keys. In Extended mode Shift selects from the anchor, Ctrl moves
// the current item without touching the selection, and a plain key selects just the new item and
// moves the anchor there.
void Q3ListView::moveCurrent(Q3ListViewItem *item, Qt::KeyboardModifiers modifiers)
{
    if (!item)
        return;
    if (selMode == Extended) {
        if (modifiers & Qt::ShiftModifier) {
            selectRange(anchor ? anchor : item, item);
        } else if (!(modifiers & Qt::ControlModifier)) {
            clearSelection();
            setSelected(item, true);
            anchor = item;
        }
    }
    setCurrentItem(item);
    ensureItemVisible(item);
}

void Q3ListView::keyPressEvent(QKeyEvent *e)
{
    ensureLayout();
    if (rows.empty()) {
        e->ignore();
        return;
    }
    // A current item without a row has no usable row number, so Up and Down start at the first row
    // instead.
    Q3ListViewItem *item = current && current->generation == generation ? current : nullptr;
    // The first row's height stands for all of them, and both limits guard against a zero height
    // and an empty page.
    const int pageRows = qMax(1, visibleHeight() / qMax(1, rows.front()->height()));
    // Clamping lets callers step past either end: with 10 rows, row 8 plus a page of 5 is 13 and
    // gives row 9.
    auto rowAt = [this](int r) { return rows[size_t(qBound(0, r, int(rows.size()) - 1))]; };
    switch (e->key()) {
    case Qt::Key_Up:
        moveCurrent(item ? rowAt(item->row - 1) : rows.front(), e->modifiers());
        break;
    case Qt::Key_Down:
        moveCurrent(item ? rowAt(item->row + 1) : rows.front(), e->modifiers());
        break;
    case Qt::Key_PageUp:
        moveCurrent(rowAt((item ? item->row : 0) - pageRows), e->modifiers());
        break;
    case Qt::Key_PageDown:
        moveCurrent(rowAt((item ? item->row : 0) + pageRows), e->modifiers());
        break;
    case Qt::Key_Home:
        moveCurrent(rows.front(), e->modifiers());
        break;
    case Qt::Key_End:
        moveCurrent(rows.back(), e->modifiers());
        break;
    case Qt::Key_Left:
        // The first press closes an open item and the next moves to its parent. Right mirrors this
        // by opening the item and then moving to its first child.
        if (item && item->open && item->isExpandable())
            setOpen(item, false);
        else if (item && item->parent())
            moveCurrent(item->parent(), e->modifiers());
        break;
    case Qt::Key_Right:
        if (item && !item->open && item->isExpandable())
            setOpen(item, true);
        else if (item && item->open && item->childItem)
            moveCurrent(item->firstChild(), e->modifiers());
        break;
    case Qt::Key_Plus:
        if (item)
            setOpen(item, true);
        break;
    case Qt::Key_Minus:
        if (item)
            setOpen(item, false);
        break;
    case Qt::Key_Space:
        if (item) {
            if (selMode == Multi || (selMode == Extended && (e->modifiers() & Qt::ControlModifier)))
                setSelected(item, !item->selected);
            // The activating pointer is not set here, as a key press has no click position to
            // offer.
            item->activate();
            emit spacePressed(item);
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (item) {
            item->activate();
            emit returnPressed(item);
        }
        break;
    default:
        e->ignore();
        return;
    }
    e->accept();
}

void Q3ListView::startRename(Q3ListViewItem *item, int column)
{
    // Only one editor can exist, so an earlier rename is cancelled first.
    finishRename(false);
    // This opens the ancestors and scrolls, without which the rectangle below would be invalid for
    // an item out of sight.
    ensureItemVisible(item);
    const QRect r = itemRect(item);
    if (!r.isValid())
        return;
    int x = head->sectionViewportPosition(column);
    int w = head->sectionSize(column);
    // In column 0 the editor starts after the indent, leaving the branches uncovered.
    if (column == 0) {
        x += indentOf(item) * stepSize;
        w -= indentOf(item) * stepSize;
    }
    renameItem = item;
    renameColumn = column;
    renameBox = new QLineEdit(viewport());
    renameBox->setObjectName(QStringLiteral("qt_renamebox"));
    renameBox->setFrame(false);
    renameBox->setText(item->text(column));
    renameBox->selectAll();
    renameBox->setGeometry(x, r.y(), w, r.height());
    renameBox->installEventFilter(this);
    renameBox->show();
    renameBox->setFocus();
}

void Q3ListView::finishRename(bool accept)
{
    if (!renameBox)
        return;
    QLineEdit *box = renameBox;
    Q3ListViewItem *item = renameItem;
    // Hiding a focused editor makes it lose the focus, which would bring eventFilter back into
    // this method.
    box->removeEventFilter(this);
    if (item) {
        // The item is called while renameBox is still set, so the editor and its text exist until
        // the item is done.
        if (accept)
            item->okRename(renameColumn);
        else
            item->cancelRename(renameColumn);
    }
    renameBox = nullptr;
    renameItem = nullptr;
    box->hide();
    // This can run inside the editor's own key or focus event, so deleting it at once would
    // destroy an object still handling an event.
    box->deleteLater();
    setFocus();
}
