/*
 * Turns key events into row moves or into an answer the calling widget acts on. Moves are carried
 * out here, while choosing and closing are only reported, because they differ between the widgets.
 * The accepted flag of the event always agrees with the answer.
 */
#include "NarrowingKeys.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/ListBoxNavigation.h>
#include <gui/lists/MatchListBoxItem.h>
#include <gui/q3/Q3PopupMenu.h>

#include <QKeyEvent>

namespace {
NarrowingKey moveListRow(QKeyEvent *event, CorvelListBox *list, CorvelLineEdit *field)
{
    const int c = list->currentItem();
    const int n = int(list->count());
    // Other modifiers, such as the keypad flag, are masked out, so Enter and the arrows on the
    // keypad count as bare keys. Alt is exempt from the test below, as its own press can carry the
    // Alt modifier.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool ctrl = mods == Qt::ControlModifier;
    // Only the bare keys move or choose (Home and End also with Control); a key held with
    // Shift, Control or Alt goes on to the parent.
    if (mods != Qt::NoModifier && !(ctrl && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) &&
        event->key() != Qt::Key_Alt)
        return NarrowingKey::Ignored;
    switch (event->key()) {
    case Qt::Key_Up:
        field->setBadgeText(QString());
        // On the first row nothing moves, yet the key still counts as Moved and is not passed on.
        if (c > 0)
            list->setCurrentItem(c - 1);
        return NarrowingKey::Moved;
    case Qt::Key_Down:
        field->setBadgeText(QString());
        if (c + 1 < n)
            list->setCurrentItem(c + 1);
        return NarrowingKey::Moved;
    case Qt::Key_Home:
    case Qt::Key_End:
        // Bare Home and End belong to the text cursor while the user is in the field.
        if (!ctrl && field->hasFocus())
            return NarrowingKey::Ignored;
        field->setBadgeText(QString());
        list->setCurrentItem(event->key() == Qt::Key_Home ? 0 : n - 1);
        return NarrowingKey::Moved;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return NarrowingKey::Activate;
    case Qt::Key_PageDown:
        field->setBadgeText(QString());
        listBoxPageDown(list);
        return NarrowingKey::Moved;
    case Qt::Key_PageUp:
        field->setBadgeText(QString());
        listBoxPageUp(list);
        return NarrowingKey::Moved;
    case Qt::Key_Alt:
        return NarrowingKey::Close;
    default:
        return NarrowingKey::Ignored;
    }
}

} // namespace

NarrowingKey narrowingListKey(QKeyEvent *event, CorvelListBox *list, CorvelLineEdit *field)
{
    const NarrowingKey key = moveListRow(event, list, field);
    // Set both ways, because a key event starts out accepted and an unused one would otherwise
    // stop at the widget.
    event->setAccepted(key != NarrowingKey::Ignored);
    return key;
}

int narrowingTabStep(const QKeyEvent *event, CorvelListBox *list)
{
    if (event->key() == Qt::Key_Tab)
        listBoxNext(list, true);
    else if (event->key() == Qt::Key_Backtab)
        listBoxPrevious(list, true);
    else
        return -2;
    return list->currentItem();
}

void followHoveredMatch(Q3ListBox *list, Q3ListBoxItem *item)
{
    // Null and rows of another kind fail the cast, so the current row stays when the mouse is not
    // over a match.
    if (dynamic_cast<MatchListBoxItem *>(item))
        list->setCurrentItem(item);
}

bool closeNarrowingPopup(QWidget *popup)
{
    const bool closed = popup->QWidget::close();
    // The menu is closed even if the pop-up refused to close; the result speaks for the pop-up
    // alone.
    if (auto *menu = qobject_cast<Q3PopupMenu *>(popup->parentWidget()))
        menu->close();
    return closed;
}
