#pragma once
// A spin box over an integer setting; each change is stored at once, and again when the dialog
// applies its pages.
#include "PropertyAcceptorInterface.h"

#include <QSpinBox>

class IntegerSpinBoxPropertyAcceptor : public QSpinBox, public PropertyAcceptorInterface
{
    Q_OBJECT
public:
    IntegerSpinBoxPropertyAcceptor(QWidget *parent, PropertyValue *value);

    void acceptProperty() override;

protected:
    virtual void storeValue(int number);
};
