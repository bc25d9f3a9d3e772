/*
 * Builds a spin box from the setting's class and ties the OK button to its value. The constructor
 * calls build, which calls back into addEditWidgets for the row and only then adds the buttons, so
 * the step rule is applied once more at the end.
 */
#include "IntegerEditor.h"

#include <gui/frames/CorvelFrame.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/PropertyValue.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

IntegerEditor::IntegerEditor(PropertyValue *value, QWidget *parent, const char *name)
    : PropertyEditor(value, parent, name)
{
    build(false, true);
    // The initial value was set before the signal was connected and before OK existed, so its
    // state has to be worked out here.
    valueChanged(spin ? spin->value() : 0);
}

void IntegerEditor::addEditWidgets(QGridLayout *grid, int row)
{
    const PropertyClass *property = edited ? edited->propertyClass() : nullptr;
    spin = new QSpinBox(mainFrame());
    spin->setMinimumWidth(130);
    // The range must be set before the value, because a spin box clamps to its range and starts
    // with 0 to 99.
    if (property && property->type() == PropertyType::IntegerRange)
        spin->setRange(property->minimum(), property->maximum());
    else
        spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (property) {
        spin->setSingleStep(property->singleStep());
        if (!property->suffix().isEmpty())
            spin->setSuffix(QLatin1Char(' ') + property->suffix());
        if (!property->specialValueText().isEmpty())
            spin->setSpecialValueText(property->specialValueText());
    }
    if (edited)
        spin->setValue(edited->intValue());
    auto *label = new QLabel((property ? property->shortDescription() : QString()) + QLatin1Char(':'), mainFrame());
    grid->addWidget(label, row, 0, Qt::AlignLeft);
    grid->addWidget(spin, row, 1, Qt::AlignLeft);
    spin->selectAll();
    connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &IntegerEditor::valueChanged);
}

void IntegerEditor::valueChanged(int value)
{
    const int step = edited && edited->propertyClass() ? edited->propertyClass()->singleStep() : 1;
    // With a step of 4, 12 enables OK and 10 disables it. Testing for a step below 2 first also
    // keeps a step of 0 out of the modulo.
    if (QPushButton *ok = button(Ok))
        ok->setEnabled(step < 2 || value % step == 0);
}

QString IntegerEditor::valueText() const
{
    return QString::number(spin->value());
}
