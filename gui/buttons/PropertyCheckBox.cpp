/*
 * Ties a check box to a setting in both directions: a change of the box is written to the setting,
 * and the setting's changed signal brings its value back into the box.
 */
#include "PropertyCheckBox.h"

#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>

PropertyCheckBox::PropertyCheckBox(EnvironmentPropertyValue *setting, const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent), value(setting)
{
    if (!setting)
        return;
    if (const PropertyClass *propertyClass = setting->propertyClass())
        setWhatsThis(propertyClass->longDescription());
    connect(this, &QCheckBox::stateChanged, this, &PropertyCheckBox::stateChanged);
    connect(setting, &EnvironmentPropertyValue::changed, this, &PropertyCheckBox::propertyChanged);
    // Takes over the current value; the blocker in propertyChanged keeps this first call from
    // writing to the setting.
    propertyChanged();
}

EnvironmentPropertyValue *PropertyCheckBox::propertyValue() const
{
    return value;
}

void PropertyCheckBox::propertyChanged()
{
    // The QPointer turns null when the setting is destroyed, so the box may outlive it.
    if (!value)
        return;
    const QSignalBlocker blocker(this);
    setChecked(value->boolValue());
}

void PropertyCheckBox::stateChanged(int state)
{
    if (value)
        value->setValue(state != 0);
}
