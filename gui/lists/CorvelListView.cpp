/*
 * Adds hover tracking, remembered column widths, nested sort suspension, an overlay text and mouse
 * handling by row kind to the Qt 3 style list view. The hovered row is a plain pointer, dropped
 * when the pointer leaves the rows or the view is cleared, and through forgetHover(); it must not
 * outlive its row. Widths go from the header to the settings after the user sized a column and on
 * destruction, and come back once, in viewportResizeEvent(). Mouse handlers get contents
 * coordinates and convert them to viewport ones to find the row.
 */
#include "CorvelListView.h"

#include "AdornedListViewItem.h"
#include "CorvelListViewItem.h"

#include <gui/paint/FillStyle.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3Header.h>
#include <gui/q3/Q3ListViewItemIterator.h>
#include <gui/q3/Q3PopupMenu.h>
#include <gui/style/CorvelStyle.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

QColor CorvelListView::firstRowColor(255, 255, 255);
QColor CorvelListView::secondRowColor(240, 240, 240);

CorvelListView::CorvelListView(QWidget *parent, const char *name, Qt::WindowFlags f, int options)
    : QTx::ListView(parent, name, f)
{
    // Both colours are static, so making a view sets them back for all views.
    firstRowColor = QColor(255, 255, 255);
    secondRowColor = QColor(240, 240, 240);
    header()->setFixedHeight(fontMetrics().lineSpacing() + 8);
    if (name && *name && (options & RememberHeaderSizes) && parent) {
        // The key names the nearest dialog, or the top-level window when the view is in none.
        QObject *owner = nullptr;
        for (QObject *p = parent; p; p = p->parent()) {
            owner = p;
            if (qobject_cast<QDialog *>(p))
                break;
        }
        remembersWidths = true;
        // A view "files" in a dialog "Options" gets "Environment/Options/Headers/files". Two views
        // with the same name and owner would share their widths, so names have to differ within a
        // dialog.
        settingsKey = QStringLiteral("Environment/%1/Headers/%2").arg(owner->objectName(), QString::fromLatin1(name));
        headerSizesProperty = new PropertyClass(settingsKey, PropertyType::String, QString(), QString(), QString(),
                                                QString(), QString(), 0);
        headerSizesValue = new EnvironmentPropertyValue(headerSizesProperty, 1);
    }
    setContentsMargins(0, 0, 0, 0);
    if (options & BoxFrame) {
        setLineWidth(1);
        setFrameStyle(QFrame::Box | QFrame::Plain);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    setItemMargin(0);
    setFocusPolicy(Qt::ClickFocus);
    header()->setMovingEnabled(false);
    connect(this, &Q3ListView::onItem, this, &CorvelListView::hyperlinkOnItem);
    connect(this, &Q3ListView::onViewport, this, &CorvelListView::hyperlinkOnViewport);
    connect(header(), &Q3Header::sizeChange, this, &CorvelListView::headerSizeChange);
    // The header's mouse events arrive at its viewport.
    header()->installEventFilter(this);
    header()->viewport()->installEventFilter(this);
}

CorvelListView::~CorvelListView()
{
    // The hover goes first, so nothing that runs while the rows are deleted can reach one through
    // it. The widths are saved while the header still has its sections.
    hovered = nullptr;
    saveHeaderSizes();
    // The rows go while this part of the view still exists, since they look at it.
    Q3ListView::clear();
    // The value was made from the property, so it is deleted before it.
    delete headerSizesValue;
    delete headerSizesProperty;
}

void CorvelListView::saveHeaderSizes()
{
    if (!headerSizesValue)
        return;
    QStringList sizes;
    // The last section is left out: columns of 120, 80 and 200 are stored as "120,80".
    for (int section = 0; section + 1 < header()->count(); ++section)
        sizes.append(QString::number(header()->sectionSize(section)));
    headerSizesValue->setValue(sizes.join(QLatin1Char(',')));
}

bool CorvelListView::hasStoredHeaderSizes() const
{
    return headerSizesValue && !headerSizesValue->value().isEmpty();
}

// Needs headerSizesValue, which the constructor sets together with remembersWidths, the flag the
// caller tests. Stored sizes beyond the column count are ignored, and sections without one keep
// their width.
void CorvelListView::applyHeaderSizes()
{
    const QStringList sizes = headerSizesValue->value().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < sizes.size() && i < header()->count(); ++i)
        header()->resizeSection(i, sizes[i].toInt());
}

