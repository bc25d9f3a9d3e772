#include "StringComboBoxPropertyAcceptor.h"

#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

StringComboBoxPropertyAcceptor::StringComboBoxPropertyAcceptor(QWidget *parent, PropertyValue *value)
    : CorvelComboBox(false, parent, "string-combo-property-acceptor:flat"), PropertyAcceptorInterface(value)
{
    const QStringList entries = value && value->propertyClass() ? value->propertyClass()->enumeration() : QStringList();
    addItems(entries);
    // The last of equal entries, as a list that names a choice twice means the later one.
    const int current = value ? entries.lastIndexOf(value->value()) : -1;
    if (current >= 0)
        setCurrentIndex(current);
    setWhatsThis(helpText());
}

void StringComboBoxPropertyAcceptor::acceptProperty()
{
    if (settingValue && currentIndex() >= 0)
        settingValue->setValue(currentText());
}
