#pragma once
// A property value that a target interface owns: the text lives in the value itself, and a
// flagged value asks the Targets window to refresh when it changes.
#include "settings/PropertyValue.h"

class TargetInterfacePropertyValue : public PropertyValue
{
public:
    explicit TargetInterfacePropertyValue(PropertyClass *propertyClass);

    PropertyValue *clone() override;
    void setPropertyValue(const QString &text) override;
    QString propertyValue() const override;

    bool refreshTargetsWindow = false;

    // Installed by the IDE's Targets window; it refreshes the window unless the window is busy.
    static void (*refreshHook)();

private:
    QString text;
};
