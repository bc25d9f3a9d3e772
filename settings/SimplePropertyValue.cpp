/*
 * Keeps a property value as plain text, with the constructors setting the list flags.
 */
#include "SimplePropertyValue.h"

SimplePropertyValue::SimplePropertyValue(PropertyClass *propertyClass, const QString &text)
    : PropertyValue(propertyClass)
{
    setReadOnly(true);
    setAutoDelete(true);
    SimplePropertyValue::setPropertyValue(text);
}

SimplePropertyValue::SimplePropertyValue(PropertyClass *propertyClass, int n)
    : SimplePropertyValue(propertyClass, QString())
{
    // The delegated constructor has already set the flags and an empty text, which the number then
    // replaces.
    setValue(n);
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
