/*
 * Puts editor widgets over column 1 of a row and runs the pop-ups opened from them. The editors
 * are children of the list's viewport and are placed again whenever a cell of the row is painted.
 * The button calls editProperty, which does nothing here and is left to derived rows;
 * showChoiceList and showTargetSelector open a pop-up, install the row as its event filter and
 * route its selection to setValue. Two flags, popupArmed and swallowButtonPress, carry mouse state
 * from one event to the next, so that the click that opens or closes a pop-up is not taken for a
 * second command.
 */
#include "AdornedListViewItem.h"

#include "CorvelListBox.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/narrowing/TargetSelectionWidget.h>
#include <gui/q3/Q3Header.h>
#include <gui/q3/Q3ListView.h>
#include <settings/PropertyClass.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

AdornedListViewItem::AdornedListViewItem(Q3ListView *view, Q3ListViewItem *after) : CorvelListViewItem(view, after) {}

AdornedListViewItem::AdornedListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after)
    : CorvelListViewItem(parent, after)
{
}

// The editors are not children of the row, so they have to be removed explicitly. A virtual call
// made from here runs this class's removeEditors, not an override in a derived row.
AdornedListViewItem::~AdornedListViewItem()
{
    removeEditors();
    closeChoiceList();
    closeTargetSelector();
    button = nullptr;
    edit = nullptr;
}

void AdornedListViewItem::createEditors() {}

// Deletion is deferred so that this can run inside a signal sent by one of the editors. The
// pointers are cleared at once, so layoutEditors no longer touches them.
void AdornedListViewItem::removeEditors()
{
    if (button)
        button->deleteLater();
    if (edit)
        edit->deleteLater();
    button = nullptr;
    edit = nullptr;
}

void AdornedListViewItem::focusEditor()
{
    if (edit)
        edit->setFocus(Qt::OtherFocusReason);
}

void AdornedListViewItem::setValue() {}
void AdornedListViewItem::editProperty() {}

static QIcon dropDownIcon()
{
    QPixmap pm(10, 3);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(5, 3)}));
    return QIcon(pm);
}

static QIcon ellipsisIcon()
{
    QPixmap pm(10, 2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // Squares of 2 pixels at 0, 4 and 8 end on pixel 9 and so span the full width of 10.
    for (int x : {0, 4, 8})
        p.fillRect(x, 0, 2, 2, Qt::black);
    return QIcon(pm);
}

QToolButton *AdornedListViewItem::makeEditButton(bool dropDown)
{
    Q3ListView *lv = listView();
    auto *b = new QToolButton(lv->viewport());
    b->setObjectName(QStringLiteral("edit-toolbutton:flat"));
    // A provisional size; layoutEditors fits the button to the row's height.
    b->setFixedSize(14, 14);
    b->setIcon(dropDown ? dropDownIcon() : ellipsisIcon());
    b->setIconSize(dropDown ? QSize(10, 3) : QSize(10, 2));
    b->setAutoRaise(true);
    // A click on the button must not take the keyboard focus from the line edit.
    b->setFocusPolicy(Qt::NoFocus);
    button = b;
    return b;
}

void AdornedListViewItem::addEditButton()
{
    QToolButton *b = makeEditButton(true);
    // Lets eventFilter swallow the press that has just closed the pop-up.
    b->installEventFilter(this);
    // A list opens on the press, as a combo box's does.
    connect(b, &QToolButton::pressed, this, &AdornedListViewItem::editProperty);
}

void AdornedListViewItem::addEditButtonClicked()
{
    QToolButton *b = makeEditButton(false);
    connect(b, &QToolButton::clicked, this, &AdornedListViewItem::editProperty);
}

void AdornedListViewItem::addLineEdit()
{
    auto *line = new CorvelLineEdit(listView()->viewport(), "edit-lineedit:flat");
    line->setFrame(false);
    line->setFocusPolicy(Qt::ClickFocus);
    edit = line;
}

// The slot is looked up through the virtual metaObject(), so one declared by a derived class is
// found. This class has just setValue() without arguments, and connecting to the missing slot
// would fail at run time.
void AdornedListViewItem::addLineEditWithButton()
{
    addLineEdit();
    // The slot taking the text belongs to the property rows derived from this one.
    if (metaObject()->indexOfSlot("setValue(QString)") >= 0)
        connect(edit, SIGNAL(textChanged(QString)), this, SLOT(setValue(QString)));
    addEditButtonClicked();
}

// With sections 100 and 80 wide, no scrolling and a row from 40 to 57, h is 17 and the origin is x
// 102. The button is 19 square and leaves 81 - 19 = 62 for the edit, which spans 102 to 164. The
// button goes to x 162, overlaps the edit by 2 pixels and is raised above it.
void AdornedListViewItem::layoutEditors()
{
    Q3ListView *lv = listView();
    if ((!edit && !button) || !lv || !lv->isVisible())
        return;
    QRect r = lv->itemRect(this);
    // A row that is scrolled out of view has no valid rectangle, so it is brought into view and
    // measured again.
    if (!r.isValid()) {
        lv->ensureItemVisible(this);
        r = lv->itemRect(this);
    }
    const int top = r.top();
    const int bottom = r.bottom();
    // moveChild expects contents coordinates, while itemRect answers in viewport coordinates.
    const QPoint origin = lv->viewportToContents(QPoint(lv->header()->sectionSize(0) + 2, top));
    int avail = lv->header()->sectionSize(1) + 1;
    const int h = bottom - top;
    // The button comes first because its width is taken off what remains for the edit.
    if (button) {
        button->setFixedSize(h + 2, h + 2);
        avail -= h + 2;
        lv->moveChild(button, origin.x() + avail - 2, origin.y() - 1);
        button->show();
        button->raise();
    }
    if (edit) {
        edit->setFixedHeight(h);
        edit->setFixedWidth(avail);
        lv->moveChild(edit, origin.x(), origin.y());
        edit->show();
    }
}

void AdornedListViewItem::paintCellWithEditors(QPainter *p, const QColorGroup &cg, int column, int width, int alignment)
{
    // Placing the editors from the paint keeps them aligned after the row moves or a column
    // changes width.
    layoutEditors();
    CorvelListViewItem::paintCell(p, cg, column, width, alignment);
}

void AdornedListViewItem::paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment)
{
    paintCellWithEditors(p, cg, column, width, alignment);
}

