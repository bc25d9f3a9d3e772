/*
 * Passes a change to the wrapped value before saving, so the save runs with the new text in place;
 * an empty callback skips it. The read-only state is copied once, at construction.
 */
#include "TargetWindowPropertyValue.h"

TargetWindowPropertyValue::TargetWindowPropertyValue(PropertyValue *wrapped, std::function<void()> saveDefinitions)
    : PropertyValue(wrapped->propertyClass()), wrapped(wrapped), saveDefinitions(std::move(saveDefinitions))
{
    setReadOnly(wrapped->isReadOnly());
    setAutoDelete(true);
}

void TargetWindowPropertyValue::setPropertyValue(const QString &text)
{
    wrapped->setPropertyValue(text);
    if (saveDefinitions)
        saveDefinitions();
}