void CorvelListView::setStyleFlags(int f)
{
    if (flags == f)
        return;
    flags = f;
    viewport()->update();
}

bool CorvelListView::hasVisibleTopLevelItem() const
{
    for (Q3ListViewItem *i = firstChild(); i; i = i->nextSibling())
        if (i->isVisible())
            return true;
    return false;
}

void CorvelListView::setOverlayText(const QString &text, int style, float value)
{
    overlay.set(text, style, value, viewport());
}

void CorvelListView::setOpenRecursive(Q3ListViewItem *item, bool open)
{
    if (!item)
        return;
    setOpen(item, open);
    for (Q3ListViewItem *c = item->firstChild(); c; c = c->nextSibling())
        setOpenRecursive(c, open);
}

// Null for an empty view, and also when the last row is no CorvelListViewItem.
CorvelListViewItem *CorvelListView::lastTopLevelItem() const
{
    Q3ListViewItem *last = firstChild();
    while (last && last->nextSibling())
        last = last->nextSibling();
    return dynamic_cast<CorvelListViewItem *>(last);
}

// Calls nest: after two suspensions the sorting returns with the second resumeSorting(). The base
// class is called directly, because this class's setSorting() would overwrite the kept column with
// -1.
void CorvelListView::suspendSorting()
{
    if (sortSuspendCount++ == 0)
        Q3ListView::setSorting(-1, true);
}

void CorvelListView::resumeSorting()
{
    // A call without a matching suspension is ignored, which keeps the count from going below
    // zero.
    if (sortSuspendCount == 0)
        return;
    if (--sortSuspendCount == 0)
        Q3ListView::setSorting(sortColumnKept, sortAscendingKept);
}

QFont CorvelListView::itemFont(const QWidget *view, int column, bool bold, bool underline, bool fixed)
{
    // Bold and underline reach only column 0, or any column in the fixed font; other cells get the
    // view's font unchanged.
    if (column >= 1 && !fixed)
        return view->font();
    QFont font = fixed ? defaultMonospaceFont() : view->font();
    font.setWeight(bold ? 75 : 50);
    font.setUnderline(underline);
    return font;
}

void CorvelListView::expandAll()
{
    for (Q3ListViewItemIterator it(this); *it; ++it)
        setOpen(*it, true);
}

void CorvelListView::collapseAll()
{
    for (Q3ListViewItemIterator it(this); *it; ++it)
        setOpen(*it, false);
}

void CorvelListView::hyperlinkOnItem(Q3ListViewItem *item)
{
    CorvelListViewItem *previous = hovered;
    // Changed before either row repaints, so painting that asks for the hovered row already gets
    // the new one.
    hovered = dynamic_cast<CorvelListViewItem *>(item);
    if (hovered)
        hovered->repaint();
    if (previous && previous != hovered)
        previous->repaint();
}

void CorvelListView::hyperlinkOnViewport()
{
    CorvelListViewItem *previous = hovered;
    hovered = nullptr;
    if (previous)
        previous->repaint();
    viewport()->unsetCursor();
}

// Compares addresses and repaints nothing, so the row itself isn't touched.
void CorvelListView::forgetHover(CorvelListViewItem *item)
{
    if (hovered == item)
        hovered = nullptr;
}

// Editors are removed from all rows before the item gets its own, so no other row keeps any. A
// null item only removes them.
void CorvelListView::updateAdornments(Q3ListViewItem *item)
{
    for (Q3ListViewItemIterator it(this); *it; ++it)
        if (auto *adorned = dynamic_cast<AdornedListViewItem *>(*it))
            adorned->removeEditors();
    if (auto *adorned = dynamic_cast<AdornedListViewItem *>(item))
        adorned->createEditors();
}

