#include "EnvironmentAction.h"

#include <gui/q3/Q3ActionGroup.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValue.h>

#include <QCoreApplication>
#include <QMap>

EnvironmentAction::EnvironmentAction(Q3ActionGroup *group, PropertyValue *value, const QString &entry)
    : Q3Action(group, nullptr, true), setting(value), choice(entry)
{
    setOn(value->value() == entry);
    setText(entry);
    setMenuText(entry);
    group->add(this);
    connect(this, &Q3Action::toggled, this, [this](bool on) {
        if (on && setting->value() != choice)
            setting->setValue(choice);
    });
}

namespace {

// Every live choice group with the value it shows.
QMap<Q3ActionGroup *, PropertyValue *> groups;

Q3ActionGroup *makeActionGroup(PropertyValue *value, QObject **owner)
{
    auto *group = new Q3ActionGroup(QCoreApplication::instance(), nullptr, true);
    groups.insert(group, value);
    QObject::connect(group, &QObject::destroyed, [group] { groups.remove(group); });
    QStringList choices = value->propertyClass()->enumeration();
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
            action->setOn(true);
            return;
        }
}

const bool factoryInstalled = (PropertyValue::setActionGroupFactory(makeActionGroup, selectAction), true);

} // namespace

void updatePropertyActionGroups(const QString &key)
{
    for (auto group = groups.cbegin(); group != groups.cend(); ++group)
        if (group.value()->propertyClass()->name() == key)
            for (QObject *child : group.key()->children())
                if (auto *entry = qobject_cast<EnvironmentAction *>(child); entry && entry->entry() == group.value()->value())
                    entry->setOn(true);
}
