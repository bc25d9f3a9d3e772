#include "BooleanCheckBoxPropertyAcceptor.h"

#include <settings/PropertyValue.h>

BooleanCheckBoxPropertyAcceptor::BooleanCheckBoxPropertyAcceptor(const QString &text, QWidget *parent,
                                                                 PropertyValue *value)
    : QCheckBox(text, parent), PropertyAcceptorInterface(nullptr)
{
    // Bound only afterwards, so that showing the value does not store it back.
    setChecked(value && value->boolValue());
    settingValue = value;
}

void BooleanCheckBoxPropertyAcceptor::acceptProperty()
{
    if (settingValue)
        settingValue->setValue(isChecked());
}

void BooleanCheckBoxPropertyAcceptor::checkStateSet()
{
    QCheckBox::checkStateSet();
    acceptProperty();
}