void CorvelListView::headerSizeChange(int section, int oldSize, int newSize)
{
    // Sizes set by code, as in applyHeaderSizes(), arrive here too; only a change while a mouse
    // button is down on the header counts as the user's.
    if (!headerPressed)
        return;
    headerSized = true;
    emit userHeaderSizeChange(section, oldSize, newSize);
}

// Keeps the choice for resumeSorting(). During a suspension it still takes effect at once, and the
// last resume applies it again.
void CorvelListView::setSorting(int column, bool ascending)
{
    sortColumnKept = column;
    sortAscendingKept = ascending;
    QTx::ListView::setSorting(column, ascending);
}

void CorvelListView::clear()
{
    // Dropped before the rows are deleted, or the next hover change would repaint a row that is
    // gone.
    hovered = nullptr;
    QTx::ListView::clear();
}

bool CorvelListView::eventFilter(QObject *watched, QEvent *e)
{
    // A press sets headerPressed, headerSizeChange() then marks headerSized, and the release saves
    // and resets both. The events are only watched here; the base class decides whether they go
    // on.
    if (watched == header() || watched == header()->viewport()) {
        if (e->type() == QEvent::MouseButtonPress)
            headerPressed = true;
        else if (e->type() == QEvent::MouseButtonRelease && headerPressed) {
            headerPressed = false;
            // The settings are written when the IDE closes, before its windows go: widths the user
            // gave are stored at once, not only when the view is destroyed. A click that sized
            // nothing (one that sorts) stores nothing.
            if (headerSized)
                saveHeaderSizes();
            headerSized = false;
        }
    }
    return QTx::ListView::eventFilter(watched, e);
}

QSize CorvelListView::sizeHint() const
{
    QSize s = QTx::ListView::sizeHint();
    // In a popup menu the width includes room for a scroll bar, and the height is a fixed 10 that
    // doesn't follow the rows.
    if (qobject_cast<Q3PopupMenu *>(parentWidget())) {
        s.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        s.setHeight(10);
    }
    return s;
}

QSize CorvelListView::minimumSizeHint() const
{
    return header()->isHidden() ? QSize(40, 15) : QSize(40, 40);
}

void CorvelListView::keyPressEvent(QKeyEvent *e) { QTx::ListView::keyPressEvent(e); }

void CorvelListView::leaveEvent(QEvent *e)
{
    CorvelListViewItem *previous = hovered;
    hovered = nullptr;
    if (previous)
        previous->repaint();
    QTx::ListView::leaveEvent(e);
}

void CorvelListView::resizeEvent(QResizeEvent *e)
{
    // The flag marks viewport resizes that come from the view's own resize; viewportResizeEvent()
    // leaves the header alone for those.
    inResizeEvent = true;
    QTx::ListView::resizeEvent(e);
    inResizeEvent = false;
}

// Claims success while keeping the focus here, so Tab doesn't move on to another widget.
bool CorvelListView::focusNextPrevChild(bool)
{
    setFocus(Qt::OtherFocusReason);
    return true;
}

