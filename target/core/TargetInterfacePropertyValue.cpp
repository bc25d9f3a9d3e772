#include "TargetInterfacePropertyValue.h"

#include "settings/PropertyClass.h"

void (*TargetInterfacePropertyValue::refreshHook)() = nullptr;

TargetInterfacePropertyValue::TargetInterfacePropertyValue(PropertyClass *propertyClass)
    : PropertyValue(propertyClass), text(propertyClass->defaultValue())
{
}

PropertyValue *TargetInterfacePropertyValue::clone()
{
    return nullptr;
}

void TargetInterfacePropertyValue::setPropertyValue(const QString &value)
{
    if (value == text)
        return;
    text = value;
    if (refreshTargetsWindow && refreshHook)
        refreshHook();
}

QString TargetInterfacePropertyValue::propertyValue() const
{
    return text;
}
