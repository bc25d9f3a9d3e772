/*
 * Offers a categorised enumeration in a TargetSelectionWidget and lets the dialog be accepted only
 * on a real value. Moving through the list updates OK and the Return and Enter accelerators
 * together, while the list's own selected signal accepts directly. The answer is the current text
 * of the selection widget.
 */
#include "ExtendedEnumerationEditor.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/narrowing/TargetSelectionWidget.h>
#include <gui/q3/Q3Accel.h>
#include <gui/q3/Q3ListBox.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyValue.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

ExtendedEnumerationEditor::ExtendedEnumerationEditor(PropertyValue *value, QWidget *parent, const char *name)
    : PropertyEditor(value, parent, name)
{
    // Called here, not left to the base constructor, because a virtual call from there would not
    // reach this class's createEditingWidget.
    build(false, true);
    // Sets the starting state once the dialog is complete, as the list may open on a title or with
    // no current row.
    listBoxCurrentChanged(listBox()->currentItem());
}

void ExtendedEnumerationEditor::createEditingWidget(QGridLayout *grid, int row)
{
    const PropertyClass *property = edited ? edited->propertyClass() : nullptr;
    grid->addWidget(new QLabel((property ? property->shortDescription() : QString()) + QLatin1Char(':'), mainFrame()),
                    row, 0, 1, 2);
    selection = new TargetSelectionWidget(true, false, false, false,
                                          property ? property->enumeration() : QStringList(),
                                          property ? property->enumerationCategories() : QStringList(), mainFrame(),
                                          "extended-enumeration-selection");
    selection->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    selection->setMinimumWidth(500);
    selection->setMaximumVisibleRows(10);
    grid->addWidget(selection, row + 1, 0, 1, 2);
    grid->setRowStretch(row + 1, 100);
    accel = new Q3Accel(this, "extended-enumeration-accel");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        accel->connectItem(accel->insertItem(QKeySequence(key)), this, SLOT(accept()));
    connect(selection, &TargetSelectionWidget::selected, this, [this] { accept(); });
    connect(selection->listBox(), QOverload<int>::of(&Q3ListBox::highlighted), this,
            &ExtendedEnumerationEditor::listBoxCurrentChanged);
    // Filled after the connections are made, so highlights raised while rebuilding already reach
    // listBoxCurrentChanged.
    selection->rebuild(edited ? edited->value() : QString());
}

Q3ListBox *ExtendedEnumerationEditor::listBox() const
{
    return selection->listBox();
}

void ExtendedEnumerationEditor::listBoxCurrentChanged(int index)
{
    // Index -1 means no current row and counts like a title: nothing to accept.
    const bool value = index >= 0 && !selection->isTitleRow(index);
    // The list can report a highlight while the dialog is still being built, so neither the button
    // nor the accelerator is taken for granted.
    if (QPushButton *ok = button(Ok))
        ok->setEnabled(value);
    if (accel)
        for (int id = 0; id < accel->count(); ++id)
            accel->setItemEnabled(id, value);
}

QString ExtendedEnumerationEditor::valueText() const
{
    return selection->currentText();
}
