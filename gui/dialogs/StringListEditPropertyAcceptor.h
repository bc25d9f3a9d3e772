#pragma once
// A text box over a list setting, one entry per line; the lines are stored as the list when the
// dialog applies its pages.
#include "PropertyAcceptorInterface.h"

#include <gui/q3/Q3TextEdit.h>

class StringListEditPropertyAcceptor : public Q3TextEdit, public PropertyAcceptorInterface
{
    Q_OBJECT
public:
    StringListEditPropertyAcceptor(QWidget *parent, PropertyValue *value);

    void acceptProperty() override;
};