// Works on a pop-up that is still hidden; both callers show it afterwards.
void AdornedListViewItem::placePopup(QWidget *popup)
{
    Q3ListView *lv = listView();
    popup->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    popup->setFixedWidth(lv->header()->sectionSize(1) + 1);
    const QRect r = lv->itemRect(this);
    QPoint at(r.left() + lv->columnWidth(0), r.bottom());
    // itemRect counts from the viewport, which begins below the header, but the point is mapped
    // from the list view itself.
    if (!lv->header()->isHidden())
        at.ry() += lv->header()->height();
    popup->move(lv->mapToGlobal(at));
    if (auto *frame = qobject_cast<QFrame *>(popup)) {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
    }
}

void AdornedListViewItem::showChoiceList(const QStringList &list, int current)
{
    // The release of the press that opened the list may arrive at the list. While unarmed, a
    // release outside it does not close it.
    popupArmed = false;
    closeChoiceList();
    choices = new CorvelListBox(false, listView(), nullptr, Qt::Popup);
    choices->installEventFilter(this);
    // Mouse events arrive at the viewport and keys at the list box, so both are watched;
    // closePopup takes both filters off.
    choices->viewport()->installEventFilter(this);
    choices->insertStringList(list);
    choices->setCurrentItem(current);
    placePopup(choices);
    choices->setHScrollBarMode(Q3ScrollView::AlwaysOff);
    choices->setVScrollBarMode(Q3ScrollView::Auto);
    choices->setMouseTracking(true);
    choices->show();
    choices->setFocus(Qt::OtherFocusReason);
    // Connected last, so that filling the list and preselecting an entry cannot trigger setValue.
    connect(choices, SIGNAL(selected(QString)), this, SLOT(setValue()));
}

void AdornedListViewItem::showTargetSelector(PropertyClass *propertyClass, const QString &currentValue)
{
    popupArmed = false;
    closeTargetSelector();
    // Without a property class the selector opens with no values and no categories.
    const QStringList values = propertyClass ? propertyClass->enumeration() : QStringList();
    const QStringList categories = propertyClass ? propertyClass->enumerationCategories() : QStringList();
    auto *widget = new TargetSelectionWidget(true, true, true, false, values, categories, listView(), nullptr, Qt::Popup);
    selector = widget;
    widget->installEventFilter(this);
    placePopup(widget);
    widget->ensurePolished();
    widget->rebuild(currentValue);
    widget->show();
    widget->setFocus(Qt::OtherFocusReason);
    connect(widget, SIGNAL(selected(QString)), this, SLOT(setValue()));
}

