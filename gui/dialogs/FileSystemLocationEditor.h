#pragma once
// Edits a file or directory setting in a path selector; choosing a file from it accepts.
#include "PropertyEditor.h"

class FileSystemLocationSelectorComboBox;

class FileSystemLocationEditor : public PropertyEditor
{
    Q_OBJECT
public:
    FileSystemLocationEditor(PropertyValue *value, QWidget *parent, const char *name = nullptr);

    QString valueText() const override;
    void createEditingWidget(QGridLayout *grid, int row) override;
    FileSystemLocationSelectorComboBox *selector() const { return location; }

private:
    FileSystemLocationSelectorComboBox *location = nullptr;
};
