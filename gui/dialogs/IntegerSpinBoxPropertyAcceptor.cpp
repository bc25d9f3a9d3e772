/*
 * Loads range, step, suffix and value from the setting, then writes every later change back
 * through storeValue. Both the signal and acceptProperty go through that virtual method, so a
 * subclass can change how the number is stored in one place.
 */
#include "IntegerSpinBoxPropertyAcceptor.h"

#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

IntegerSpinBoxPropertyAcceptor::IntegerSpinBoxPropertyAcceptor(QWidget *parent, PropertyValue *value)
    : QSpinBox(parent), PropertyAcceptorInterface(value)
{
    if (const PropertyClass *propertyClass = value ? value->propertyClass() : nullptr) {
        // An empty or reversed range is ignored, which leaves the spin box's default of 0 to 99.
        if (propertyClass->minimum() < propertyClass->maximum())
            setRange(propertyClass->minimum(), propertyClass->maximum());
        setSingleStep(qMax(1, propertyClass->singleStep()));
        if (!propertyClass->suffix().isEmpty())
            setSuffix(QLatin1Char(' ') + propertyClass->suffix());
        setSpecialValueText(propertyClass->specialValueText());
    }
    if (value)
        setValue(value->intValue());
    // Connected after setValue, so that loading the setting does not store it again.
    connect(this, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int number) { storeValue(number); });
}

void IntegerSpinBoxPropertyAcceptor::acceptProperty()
{
    storeValue(value());
}

void IntegerSpinBoxPropertyAcceptor::storeValue(int number)
{
    if (settingValue)
        settingValue->setValue(number);
}
