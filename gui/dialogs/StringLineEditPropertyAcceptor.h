#pragma once
// A line edit over a text setting; the text is stored when the dialog applies its pages.
#include "PropertyAcceptorInterface.h"

#include <gui/edits/CorvelLineEdit.h>

class StringLineEditPropertyAcceptor : public CorvelLineEdit, public PropertyAcceptorInterface
{
    Q_OBJECT
public:
    StringLineEditPropertyAcceptor(QWidget *parent, PropertyValue *value);

    void acceptProperty() override;
};
