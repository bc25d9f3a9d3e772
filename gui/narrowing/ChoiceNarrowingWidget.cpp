/*
 * Couples a search field to a list box: a change of the field's text empties the list and refills
 * it from the iterator. The field keeps the focus, and an event filter on it offers key presses to
 * the list first. A click on a row, and Return by way of matchActivated, end in the virtual
 * itemClicked, so a subclass decides what a choice does. The constructor leaves the list empty
 * under a "Working" badge, so refreshMatches has to run once before anything shows.
 */
#include "ChoiceNarrowingWidget.h"

#include "NarrowingKeys.h"

#include <base/qtx/MatchIterator.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/groups/ShellHost.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/MatchListBoxItem.h>
#include <gui/paint/FillStyle.h>
#include <gui/q3/Q3PopupMenu.h>

#include <QKeyEvent>
#include <QSet>
#include <QVBoxLayout>

ChoiceNarrowingWidget::ChoiceNarrowingWidget(MatchIterator *matches, QWidget *parent, const char *name,
                                             Qt::WindowFlags flags, bool popupMode)
    : CorvelFrame(parent, name, flags), iterator(matches), popup(popupMode)
{
    setFrameStyle(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    search = new SearchBox(this, nullptr, popup ? SearchBox::CloseButton : SearchBox::ClearButton);
    edit = search->lineEdit();
    edit->setHintShownWhileFocused(true);
    edit->installEventFilter(this);
    list = new CorvelListBox(this, nullptr);
    // Without this a click on a row would take the focus from the field and end the typing.
    list->setFocusPolicy(Qt::NoFocus);
    if (popup) {
        list->setFrameStyle(QFrame::NoFrame);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->hide();
    } else {
        list->setFrameStyle(QFrame::Box | QFrame::Plain);
        list->setLineWidth(1);
    }
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(popup ? QMargins(4, 4, 4, 4) : QMargins());
    layout->setSpacing(popup ? 0 : 5);
    layout->addWidget(search, 0, Qt::AlignTop);
    layout->addWidget(list, 0);
    connect(edit, &QLineEdit::textChanged, this, &ChoiceNarrowingWidget::textChanged);
    if (popup) {
        connect(search, &SearchBox::closeClicked, this, &ChoiceNarrowingWidget::close);
        connect(list, &Q3ListBox::onItem, this, &ChoiceNarrowingWidget::listBoxOnItem);
    }
    setFocusProxy(edit);
    edit->setBadgeText(QStringLiteral("Working"));
    connect(list, qOverload<Q3ListBoxItem *>(&Q3ListBox::clicked), this, &ChoiceNarrowingWidget::itemClicked);
}

// Defined here, where MatchIterator is a complete type, because the unique_ptr has to delete it
// and the header only forward-declares it.
ChoiceNarrowingWidget::~ChoiceNarrowingWidget() = default;

void ChoiceNarrowingWidget::refreshMatches(bool keepDuplicates)
{
    const QString filter = edit->text().toLower().simplified();
    list->clear();
    // With no iterator the list stays empty, and the height and the badge keep their earlier
    // state.
    if (!iterator)
        return;
    QSet<QString> seen;
    int current = -1;
    for (const MatchResult &match : iterator->match(filter)) {
        if (!keepDuplicates && seen.contains(match.text))
            continue;
        seen.insert(match.text);
        // The item enters the list through its constructor, which is why count() - 1 below is its
        // row.
        new MatchListBoxItem(list, match);
        // Case counts here: "Main" is no start for "ma", "make" is.
        if (current < 0 && match.text.startsWith(filter))
            current = int(list->count()) - 1;
    }
    const bool any = list->count() > 0;
    if (any)
        list->setCurrentItem(qMax(current, 0));
    // Row 0 gives the height for all rows, and at most 20 are counted: 50 rows of 18 pixels give
    // 360, an empty list gives 0 without touching item(0).
    const int rows = any ? qMin(int(list->count()), 20) * list->item(0)->height(list) : 0;
    if (popup)
        list->setFixedHeight(rows + 1);
    // Must follow the resizing, since which rows are in view depends on the list's height.
    if (any)
        list->ensureCurrentVisible();
    if (popup) {
        const QMargins margins = layout->contentsMargins();
        setFixedHeight(rows + search->sizeHint().height() + margins.top() + margins.bottom());
        list->setVisible(any);
    }
    if (any)
        clearBadge();
    else
        edit->setBadgeText(noMatchText, FillStyle(0xF01));
}

MatchResult ChoiceNarrowingWidget::selectedMatch() const
{
    // With nothing selected, or a row of another kind, the cast gives null and the result is
    // empty.
    const auto *item = dynamic_cast<const MatchListBoxItem *>(list->selectedItem());
    return item ? item->match() : MatchResult();
}

void ChoiceNarrowingWidget::textChanged()
{
    refreshMatches(true);
}

void ChoiceNarrowingWidget::clearBadge()
{
    edit->setBadgeText(QString());
}

void ChoiceNarrowingWidget::matchActivated(int index)
{
    itemClicked(list->item(index));
}

void ChoiceNarrowingWidget::itemClicked(Q3ListBoxItem *) {}

void ChoiceNarrowingWidget::syncItem(int) {}

void ChoiceNarrowingWidget::listBoxOnItem(Q3ListBoxItem *item)
{
    followHoveredMatch(list, item);
}

// QWidget::close is not virtual, so this slot only hides it: a call through a QWidget pointer
// closes the widget but no menu.
bool ChoiceNarrowingWidget::close()
{
    const bool inMenu = qobject_cast<Q3PopupMenu *>(parentWidget());
    const bool closed = closeNarrowingPopup(this);
    // A chooser in a drop-down menu takes the whole open menu with it, not only its own sub-menu.
    if (inMenu)
        ShellHost::current()->closeActiveMenu();
    return closed;
}

void ChoiceNarrowingWidget::keyPressEvent(QKeyEvent *event)
{
    // The helper has already moved the row and accepted or ignored the event, so only choosing and
    // closing are left to do here.
    switch (narrowingListKey(event, list, edit)) {
    case NarrowingKey::Activate:
        matchActivated(list->currentItem());
        break;
    case NarrowingKey::Close:
        // Alt closes only the pop-up shape; a dialog's chooser leaves it to the dialog.
        if (popup)
            close();
        else
            event->ignore();
        break;
    default:
        break;
    }
}

bool ChoiceNarrowingWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int next = narrowingTabStep(key, list);
        // An answer of -1, from an empty list, still counts as handled, so Tab never moves the
        // focus out of the field.
        if (next != -2) {
            syncItem(next);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // A dialog's chooser leaves Escape to the dialog.
            if (popup)
                close();
            return CorvelFrame::eventFilter(watched, event);
        }
        // Return and Enter reach the field first, so an owner that listens to its returnPressed
        // (a dialog's accept) hears them; the field leaves them to keyPressEvent, which chooses.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return CorvelFrame::eventFilter(watched, event);
        // The accepted flag decides who gets the key: Down is accepted and stops here, while a
        // letter comes back ignored and goes on to the field as typed text.
        keyPressEvent(key);
        return key->isAccepted();
    }
    return CorvelFrame::eventFilter(watched, event);
}

void ChoiceNarrowingWidget::selectText(const QString &text)
{
    // The comparison heeds case and sees only the rows of the latest refreshMatches, so call this
    // after it.
    for (int i = 0; i < int(list->count()); ++i)
        if (auto *match = dynamic_cast<MatchListBoxItem *>(list->item(i)); match && match->match().text == text)
            list->setCurrentItem(i);
}

void ChoiceNarrowingWidget::setMargin(int margin)
{
    // A pop-up's fixed height is worked out from these margins in refreshMatches, so a new margin
    // counts there from the next refresh.
    layout->setContentsMargins(margin, margin, margin, margin);
}
