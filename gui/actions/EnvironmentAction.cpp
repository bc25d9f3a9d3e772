/*
 * Turns the choices of a setting into an exclusive group of toggle actions, and hands
 * PropertyValue the two functions that build such a group and select in it.
 */
#include "EnvironmentAction.h"

#include <gui/q3/Q3ActionGroup.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValue.h>

#include <QCoreApplication>

EnvironmentAction::EnvironmentAction(Q3ActionGroup *group, PropertyValue *value, const QString &entry)
    : Q3Action(group, nullptr, true), setting(value), choice(entry)
{
    // The state the value has now; only a later switch sets the value.
    Q3Action::setOn(value->value() == entry);
    setText(entry);
    setMenuText(entry);
    group->add(this);
}

void EnvironmentAction::setOn(bool on)
{
    Q3Action::setOn(on);
    // Going from "No" to "Yes" writes once: the action switched off writes nothing, the one
    // switched on writes "Yes".
    if (on)
        setting->setValue(choice);
}

namespace {

Q3ActionGroup *makeActionGroup(PropertyValue *value, QObject **owner)
{
    auto *group = new Q3ActionGroup(QCoreApplication::instance(), nullptr, true);
    QStringList choices = value->propertyClass()->enumeration();
    // A setting without an enumeration must read as "No" or "Yes" for one of its actions to start
    // switched on.
    if (choices.isEmpty())
        choices = QStringList({QStringLiteral("No"), QStringLiteral("Yes")});
    for (const QString &choice : choices)
        new EnvironmentAction(group, value, choice);
    *owner = group;
    return group;
}

void selectAction(Q3ActionGroup *group, const QString &text)
{
    for (QObject *child : group->children())
        if (auto *action = qobject_cast<Q3Action *>(child); action && action->text() == text) {
            // The call is virtual, so an EnvironmentAction also writes its choice to the setting
            // here.
            action->setOn(true);
            return;
        }
}

const bool factoryInstalled = (PropertyValue::setActionGroupFactory(makeActionGroup, selectAction), true);

} // namespace
