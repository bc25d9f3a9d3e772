/*
 * Builds the name and location rows of a page as a two-column grid and hands the four widgets back
 * through the reference parameters.
 */
#include "NameLocationRows.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/validators/FileNameValidator.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

// The page must exist, as it becomes the parent of the widgets and so deletes them; what the
// caller's pointers held before is overwritten.
void NameLocationRows::addTo(QBoxLayout *layout, QWidget *page, QLabel *&nameLabel, CorvelLineEdit *&nameEdit,
                             QLabel *&locationLabel, FileSelectorComboBox *&locationBox) const
{
    auto *grid = new QGridLayout;
    grid->setSpacing(4);
    nameLabel = new QLabel(QStringLiteral("&Name:  "), page);
    nameEdit = new CorvelLineEdit(page, nameEditName);
    nameEdit->setHintText(nameHint);
    nameEdit->setValidator(new FileNameValidator(nameEdit, validatorName));
    nameLabel->setBuddy(nameEdit);
    locationLabel = new QLabel(QStringLiteral("&Location:  "), page);
    locationBox = new FileSelectorComboBox(1, page, "new-project-location:flat");
    locationBox->lineEdit()->setHintText(locationHint);
    // The buddy is the edit inside the combo box, so the label's shortcut leads straight to
    // typing.
    locationLabel->setBuddy(locationBox->lineEdit());
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(nameEdit, 0, 1);
    grid->addWidget(locationLabel, 1, 0);
    grid->addWidget(locationBox, 1, 1);
    layout->addLayout(grid);
}
