#include "AddressComboBox.h"
#include "CorvelLineEdit.h"

#include <gui/lists/MatchListBoxItem.h>
#include <gui/q3/Q3ListBox.h>

#include <QKeyEvent>

AddressComboBox::AddressComboBox(QWidget *parent, const char *name)
    : SearchBox(parent, name, PlainButton), matches(new Q3ListBox(this))
{
    // A window of its own under the field that never takes the focus from it.
    matches->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    matches->setAttribute(Qt::WA_ShowWithoutActivating);
    matches->setFocusPolicy(Qt::NoFocus);
    setKeyTarget(matches, false);
    connect(lineEdit(), &QLineEdit::textChanged, this, &AddressComboBox::refreshMatches);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &AddressComboBox::returnPressed);
    connect(matches, qOverload<Q3ListBoxItem *>(&Q3ListBox::clicked), this, &AddressComboBox::itemClicked);
    // The entry made current, by a key or the mouse, is what the field shows.
    connect(matches, &Q3ListBox::currentChanged, this, [this](Q3ListBoxItem *item) {
        if (auto *match = dynamic_cast<MatchListBoxItem *>(item))
            showInField(match->match().text);
    });
}

void AddressComboBox::showInField(const QString &text)
{
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(text);
}

void AddressComboBox::setText(const QString &text)
{
    address = text;
    showInField(text);
}

void AddressComboBox::selectAll()
{
    lineEdit()->selectAll();
}

QString AddressComboBox::text() const
{
    return lineEdit()->text();
}

void AddressComboBox::clear()
{
    lineEdit()->clear();
}

void AddressComboBox::refreshMatches()
{
    typedText = lineEdit()->text();
    const QString typed = typedText.trimmed();
    const QSignalBlocker quiet(matches);
    matches->clear();
    if (!typed.isEmpty())
        for (const QString &candidate : qAsConst(candidates))
            if (candidate.contains(typed, Qt::CaseInsensitive)) {
                MatchResult match;
                match.text = match.name = candidate;
                highlightFilter(match, typed);
                new MatchListBoxItem(matches, match);
            }
    if (matches->count() == 0) {
        matches->hide();
        return;
    }
    const int rows = qMin(int(matches->count()), 8);
    matches->setGeometry(QRect(mapToGlobal(QPoint(0, height())),
                               QSize(width(), rows * matches->fontMetrics().lineSpacing() + 6)));
    matches->show();
}

void AddressComboBox::matchActivated(int index)
{
    if (index >= 0 && index < int(matches->count()))
        itemClicked(matches->item(index));
}

void AddressComboBox::itemClicked(Q3ListBoxItem *item)
{
    if (dynamic_cast<MatchListBoxItem *>(item))
        matches->hide();
}

void AddressComboBox::returnPressed()
{
    if (matches->isVisible())
        matchActivated(matches->currentItem());
    address = lineEdit()->text();
    emit addressChosen(address);
}

void AddressComboBox::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Escape || event->key() == Qt::Key_F4) && matches->isVisible()) {
        matches->hide();
        showInField(typedText);
        return;
    }
    SearchBox::keyPressEvent(event);
}
