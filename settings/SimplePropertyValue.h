#pragma once
// A value that holds its own text: the fixed informational rows of property lists (names, sizes, dates).
#include "PropertyValue.h"

class SimplePropertyValue : public PropertyValue
{
public:
    // Read-only, and deleted by the list that holds it.
    explicit SimplePropertyValue(PropertyClass *propertyClass, const QString &text = QString());
    // The same, holding the number as its class writes it (a choice's name, a hexadecimal text...).
    SimplePropertyValue(PropertyClass *propertyClass, int n);

    PropertyValue *clone() override;
    void setPropertyValue(const QString &text) override;
    QString propertyValue() const override;

private:
    QString text;
};
