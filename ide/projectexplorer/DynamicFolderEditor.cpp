/*
 * Edits the four settings of a dynamic folder in a property dialog. The constructor builds the
 * fields and then has setPropertyValue fill them from the project element behind the value. On OK,
 * accept writes the fields back, through the explorer's row if there is one and otherwise straight
 * into the project system, and ends by rejecting the dialog.
 */
#include "DynamicFolderEditor.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <ide/dialogs/ProjectValueElement.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/qtx/QTxWidgets.h>
#include <project/ProjectSystemHelpers.h>
#include <project/StandardProjectSystem.h>

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

DynamicFolderEditor::DynamicFolderEditor(PropertyValue *value, QWidget *parent)
    : PropertyEditor(value, parent, "DynamicFolderEditor")
{
    resize(QTx::sizeForCharacters(font(), 90, 2).width(), height());
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setCaption(tr("Dynamic Folder"));
    setHeading(tr("Set Dynamic Folder Properties"));
    mainFrame()->setBackgroundRole(QPalette::Base);
    mainFrame()->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(mainFrame());
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(8);
    directory = new FileSelectorComboBox(1, mainFrame(), "DynamicFolderEditorDir:flat");
    filter = new CorvelLineEdit(mainFrame(), "DynamicFolderEditorFilter:flat");
    exclude = new CorvelLineEdit(mainFrame(), "DynamicFolderEditorFilter:flat");
    recurse = new QCheckBox(tr("&Recurse into subdirectories"), mainFrame());
    const struct
    {
        const char *label;
        // The widget that goes into the layout and the line edit that carries the hint differ for
        // the folder chooser, whose edit sits inside a combo box; for the other two they are the
        // same object.
        QWidget *field;
        CorvelLineEdit *edit;
        const char *hint;
        int spacing;
    } fields[] = {{"&Source folder:", directory, directory->lineEdit(), "Where to find the files", 6},
                  {"&Filter specification:", filter, filter, "Example: *.c;*.cpp", 6},
                  {"&Exclude specification:", exclude, exclude, "Example: subdirectory;*.o", 7}};
    // Each label stands above its field.
    for (const auto &field : fields) {
        auto *label = new QLabel(tr(field.label), mainFrame());
        label->setBuddy(field.field);
        field.edit->setHintText(tr(field.hint));
        field.edit->setHintShownWhileFocused(true);
        layout->addWidget(label);
        layout->addWidget(field.field);
        layout->addSpacing(field.spacing);
    }
    layout->addWidget(recurse);
    layout->addStretch(1);
    addButtons(Ok | AcceptButton, Cancel | RejectButton);
    // Has to come after the fields are made, as it writes into them.
    setPropertyValue(value);
}

void DynamicFolderEditor::setPropertyValue(PropertyValue *value)
{
    PropertyEditor::setPropertyValue(value);
    ProjectElement *folder = projectElementOf(value);
    QString directories, filterText, excludeText;
    bool recursive = false;
    // Without an element, or when the settings cannot be had, all four are reset, so that nothing
    // a failed call may have written reaches the fields.
    if (!folder ||
        !folder->projectSystem->getDynamicFolderSettings(folder, directories, filterText, recursive, excludeText)) {
        directories.clear();
        filterText.clear();
        excludeText.clear();
        recursive = false;
    }
    directory->setFileName(directories);
    filter->setText(filterText);
    exclude->setText(excludeText);
    recurse->setChecked(recursive);
}

// Without a project element nothing is written and the dialog just closes.
void DynamicFolderEditor::accept()
{
    ProjectElement *folder = projectElementOf(edited);
    ProjectElementItem *row = folder && projectWindow ? projectWindow->itemForElement(folder) : nullptr;
    // An element with a row in the explorer goes through the window, which gets the row along with
    // the settings.
    if (row) {
        projectWindow->applyDynamicFolderProperties(row, directory->fileName(), filter->text(), recurse->isChecked(),
                                                    exclude->text());
    } else if (folder) {
        // With no window or no row the project system is changed directly, and its helpers, if
        // set, are told here that the project changed.
        StandardProjectSystem *system = folder->projectSystem;
        system->makeDynamicFolder(folder, directory->fileName(), filter->text(), recurse->isChecked(),
                                  exclude->text());
        if (system->helpers)
            system->helpers->projectChanged(StandardProjectSystem::projectOf(folder));
    }
    // The settings are applied: no value text is to be stored.
    PropertyEditor::reject();
}

// The text is a marker, not a value: accept ends in a rejection, so the result of this dialog is
// not meant to be read.
QString DynamicFolderEditor::valueText() const
{
    return QStringLiteral("THIS_SHOULD_NOT_HAPPEN");
}
