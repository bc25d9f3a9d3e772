#include "PropertyCheckBox.h"

#include <settings/EnvironmentPropertyValue.h>

PropertyCheckBox::PropertyCheckBox(EnvironmentPropertyValue *setting, const QString &text, QWidget *parent)
    : QCheckBox(text, parent), value(setting)
{
    if (!setting)
        return;
    propertyChanged();
    connect(setting, &EnvironmentPropertyValue::changed, this, &PropertyCheckBox::propertyChanged);
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        if (value && value->boolValue() != on)
            value->setValue(on);
    });
}

EnvironmentPropertyValue *PropertyCheckBox::propertyValue() const
{
    return value;
}

void PropertyCheckBox::propertyChanged()
{
    if (value && isChecked() != value->boolValue())
        setChecked(value->boolValue());
}