// The order of the tests matters: check box, link row, the opener of a title, row buttons, and
// last the base class. A check box only emits its signal and the press goes on to the other tests,
// which use the row again, so a receiver must not delete it.
void CorvelListView::contentsMousePressEvent(QMouseEvent *e)
{
    const QPoint vp = contentsToViewport(e->pos());
    auto *item = dynamic_cast<CorvelListViewItem *>(itemAt(vp));
    if (!item) {
        QTx::ListView::contentsMousePressEvent(e);
        return;
    }
    if (item->hasCheckBox() && item->isEnabled()) {
        // Measured from the left edge of the row's column-0 cell, wherever the tree puts it.
        const int s = item->checkBoxSize();
        const int cellLeft = header()->sectionPos(0) + indentOf(item) * treeStepSize();
        // Across, contents coordinates match the header's section positions; down, itemRect() is
        // in viewport coordinates. With a cell at 0, an indent of 40, no margin and a box size of
        // 13, hits run from 45 to 55 across and from 2 to 12 below the row's top.
        const int x = e->pos().x() - cellLeft - itemMargin() - 5;
        const int y = vp.y() - itemRect(item).top() - 2;
        if (x >= 0 && x <= s - 3 && y >= 0 && y <= s - 3)
            emit checkboxClicked(item);
    }
    const int kind = item->rowKind();
    if (kind == CorvelListViewItem::LinkRow) {
        e->accept();
        // The header's offset makes up for horizontal scrolling: at an offset of 50, a press at 30
        // in the viewport lies at 80 in the header.
        const int column = header()->mapToLogical(header()->mapToIndex(header()->sectionAt(header()->offset() + vp.x())));
        // Other buttons end here, accepted but without selecting the row.
        if (e->button() != Qt::LeftButton)
            return;
        if (column == 0) {
            setSelected(item, true);
            e->accept();
        }
        QTx::ListView::contentsMousePressEvent(e);
        return;
    }
    // The range test relies on the title kinds standing next to each other in the enum. The strip
    // of 17 pixels is measured in the viewport, so it stays at the visible left edge when the view
    // is scrolled sideways.
    if (kind >= CorvelListViewItem::TopLevelTitle && kind <= CorvelListViewItem::AutomaticTitle && vp.x() <= 17) {
        e->accept();
        // Escape makes an open rename box give up its edit. The event is posted, so it arrives
        // after this handler has returned, and the event queue deletes it.
        if (QObject *rename = viewport()->findChild<QObject *>(QStringLiteral("qt_renamebox")))
            QCoreApplication::postEvent(rename, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        setOpen(item, !item->isOpen());
        return;
    }
    int index = -1;
    if (item->buttonAt(vp, &index)) {
        item->buttonClicked(index);
        return;
    }
    QTx::ListView::contentsMousePressEvent(e);
}

void CorvelListView::contentsMouseReleaseEvent(QMouseEvent *e) { QTx::ListView::contentsMouseReleaseEvent(e); }

void CorvelListView::contentsMouseMoveEvent(QMouseEvent *e)
{
    const QPoint vp = contentsToViewport(e->pos());
    auto *item = dynamic_cast<CorvelListViewItem *>(itemAt(vp));
    bool pointing = false;
    if (item) {
        const int column = header()->mapToLogical(header()->mapToIndex(header()->sectionAt(header()->offset() + vp.x())));
        // The hand shows over a row button and over column 0 of a link row, the places
        // contentsMousePressEvent() acts on, so the two have to agree.
        pointing = item->buttonAt(vp, nullptr) || (item->rowKind() == CorvelListViewItem::LinkRow && column == 0);
    }
    if (pointing)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
    QTx::ListView::contentsMouseMoveEvent(e);
}

void CorvelListView::viewportPaintEvent(QPaintEvent *e)
{
    // The rows are painted first, so the overlay lies on top of them.
    QTx::ListView::viewportPaintEvent(e);
    if (!overlayShowing())
        return;
    QPainter p(viewport());
    overlay.paint(&p, font(), QRect(0, 0, viewport()->width(), viewport()->height()));
}

void CorvelListView::viewportResizeEvent(QResizeEvent *e)
{
    QTx::ListView::viewportResizeEvent(e);
    // The height of a wrapped row depends on the width it gets. The count saves walking through
    // all the rows when none wraps.
    if (wrappedItems > 0)
        for (Q3ListViewItemIterator it(this); *it; ++it) {
            auto *item = dynamic_cast<CorvelListViewItem *>(*it);
            if (item && item->isWordWrap())
                item->invalidateHeight();
        }
    // Stored widths are applied once the columns exist; later resizes keep what the user set.
    if (remembersWidths && !widthsApplied && header()->count() > 0) {
        // Set before the widths are applied, so a resize that this brings about can't apply them a
        // second time.
        widthsApplied = true;
        applyHeaderSizes();
    }
    if (!inResizeEvent)
        header()->adjustHeaderSize();
    // The overlay is laid out in the whole viewport, so repainting just the newly exposed part
    // would leave pieces of it in the old place.
    if (overlayShowing())
        viewport()->update();
}

bool CorvelListView::styleDrawsBranches() const
{
    // A style derived from CorvelStyle counts as well.
    return qobject_cast<const CorvelStyle *>(style()) != nullptr;
}
