#pragma once
// A target's property value as the targets window's property editor shows it: reads go to the
// target's own value, a change also saves the window's target definitions.
#include "PropertyValue.h"

#include <functional>

class TargetWindowPropertyValue : public PropertyValue
{
public:
    // `saveDefinitions` writes the targets window's definitions file after a change.
    TargetWindowPropertyValue(PropertyValue *wrapped, std::function<void()> saveDefinitions);

    PropertyValue *clone() override { return wrapped->clone(); }
    QString propertyValue() const override { return wrapped->propertyValue(); }
    void setPropertyValue(const QString &text) override;

private:
    PropertyValue *wrapped;
    std::function<void()> saveDefinitions;
};
