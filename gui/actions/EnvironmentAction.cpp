#include "EnvironmentAction.h"

#include <gui/q3/Q3ActionGroup.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValue.h>

#include <QCoreApplication>
#include <QMap>
#include <QPointer>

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

QMap<PropertyValue *, QPointer<Q3ActionGroup>> groups;

} // namespace

Q3ActionGroup *propertyActionGroup(PropertyValue *value)
{
    QPointer<Q3ActionGroup> &group = groups[value];
    if (group)
        return group;
    const int type = value->propertyClass()->type();
    if (type != PropertyType::Enumeration && type != PropertyType::Boolean) {
        groups.remove(value);
        return nullptr;
    }
    // An environment value owns its group, so the group goes with it; other values leave it to
    // the application.
    auto *owner = dynamic_cast<QObject *>(value);
    group = new Q3ActionGroup(owner ? owner : QCoreApplication::instance(), nullptr, true);
    QObject::connect(group, &QObject::destroyed, [value] { groups.remove(value); });
    QStringList choices = value->propertyClass()->enumeration();
    if (choices.isEmpty())
        choices = QStringList({QStringLiteral("No"), QStringLiteral("Yes")});
    for (const QString &choice : choices)
        new EnvironmentAction(group, value, choice);
    return group;
}

void updatePropertyActionGroups(const QString &key)
{
    for (auto group = groups.cbegin(); group != groups.cend(); ++group)
        if (group.value() && group.key()->propertyClass()->name() == key)
            for (QObject *child : group.value()->children())
                if (auto *entry = qobject_cast<EnvironmentAction *>(child); entry && entry->entry() == group.key()->value())
                    entry->setOn(true);
}
