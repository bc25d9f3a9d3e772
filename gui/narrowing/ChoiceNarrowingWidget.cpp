#include "ChoiceNarrowingWidget.h"

#include "NarrowingKeys.h"

#include <gui/combos/FileMatcher.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/MatchListBoxItem.h>
#include <gui/paint/FillStyle.h>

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

void ChoiceNarrowingWidget::refreshMatches(bool firstMatchWins)
{
    const QString filter = edit->text().toLower().simplified();
    list->clear();
    QSet<QString> seen;
    int current = -1;
    const QStringList texts = iterator->matches(filter);
    for (int i = 0; i < texts.size(); ++i) {
        const QString &text = texts[i];
        if (!firstMatchWins && seen.contains(text))
            continue;
        seen.insert(text);
        // The filter's first occurrence is shown as the matched part.
        const int at = filter.isEmpty() ? -1 : text.toLower().indexOf(filter);
        MatchResult match;
        match.text = text;
        if (at >= 0)
            match.highlights.append({at, int(filter.size())});
        iterator->decoration(i, match.icon, match.annotation);
        new MatchListBoxItem(list, match);
        if (current < 0 && text.toLower().startsWith(filter))
            current = int(list->count()) - 1;
    }
    const bool any = list->count() > 0;
    if (any)
        list->setCurrentItem(qMax(current, 0));
    if (popup) {
        const int rows = qMin(int(list->count()), 20);
        list->setFixedHeight(rows * list->itemHeight(0) + 2 * list->frameWidth());
        list->setVisible(any);
        adjustSize();
    }
    if (any)
        clearBadge();
    else
        edit->setBadgeText(noMatchText, FillStyle(0xF01));
}

MatchResult ChoiceNarrowingWidget::selectedMatch() const
{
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
    itemChosen(list->item(index));
}

void ChoiceNarrowingWidget::itemClicked(Q3ListBoxItem *item)
{
    if (item)
        matchActivated(list->index(item));
}

void ChoiceNarrowingWidget::syncItem(int index)
{
    list->setCurrentItem(index);
}

void ChoiceNarrowingWidget::listBoxOnItem(Q3ListBoxItem *item)
{
    followHoveredMatch(list, item);
}

bool ChoiceNarrowingWidget::close()
{
    return closeNarrowingPopup(this);
}

void ChoiceNarrowingWidget::itemChosen(Q3ListBoxItem *) {}

void ChoiceNarrowingWidget::keyPressEvent(QKeyEvent *event)
{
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
        const int next = narrowingTabRow(key, list);
        if (next != -2) {
            list->setCurrentItem(next);
            currentChanged(next);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            if (closeOnEscape)
                close();
            return CorvelFrame::eventFilter(watched, event);
        }
        keyPressEvent(key);
        return key->isAccepted();
    }
    return CorvelFrame::eventFilter(watched, event);
}

void ChoiceNarrowingWidget::selectText(const QString &text)
{
    for (int i = 0; i < int(list->count()); ++i)
        if (list->text(i) == text)
            list->setCurrentItem(i);
}

void ChoiceNarrowingWidget::setMargin(int margin)
{
    layout->setContentsMargins(margin, margin, margin, margin);
}
