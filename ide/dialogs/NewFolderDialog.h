#pragma once
// Asks for the name of a new project folder and, optionally, the source folder, filters and
// recursion that make it a dynamic folder; the caller reads the fields once it is accepted.
#include <gui/dialogs/CorvelDialog.h>

class CorvelLineEdit;
class FileSelectorComboBox;
class QCheckBox;

class NewFolderDialog : public CorvelDialog
{
    Q_OBJECT

public:
    explicit NewFolderDialog(QWidget *parent);

    CorvelLineEdit *folderNameEdit() const { return name; }
    FileSelectorComboBox *sourceFolderSelector() const { return directory; }
    CorvelLineEdit *filterEdit() const { return filter; }
    CorvelLineEdit *excludeEdit() const { return exclude; }
    QCheckBox *recurseBox() const { return recurse; }

private:
    CorvelLineEdit *name;
    FileSelectorComboBox *directory;
    CorvelLineEdit *filter;
    CorvelLineEdit *exclude;
    QCheckBox *recurse;
};
