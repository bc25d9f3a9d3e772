#pragma once
// Edits a Boolean or a choice setting in a combo box of the class's choices; a class that takes
// other texts too gets an editable combo.
#include "PropertyEditor.h"

class CorvelComboBox;

class EnumerationEditor : public PropertyEditor
{
    Q_OBJECT
public:
    EnumerationEditor(PropertyValue *value, QWidget *parent, const char *name = nullptr);

    QString valueText() const override;
    void createEditingWidget(QGridLayout *grid, int row) override;
    CorvelComboBox *comboBox() const { return combo; }

private:
    CorvelComboBox *combo = nullptr;
};
