/*
 * Copies a setting's text into a line edit; typing leaves the setting alone until acceptProperty()
 * writes it back, and a null value is skipped.
 */
#include "StringLineEditPropertyAcceptor.h"

#include <settings/PropertyValue.h>

StringLineEditPropertyAcceptor::StringLineEditPropertyAcceptor(QWidget *parent, PropertyValue *value)
    : CorvelLineEdit(value ? value->value() : QString(), parent, "acceptor:flat"), PropertyAcceptorInterface(value)
{
    setWhatsThis(helpText());
}

void StringLineEditPropertyAcceptor::acceptProperty()
{
    if (settingValue)
        settingValue->setValue(text());
}
