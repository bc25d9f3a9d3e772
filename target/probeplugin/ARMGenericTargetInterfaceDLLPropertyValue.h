#pragma once
// The value of the plug-in target's "DLLFileName": storing a file name loads the plug-in it names.
#include "settings/PropertyValue.h"

class ARMGenericTargetInterface;

class ARMGenericTargetInterfaceDLLPropertyValue : public PropertyValue
{
public:
    ARMGenericTargetInterfaceDLLPropertyValue(PropertyClass *propertyClass, ARMGenericTargetInterface *owner);

    // The value belongs to its target: null.
    PropertyValue *clone() override;
    void setPropertyValue(const QString &text) override;
    QString propertyValue() const override;

private:
    QString text;
    ARMGenericTargetInterface *owner;
};
