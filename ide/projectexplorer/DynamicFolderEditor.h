#pragma once
// The dialog of a dynamic folder's settings: the source folder, the filter and exclude
// specifications and the recursion, nothing else. Its OK writes them into the project and closes
// as not accepted, so no value text of it is ever taken.
#include <gui/dialogs/PropertyEditor.h>

class CorvelLineEdit;
class FileSelectorComboBox;
class QCheckBox;

class DynamicFolderEditor : public PropertyEditor
{
    Q_OBJECT

public:
    DynamicFolderEditor(PropertyValue *value, QWidget *parent);

    void setPropertyValue(PropertyValue *value) override;
    QString valueText() const override;

    FileSelectorComboBox *directoryChooser() const { return directory; }
    CorvelLineEdit *filterEdit() const { return filter; }
    CorvelLineEdit *excludeEdit() const { return exclude; }
    QCheckBox *recurseBox() const { return recurse; }

public slots:
    // Applies the four settings to the folder, then closes as rejected.
    void accept() override;

private:
    FileSelectorComboBox *directory = nullptr;
    CorvelLineEdit *filter = nullptr;
    CorvelLineEdit *exclude = nullptr;
    QCheckBox *recurse = nullptr;
};
