#pragma once
// A property value that a target interface owns: the text lives in the value itself, and a
// flagged value asks the Targets window to refresh when it changes.
#include "settings/PropertyValue.h"

#include <QObject>
#include <QPointer>

#include <functional>

class TargetInterfacePropertyValue : public PropertyValue
{
public:
    // The text starts as the class's default.
    explicit TargetInterfacePropertyValue(PropertyClass *propertyClass);

    // A target-owned value is never copied: null.
    PropertyValue *clone() override;
    void setPropertyValue(const QString &text) override;
    QString propertyValue() const override;
    bool isApplicable() const { return true; }

    bool refreshTargetsWindow = false;
    // Told the new text after each change.
    std::function<void(const QString &)> changed;

    // The Targets window once it exists (null before and after). Its bool property "loading" is
    // set while it reads its target definitions; its slot "refresh()" is called queued, so that a
    // change in the middle of a target operation never re-enters the window.
    static QPointer<QObject> targetsWindow;

private:
    QString text;
};
