/*
 * Fills a property editor's grid with a path selector that starts on the setting's current value
 * and has its text selected for overtyping, then reads the edited text back from that selector.
 */
#include "FileSystemLocationEditor.h"

#include <gui/combos/FileSystemLocationSelectorComboBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/CorvelFrame.h>
#include <settings/PropertyValue.h>

#include <QGridLayout>
#include <QLabel>

FileSystemLocationEditor::FileSystemLocationEditor(PropertyValue *value, QWidget *parent, const char *name)
    : PropertyEditor(value, parent, name, "File System Location Property Editor")
{
    build(true, true);
}

void FileSystemLocationEditor::createEditingWidget(QGridLayout *grid, int row)
{
    grid->addWidget(new QLabel(propertyLabel(), mainFrame()), row, 0, 1, 2);
    location = new FileSystemLocationSelectorComboBox(edited, mainFrame());
    location->setMinimumWidth(480);
    // Without a setting the selector starts with an empty path.
    location->setFileName(edited ? edited->value() : QString());
    grid->addWidget(location, row + 1, 0, 1, 2);
    location->lineEdit()->selectAll();
    location->lineEdit()->setFocus();
    connect(location, &FileSystemLocationSelectorComboBox::fileSelected, this, &QDialog::accept);
}

// Valid only after createEditingWidget has run, as location is null until then.
QString FileSystemLocationEditor::valueText() const
{
    return location->fileName();
}
