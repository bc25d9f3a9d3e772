#pragma once
// Edits the name of a serial port in one line.
#include "PropertyEditor.h"

class CorvelLineEdit;

class COMPortEditor : public PropertyEditor
{
    Q_OBJECT
public:
    COMPortEditor(PropertyValue *value, QWidget *parent, const char *name = nullptr);

    QString valueText() const override;
    void createEditingWidget(QGridLayout *grid, int row) override;
    CorvelLineEdit *lineEdit() const { return edit; }

private:
    CorvelLineEdit *edit = nullptr;
};
