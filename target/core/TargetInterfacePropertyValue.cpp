#include "TargetInterfacePropertyValue.h"

#include "settings/PropertyClass.h"

#include <QMetaObject>
#include <QVariant>

QPointer<QObject> TargetInterfacePropertyValue::targetsWindow;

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
    if (changed)
        changed(text);
    QObject *window = targetsWindow.data();
    if (refreshTargetsWindow && window && !window->property("loading").toBool())
        QMetaObject::invokeMethod(window, "refresh", Qt::QueuedConnection);
}

QString TargetInterfacePropertyValue::propertyValue() const
{
    return text;
}
