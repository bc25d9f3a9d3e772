/*
 * Keeps numbered buttons in a QButtonGroup that is its child object, and passes that group's
 * buttonClicked on as clicked with the button's id.
 */
#include "Q3ButtonGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>

Q3ButtonGroup::Q3ButtonGroup(const QString &title, QWidget *parent, const char *name)
    : Q3GroupBox(title, parent, name), buttons(new QButtonGroup(this))
{
    buttons->setExclusive(true);
    connect(buttons, QOverload<int>::of(&QButtonGroup::buttonClicked), this, &Q3ButtonGroup::clicked);
}

int Q3ButtonGroup::insert(QAbstractButton *button, int id)
{
    // Ids 0 and 4 in use give 5, an empty group gives 0, and gaps are not refilled.
    if (id < 0) {
        id = 0;
        for (QAbstractButton *other : buttons->buttons())
            id = qMax(id, buttons->id(other) + 1);
    }
    buttons->addButton(button, id);
    return id;
}

void Q3ButtonGroup::remove(QAbstractButton *button)
{
    buttons->removeButton(button);
}

int Q3ButtonGroup::count() const
{
    return buttons->buttons().size();
}

void Q3ButtonGroup::setExclusive(bool exclusive)
{
    buttons->setExclusive(exclusive);
}

bool Q3ButtonGroup::isExclusive() const
{
    return buttons->exclusive();
}

QAbstractButton *Q3ButtonGroup::selected() const
{
    return buttons->checkedButton();
}

QAbstractButton *Q3ButtonGroup::find(int id) const
{
    return buttons->button(id);
}

int Q3ButtonGroup::selectedId() const
{
    return buttons->checkedId();
}

// An id that no button has leaves the selection as it is. Checking a button from code is not a
// click, so clicked is not emitted.
void Q3ButtonGroup::setButton(int id)
{
    if (QAbstractButton *button = find(id))
        button->setChecked(true);
}
