#pragma once
// The path field of the property editor for file and directory settings: what it chooses follows
// the type of the property it edits.
#include <gui/edits/FileSelectorComboBox.h>

class PropertyValue;

class FileSystemLocationSelectorComboBox : public FileSelectorComboBox
{
    Q_OBJECT
public:
    // A directory property chooses a directory, an output file any file name, others an existing file.
    FileSystemLocationSelectorComboBox(PropertyValue *value, QWidget *parent);

    PropertyValue *propertyValue() const { return value; }
    // The selector's mode for a property class type.
    static int modeForType(int type);

private:
    PropertyValue *value;
};
