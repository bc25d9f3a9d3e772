#pragma once
// One choice of an Enumeration or Boolean setting as a toggle action, and the exclusive group of
// them that menus show for the setting (PropertyValue::actionGroup, which this file builds);
// choosing one sets the setting to its entry.
#include <gui/q3/Q3Action.h>

class PropertyValue;
class Q3ActionGroup;

class EnvironmentAction : public Q3Action
{
    Q_OBJECT
public:
    EnvironmentAction(Q3ActionGroup *group, PropertyValue *value, const QString &entry);

    PropertyValue *value() const { return setting; }
    QString entry() const { return choice; }

public slots:
    // Switched on, the action's choice becomes the setting's value.
    void setOn(bool on) override;

private:
    PropertyValue *setting;
    QString choice;
};
