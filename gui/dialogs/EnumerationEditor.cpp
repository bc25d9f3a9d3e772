/*
 * Supplies the combo box that PropertyEditor places in its dialog, and reads the answer back as
 * the text shown in it. The class's extra flag decides between an editable combo matched by text
 * and a fixed one positioned by index.
 */
#include "EnumerationEditor.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelComboBox.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

#include <QGridLayout>
#include <QLabel>

EnumerationEditor::EnumerationEditor(PropertyValue *value, QWidget *parent, const char *name)
    : PropertyEditor(value, parent, name)
{
    build(false, true);
}

void EnumerationEditor::createEditingWidget(QGridLayout *grid, int row)
{
    const PropertyClass *property = edited ? edited->propertyClass() : nullptr;
    const bool open = property && property->extraFlag();
    combo = new CorvelComboBox(open, mainFrame(), "enumeration-combo");
    combo->setMinimumWidth(130);
    if (property)
        combo->addItems(property->enumeration());
    if (open) {
        // The match is case-sensitive: a value differing only in case goes into the edit field as
        // typed text.
        const int exact = combo->findText(edited->value(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (exact >= 0)
            combo->setCurrentIndex(exact);
        else
            combo->setEditText(edited->value());
    } else {
        // A fixed choice is stored as an index; a negative one, or no value at all, selects the
        // first entry.
        combo->setCurrentIndex(edited ? qMax(0, edited->intValue()) : 0);
        combo->setFocusPolicy(Qt::NoFocus);
    }
    grid->addWidget(new QLabel(propertyLabel(), mainFrame()), row, 0);
    grid->addWidget(combo, row, 1, Qt::AlignLeft);
}

QString EnumerationEditor::valueText() const
{
    return combo->currentText();
}
