#include "AddressComboBox.h"
#include "CorvelLineEdit.h"

#include <gui/q3/Q3ListBox.h>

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
}

void AddressComboBox::setText(const QString &text)
{
    address = text;
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(text);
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
    const QString typed = lineEdit()->text().trimmed();
    matches->clear();
    if (!typed.isEmpty())
        for (const QString &candidate : qAsConst(candidates))
            if (candidate.contains(typed, Qt::CaseInsensitive))
                matches->insertItem(candidate);
    if (matches->count() == 0) {
        matches->hide();
        return;
    }
    matches->setCurrentItem(0);
    const int rows = qMin(int(matches->count()), 8);
    matches->setGeometry(QRect(mapToGlobal(QPoint(0, height())),
                               QSize(width(), rows * matches->fontMetrics().lineSpacing() + 6)));
    matches->show();
}

void AddressComboBox::matchActivated(int index)
{
    if (index < 0 || index >= int(matches->count()))
        return;
    setText(matches->text(index));
    matches->hide();
    emit addressChosen(address);
}

void AddressComboBox::itemClicked(Q3ListBoxItem *item)
{
    if (item)
        matchActivated(matches->index(item));
}

void AddressComboBox::returnPressed()
{
    if (matches->isVisible() && matches->currentItem() >= 0) {
        matchActivated(matches->currentItem());
        return;
    }
    address = lineEdit()->text();
    emit addressChosen(address);
}
