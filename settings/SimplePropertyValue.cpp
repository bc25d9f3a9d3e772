#include "SimplePropertyValue.h"

SimplePropertyValue::SimplePropertyValue(PropertyClass *propertyClass, const QString &text)
    : PropertyValue(propertyClass)
{
    setReadOnly(true);
    setAutoDelete(true);
    SimplePropertyValue::setPropertyValue(text);
}

PropertyValue *SimplePropertyValue::clone()
{
    return new SimplePropertyValue(propertyClass(), text);
}

void SimplePropertyValue::setPropertyValue(const QString &newText)
{
    text = newText;
}

QString SimplePropertyValue::propertyValue() const
{
    return text;
}
