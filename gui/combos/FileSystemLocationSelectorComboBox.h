#pragma once
// The path field of the property editor for file and directory settings: what it chooses follows
// the type of the property it edits, and a project's paths are shown relative to a directory macro
// ("$(ProjectDir)/src/main.c") so that they stay portable, while the text handed out is expanded.
#include <gui/edits/FileSelectorComboBox.h>

class PropertyValue;

class FileSystemLocationSelectorComboBox : public FileSelectorComboBox
{
    Q_OBJECT
public:
    // A directory property chooses a directory, an output file any file name, others an existing file.
    FileSystemLocationSelectorComboBox(PropertyValue *value, QWidget *parent);

    // A project property's path in macro form: under the first of "Environment/Project
    // Explorer/Filename Replace Macros", then "ProjectDir", whose directory holds it; else normalised.
    void setFileName(const QString &text) override;
    // The text with a project property's macros expanded for its element and configuration.
    QString fileName() const override;

    PropertyValue *propertyValue() const { return value; }

private:
    PropertyValue *value;
};

// The selector's mode for a property class type: a directory, a file to write, else an existing file.
int fileSelectorModeForProperty(int type);
