#pragma once
// A family chooser and a point size over a font setting; both are stored when the dialog applies
// its pages.
#include "PropertyAcceptorInterface.h"

#include <QFrame>

class FontCombo;
class QSpinBox;

class FontComboPropertyAcceptor : public QFrame, public PropertyAcceptorInterface
{
    Q_OBJECT
public:
    FontComboPropertyAcceptor(QWidget *parent, PropertyValue *value);

    void acceptProperty() override;
    FontCombo *fontCombo() const { return families; }
    QSpinBox *sizeBox() const { return size; }

private:
    FontCombo *families;
    QSpinBox *size;
};
