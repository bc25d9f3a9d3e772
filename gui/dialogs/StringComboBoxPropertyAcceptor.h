#pragma once
// A choice among the class's enumeration; the chosen entry is stored when the dialog applies its pages.
#include "PropertyAcceptorInterface.h"

#include <gui/lists/CorvelComboBox.h>

class StringComboBoxPropertyAcceptor : public CorvelComboBox, public PropertyAcceptorInterface
{
    Q_OBJECT
public:
    StringComboBoxPropertyAcceptor(QWidget *parent, PropertyValue *value);

    void acceptProperty() override;
};
