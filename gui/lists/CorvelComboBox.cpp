/*
 * Extends QComboBox with a text for the empty state, hints, tool tips and a popup sized to its
 * items, and offers free functions that add pixmap items to any QComboBox. The line edit pointer
 * is set only for an editable box; without it the hint setters do nothing and the hint is empty.
 * The text of the empty state is painted over what the base class drew and is no item of the box.
 */
#include "CorvelComboBox.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/HintText.h>
#include <gui/icons/TextPixmap.h>

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOption>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

CorvelComboBox::CorvelComboBox(QWidget *parent, const char *name, bool editable) : QComboBox(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (editable) {
        setEditable(true);
        edit = new CorvelLineEdit(this, nullptr);
        // This replaces, and deletes, the plain line edit that setEditable(true) made.
        setLineEdit(edit);
        edit->setHintText(hintTextFor(name));
    }
}

CorvelComboBox::CorvelComboBox(bool editable, QWidget *parent, const char *name)
    : CorvelComboBox(parent, name, editable)
{
    setAttribute(Qt::WA_MouseTracking);
}

void CorvelComboBox::keyPressEvent(QKeyEvent *e)
{
    // Only a selection of the whole text is dropped; a partly selected text stays as it is.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && lineEdit()
        && lineEdit()->selectedText() == lineEdit()->text())
        lineEdit()->deselect();
    QComboBox::keyPressEvent(e);
}

void CorvelComboBox::showPopup()
{
    // Measured once, with the items present at the first popup; clear() doesn't reset the flag.
    // For example, a widest text of 120, a scroll bar of 14 and icons of 16 give 120 + 14 + 22 =
    // 156, and in a box 100 wide the popup gets at least 164.
    if (!popupWidthSet) {
        popupWidthSet = true;
        const QFontMetrics metrics(view()->font());
        int width = 0;
        bool icons = false;
        for (int i = 0; i < count(); ++i) {
            width = qMax(width, metrics.horizontalAdvance(itemText(i)));
            icons = icons || !itemIcon(i).isNull();
        }
        if (count() > maxVisibleItems())
            width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (icons)
            width += iconSize().width() + 6;
        view()->setMinimumWidth(qMax(width, this->width()) + 8);
    }
    QComboBox::showPopup();
}

// QComboBox::clear() isn't virtual, so a call through a QComboBox pointer leaves the flag alone.
void CorvelComboBox::clear()
{
    QComboBox::clear();
    state = false;
}

void CorvelComboBox::setEmptyText(const QString &text, const FillStyle &style)
{
    if (text == empty && style == emptyStyle)
        return;
    empty = text;
    emptyStyle = style;
    update();
}

void CorvelComboBox::setEmptyText(const QString &text)
{
    setEmptyText(text, emptyStyle);
}

void CorvelComboBox::setHintText(const QString &text)
{
    if (edit)
        edit->setHintText(text);
}

QString CorvelComboBox::hintText() const
{
    return edit ? edit->hintText() : QString();
}

void CorvelComboBox::setHintShownWhileFocused(bool shown)
{
    if (edit)
        edit->setHintShownWhileFocused(shown);
}

void CorvelComboBox::setToolTipText(const QString &text, bool elided)
{
    toolTipText = text;
    elidedToolTip = elided;
}

bool CorvelComboBox::currentTextCutOff() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style tells how much the frame and arrow leave for the text. An edit field of 100 with a
    // 16-pixel icon has room for 79.
    int room = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    if (!itemIcon(currentIndex()).isNull())
        room -= iconSize().width() + 5;
    return fontMetrics().horizontalAdvance(currentText()) > room;
}

bool CorvelComboBox::event(QEvent *e)
{
    // Without a text of its own the box leaves the event to QComboBox, so a tip set with
    // setToolTip() still shows.
    if (e->type() != QEvent::ToolTip || toolTipText.isEmpty())
        return QComboBox::event(e);
    const QString tip = elidedToolTip && currentTextCutOff() ? currentText() : toolTipText;
    QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), tip, this);
    return true;
}

void ComboBox::wheelEvent(QWheelEvent *event)
{
    // An ignored event goes on to the parent, so a page can scroll under the pointer without
    // changing the box's value.
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

void insertComboItem(QComboBox *box, const QPixmap &pixmap, const QString &text, int index)
{
    const QSize icon = box->iconSize();
    if (pixmap.width() > icon.width() || pixmap.height() > icon.height())
        box->setIconSize(pixmap.size());
    box->insertItem(index < 0 ? box->count() : index, QIcon(pixmap), text, QVariant());
}

void insertComboItems(QComboBox *box, const QPixmap &pixmap, const QStringList &texts, int index)
{
    // Counting up keeps the order of the texts: three of them from index 2 on land at 2, 3 and 4.
    int at = index < 0 ? box->count() : index;
    for (const QString &text : texts)
        box->insertItem(at++, QIcon(pixmap), text);
}

void insertComboEntry(QComboBox *box, const ComboEntry &entry, int mode)
{
    if (mode == 1)
        box->addItem(entry.text);
    else if (mode == 0)
        insertComboItem(box, entry.pixmap, QString(), -1);
    else if (mode == 2)
        insertComboItem(box, entry.pixmap, entry.text, -1);
}

void CorvelComboBox::paintEvent(QPaintEvent *e)
{
    QComboBox::paintEvent(e);
    if (count() > 0 || empty.isEmpty())
        return;
    QPainter p(this);
    // Both corners belong to the rectangle, so a box of 120 by 24 gives 4 to 100 across and 2 to
    // 21 down, clear of the arrow at the right.
    const QRect r(QPoint(4, 2), QPoint(width() - 20, height() - 3));
    if (emptyStyle.isNull()) {
        p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, empty);
        return;
    }
    const QPixmap pm = makeTextPixmap(emptyStyle, empty, font(), 15, 0, 7);
    // In that rectangle, 97 wide, a badge 40 wide starts at 4 + 48 - 20 = 32.
    const int left = r.left() + (r.right() - r.left() + 1) / 2 - pm.width() / 2;
    const int top = r.top() + (r.bottom() - r.top() + 1) / 2 - pm.height() / 2;
    p.drawPixmap(left, top, pm);
}
