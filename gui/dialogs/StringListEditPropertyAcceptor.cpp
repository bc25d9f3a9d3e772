/*
 * Shows a list setting as joined lines and splits them again on acceptance; without a value the
 * box starts empty.
 */
#include "StringListEditPropertyAcceptor.h"

#include <settings/PropertyValue.h>

StringListEditPropertyAcceptor::StringListEditPropertyAcceptor(QWidget *parent, PropertyValue *value)
    : Q3TextEdit(parent), PropertyAcceptorInterface(value)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    if (value)
        setPlainText(value->stringListValue().join(QLatin1Char('\n')));
    setWhatsThis(helpText());
}

void StringListEditPropertyAcceptor::acceptProperty()
{
    // Empty lines are kept, so an empty box gives one empty entry.
    if (settingValue)
        settingValue->setValue(toPlainText().split(QLatin1Char('\n')));
}
