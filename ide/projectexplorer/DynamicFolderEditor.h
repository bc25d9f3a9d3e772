#pragma once
// The dialog of a dynamic folder's settings. Its OK writes them into the project and closes as not
// accepted, so no value text of it is ever taken.
#include <gui/dialogs/PropertyEditor.h>

class FileSelectorComboBox;
class QCheckBox;
class QLineEdit;

class DynamicFolderEditor : public PropertyEditor
{
    Q_OBJECT

public:
    DynamicFolderEditor(PropertyValue *value, QWidget *parent);

    void createEditingWidget(QGridLayout *grid, int row) override;
    void setPropertyValue(PropertyValue *value) override;
    QString valueText() const override;

    FileSelectorComboBox *directoryChooser() const { return directory; }
    QLineEdit *filterEdit() const { return filter; }
    QLineEdit *excludeEdit() const { return exclude; }
    QCheckBox *recurseBox() const { return recurse; }

public slots:
    // Applies the four settings to the folder, then closes as rejected.
    void accept() override;

private:
    FileSelectorComboBox *directory = nullptr;
    QLineEdit *filter = nullptr;
    QLineEdit *exclude = nullptr;
    QCheckBox *recurse = nullptr;
};