void AdornedListViewItem::closePopup(QWidget *&popup)
{
    if (!popup)
        return;
    // The filter goes first, so that events caused by hiding do not come back to this row.
    popup->removeEventFilter(this);
    if (auto *box = qobject_cast<Q3ScrollView *>(popup))
        box->viewport()->removeEventFilter(this);
    popup->hide();
    // Closing often happens while the pop-up's own event is being handled, so it must outlive this
    // call.
    popup->deleteLater();
    popup = nullptr;
    // The pop-up may have received the release meant for the button, which would otherwise stay
    // drawn as pressed.
    if (button)
        button->setDown(false);
}

void AdornedListViewItem::closeChoiceList()
{
    // A reference to a QWidget pointer cannot bind to the typed member, so a copy is passed and
    // the member is cleared separately.
    QWidget *popup = choices;
    closePopup(popup);
    choices = nullptr;
}

void AdornedListViewItem::closeTargetSelector()
{
    QWidget *popup = selector;
    closePopup(popup);
    selector = nullptr;
}

bool AdornedListViewItem::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == button && button) {
        // The press on the button that closed the pop-up can be delivered to the button as well.
        // Swallowing it once makes a second press close the list instead of reopening it.
        if (e->type() == QEvent::MouseButtonPress && swallowButtonPress) {
            swallowButtonPress = false;
            return true;
        }
        return false;
    }
    QWidget *popup = nullptr;
    // For the list this may be the viewport; the event's position is relative to the watched
    // widget, so that widget's size must be used.
    if (choices && (watched == choices || watched == choices->viewport()))
        popup = static_cast<QWidget *>(watched);
    else if (selector && watched == selector)
        popup = selector;
    if (!popup)
        return false;
    return filterPopupEvent(popup, e);
}

bool AdornedListViewItem::filterPopupEvent(QWidget *watched, QEvent *e)
{
    const QRect inside(0, 0, watched->width(), watched->height());
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *m = static_cast<QMouseEvent *>(e);
        if (inside.contains(m->pos()))
            return false;
        // The event's position is relative to the pop-up, so the button is tested through global
        // coordinates.
        swallowButtonPress = button && button->isVisible() && button->rect().contains(button->mapFromGlobal(m->globalPos()));
        closeChoiceList();
        closeTargetSelector();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *m = static_cast<QMouseEvent *>(e);
        if (inside.contains(m->pos())) {
            // A single click inside the list chooses, as a double click would.
            QMouseEvent choose(QEvent::MouseButtonDblClick, m->pos(), m->windowPos(), m->screenPos(), m->button(),
                               m->buttons() | m->button(), m->modifiers());
            // The synthetic double click passes through this filter again; being inside, it is let
            // through to the list.
            QApplication::sendEvent(watched, &choose);
            return true;
        }
        // Armed means that the pointer has been inside, so a release outside is a drag out of the
        // list and dismisses it.
        if (popupArmed) {
            closeChoiceList();
            closeTargetSelector();
            return true;
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto *m = static_cast<QMouseEvent *>(e);
        if (!popupArmed) {
            if (inside.contains(m->pos()))
                popupArmed = true;
            return false;
        }
        // Also lets through the move sent below, which carries the left button, so the filter does
        // not send it again.
        if (m->buttons() != Qt::NoButton)
            return false;
        QWidget *listArea = choices ? choices->viewport() : nullptr;
        if (listArea && listArea->rect().contains(listArea->mapFromGlobal(m->globalPos()))) {
            // Plain hovering is resent as a drag with the left button held, so the list follows
            // the pointer. The target selector has no such list area and gets its moves unchanged.
            QMouseEvent follow(QEvent::MouseMove, m->pos(), m->windowPos(), m->screenPos(), Qt::LeftButton,
                               Qt::LeftButton, m->modifiers());
            QApplication::sendEvent(watched, &follow);
            return true;
        }
        return false;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
            closeChoiceList();
            closeTargetSelector();
            return true;
        }
        return false;
    default:
        return false;
    }
}
