#pragma once
// Edits an integer setting in a spin box set up from its class (range, step, unit, special text);
// OK stays disabled while the value is not a multiple of the step.
#include "PropertyEditor.h"

class QSpinBox;

class IntegerEditor : public PropertyEditor
{
    Q_OBJECT
public:
    IntegerEditor(PropertyValue *value, QWidget *parent, const char *name = nullptr);

    QString valueText() const override;
    void createEditingWidget(QGridLayout *grid, int row) override { addEditWidgets(grid, row); }
    void addEditWidgets(QGridLayout *grid, int row);
    QSpinBox *spinBox() const { return spin; }

public slots:
    void valueChanged(int value);

private:
    QSpinBox *spin = nullptr;
};
