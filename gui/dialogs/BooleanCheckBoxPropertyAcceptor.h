#pragma once
// A check box over a Yes/No setting; each click is stored at once, and again when the dialog
// applies its pages.
#include "PropertyAcceptorInterface.h"

#include <QCheckBox>

class BooleanCheckBoxPropertyAcceptor : public QCheckBox, public PropertyAcceptorInterface
{
    Q_OBJECT
public:
    BooleanCheckBoxPropertyAcceptor(const QString &text, QWidget *parent, PropertyValue *value);

    void acceptProperty() override;

protected:
    // Clicks come through here as well as programmatic changes.
    void checkStateSet() override;
};
