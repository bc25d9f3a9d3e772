#include "Actions.h"

#include <gui/q3/Q3Action.h>

Actions::Actions(QObject *mainWindow) : QObject(mainWindow) {}

QObjectList Actions::candidates() const
{
    return parent() ? parent()->children() : QObjectList();
}

// Reaches the action's receivers without its own activate(), so no focus routing takes place.
static void emitActivated(Q3Action *action)
{
    QMetaObject::invokeMethod(action, "activated");
}

QObject *Actions::actionByName(const QString &name) const
{
    for (QObject *child : candidates())
        if (child->objectName() == name && child->qt_metacast("Q3Action"))
            return child;
    return nullptr;
}

void Actions::actionActivateByName(const QString &name) const
{
    auto *action = static_cast<Q3Action *>(actionByName(name));
    if (action && action->isEnabled())
        emitActivated(action);
}

bool Actions::actionActivateByAccel(const QKeySequence &key) const
{
    for (QObject *child : candidates()) {
        auto *action = qobject_cast<Q3Action *>(child);
        if (action && action->isEnabled() && action->accel() == key) {
            emitActivated(action);
            return true;
        }
    }
    return false;
}

Q3Action *Actions::actionByAccel(const QKeySequence &key) const
{
    for (QObject *child : candidates())
        if (child->qt_metacast("Q3Action") && static_cast<Q3Action *>(child)->accel() == key)
            return static_cast<Q3Action *>(child);
    return nullptr;
}
