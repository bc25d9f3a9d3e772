#include "EnvironmentPropertyValue.h"
#include "EnvironmentValueStore.h"
#include "PropertyClass.h"

EnvironmentPropertyValue::EnvironmentPropertyValue(PropertyClass *propertyClass, int storeIndex)
    : PropertyValue(propertyClass), owner(EnvironmentValueStore::current()), store(storeIndex)
{
    const QString &page = propertyClass->page();
    if (owner && !page.isEmpty() && page != QLatin1String("(Internal)"))
        owner->registerValue(this);
}

PropertyValue *EnvironmentPropertyValue::clone()
{
    return this;
}

void EnvironmentPropertyValue::reset()
{
    loaded = false;
    if (owner)
        owner->removeValue(this);
}

QString EnvironmentPropertyValue::propertyValue() const
{
    if (!loaded) {
        loaded = true;
        cachedText = owner ? owner->loadValue(this) : propertyClass()->defaultValue();
    }
    return cachedText;
}

void EnvironmentPropertyValue::setPropertyValue(const QString &text)
{
    if (propertyValue() == text)
        return;
    cachedText = text;
    selectChoiceAction(text);
    if (owner)
        owner->storeValue(this, text);
    emit changed(this);
}
