#pragma once
// The name and location rows of the dialogs that create a file or a project: "&Name:  " before a
// flat edit that takes only file names, "&Location:  " before a folder selector, each label the
// buddy of its field, in a grid with spacing 4. The fields say what differs between the dialogs.
#include <QString>

class CorvelLineEdit;
class FileSelectorComboBox;
class QBoxLayout;
class QLabel;
class QWidget;

struct NameLocationRows
{
    const char *nameEditName;
    const char *validatorName;
    QString nameHint;
    QString locationHint;

    // Creates the four widgets on the page into the dialog's members and appends their grid to
    // the layout.
    void addTo(QBoxLayout *layout, QWidget *page, QLabel *&nameLabel, CorvelLineEdit *&nameEdit,
               QLabel *&locationLabel, FileSelectorComboBox *&locationBox) const;
};
