/*
 * Keeps the file name as text and hands every name stored to the owner's loadPlugin, an unchanged
 * one included, so setting this value acts beyond the object itself.
 */
#include "ARMGenericTargetInterfaceDLLPropertyValue.h"

#include "ARMGenericTargetInterface.h"

ARMGenericTargetInterfaceDLLPropertyValue::ARMGenericTargetInterfaceDLLPropertyValue(PropertyClass *propertyClass,
                                                                                     ARMGenericTargetInterface *owner)
    : PropertyValue(propertyClass), owner(owner)
{
}

PropertyValue *ARMGenericTargetInterfaceDLLPropertyValue::clone()
{
    return nullptr;
}

void ARMGenericTargetInterfaceDLLPropertyValue::setPropertyValue(const QString &value)
{
    // Stored ahead of the load, so a read of the property while the load runs gives the new name.
    text = value;
    owner->loadPlugin(value);
}

QString ARMGenericTargetInterfaceDLLPropertyValue::propertyValue() const
{
    return text;
}
