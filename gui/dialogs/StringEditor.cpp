/*
 * Fills the property editor's frame with a label and a line edit and returns the text exactly as
 * typed, without trimming.
 */
#include "StringEditor.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/CorvelFrame.h>
#include <settings/PropertyValue.h>

#include <QGridLayout>
#include <QLabel>

StringEditor::StringEditor(PropertyValue *value, QWidget *parent, const char *name)
    : PropertyEditor(value, parent, name, "String Property Editor")
{
    // Called here because the virtual createEditingWidget() cannot reach this class while the base
    // constructor runs.
    build(true, true);
}

void StringEditor::createEditingWidget(QGridLayout *grid, int row)
{
    grid->addWidget(new QLabel(propertyLabel(), mainFrame()), row, 0, 1, 2);
    edit = new CorvelLineEdit(edited ? edited->value() : QString(), mainFrame(), "property-edit");
    edit->setMinimumWidth(300);
    grid->addWidget(edit, row + 1, 0, 1, 2);
    edit->selectAll();
    edit->setFocus();
}

QString StringEditor::valueText() const
{
    return edit->text();
}
