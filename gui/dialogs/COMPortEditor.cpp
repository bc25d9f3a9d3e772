#include "COMPortEditor.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/CorvelFrame.h>
#include <settings/PropertyValue.h>

#include <QGridLayout>
#include <QLabel>

COMPortEditor::COMPortEditor(PropertyValue *value, QWidget *parent, const char *name)
    : PropertyEditor(value, parent, name)
{
    build(false, true);
}

void COMPortEditor::createEditingWidget(QGridLayout *grid, int row)
{
    grid->addWidget(new QLabel(propertyLabel(), mainFrame()), row, 0);
    edit = new CorvelLineEdit(edited ? edited->value() : QString(), mainFrame(), "property-edit");
    edit->setMinimumWidth(300);
    grid->addWidget(edit, row, 1);
    edit->setFocus();
}

QString COMPortEditor::valueText() const
{
    return edit->text();
}
