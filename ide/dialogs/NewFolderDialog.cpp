/*
 * Lays out a name field and, below it, a panel with the dynamic-folder fields. All the work
 * happens in the constructor, which builds the header, the name, the panel and the buttons from
 * top to bottom; from then on the widgets themselves hold the answers.
 */
#include "NewFolderDialog.h"

#include <gui/dialogs/DisclosurePanel.h>
#include <gui/dialogs/DisclosureWidget.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/labels/TitleLabel.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>

namespace {
// A label above its field; the hint stays while the field has the focus.
void addField(QBoxLayout *layout, QWidget *parent, const QString &text, QWidget *field, CorvelLineEdit *edit,
              const QString &hint)
{
    // The field is the widget placed in the layout and reached by the label's shortcut, while edit
    // is the line edit that carries the hint. They differ for the source folder, whose line edit
    // sits inside the selector, and are the same widget for the two filters.
    auto *label = new QLabel(text, parent);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    edit->setHintText(hint);
    edit->setHintShownWhileFocused(true);
}
} // namespace

NewFolderDialog::NewFolderDialog(QWidget *parent)
    : CorvelDialog(parent, "NewFolderDialog", true, "New Folder Dialog", QSize(400, 100))
{
    setMinimumSize(400, 100);
    // With a fixed size the dialog follows its layout's size hint, so it grows and shrinks with
    // the options panel and can't be resized by hand.
    mainLayout()->setSizeConstraint(QLayout::SetFixedSize);
    setCaption(tr("New Folder"));
    // The frames stack in the order they are first asked for: the header goes first.
    setHeader(tr("Create new project folder"));
    name = new CorvelLineEdit(tr("New Folder"), mainFrame(), "NewFolderNameFilter:flat");
    auto *body = new QVBoxLayout(mainFrame());
    body->setContentsMargins(10, 10, 10, 10);
    body->setSpacing(3);
    auto *nameLabel = new QLabel(tr("Folder &Name:"), mainFrame());
    nameLabel->setBuddy(name);
    body->addWidget(nameLabel);
    body->addWidget(name);
    name->selectAll();
    body->addSpacing(10);

    DisclosurePanel *options = extensionPanel();
    options->disclosureWidget()->setText(tr("Dynamic Folder Options:"));
    options->disclosureWidget()->setConcealed(false);
    // Pinning keeps the toggle in view without the pointer over it.
    options->disclosureWidget()->setPinned(true);
    // The title lines up with the folder-name label above it.
    options->disclosureWidget()->label()->setIndent(0);
    body->addWidget(options);
    QWidget *panel = options->extension();
    QBoxLayout *fields = options->extensionLayout();
    // Mode 1 makes the selector choose a directory.
    directory = new FileSelectorComboBox(1, panel, "NewDynamicFolderDir:flat");
    filter = new CorvelLineEdit(panel, "NewDynamicFolderFilter:flat");
    exclude = new CorvelLineEdit(panel, "DynamicFolderEditorFilter:flat");
    recurse = new QCheckBox(tr("&Recurse into subdirectories"), panel);
    fields->addSpacing(4);
    addField(fields, panel, tr("&Source folder:"), directory, directory->lineEdit(), tr("Where to find the files"));
    fields->addSpacing(6);
    addField(fields, panel, tr("&Filter specification:"), filter, filter, tr("Example: *.c;*.cpp"));
    fields->addSpacing(6);
    addField(fields, panel, tr("&Exclude specification:"), exclude, exclude, tr("Example: subdirectory;file*.c"));
    fields->addSpacing(7);
    fields->addWidget(recurse);

    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked, 0, 200);
    // The name is already selected, so with the focus here the first key typed replaces the
    // default text.
    name->setFocus();
}
