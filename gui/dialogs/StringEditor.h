#pragma once
// Edits a text, hexadecimal or command-line setting in one line, its whole text selected.
#include "PropertyEditor.h"

class CorvelLineEdit;

class StringEditor : public PropertyEditor
{
    Q_OBJECT
public:
    StringEditor(PropertyValue *value, QWidget *parent, const char *name = nullptr);

    QString valueText() const override;
    void createEditingWidget(QGridLayout *grid, int row) override;
    CorvelLineEdit *lineEdit() const { return edit; }

private:
    CorvelLineEdit *edit = nullptr;
};
