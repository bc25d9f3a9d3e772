/*
 * Listens to the toggled signal of the actions handed to add and, while exclusive, turns the other
 * checked child actions off when one turns on.
 */
#include "Q3ActionGroup.h"

Q3ActionGroup::Q3ActionGroup(QObject *parent, const char *name, bool exclusive)
    : Q3Action(parent, name), isExclusive(exclusive)
{
}

void Q3ActionGroup::add(Q3Action *action)
{
    connect(action, &Q3Action::toggled, this, &Q3ActionGroup::memberToggled, Qt::UniqueConnection);
}

void Q3ActionGroup::memberToggled(bool on)
{
    if (!on || !isExclusive)
        return;
    // A toggled(false) that comes back from setOn ends at the test above.
    for (QObject *child : children())
        if (auto *other = qobject_cast<Q3Action *>(child); other && other != sender() && other->isOn())
            other->setOn(false);
}
