#include "DynamicFolderEditor.h"
#include "ProjectElementItem.h"
#include "ProjectWindow.h"

#include <ide/dialogs/ProjectValueElement.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/frames/CorvelFrame.h>
#include <project/ProjectSystemHelpers.h>
#include <project/StandardProjectSystem.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

DynamicFolderEditor::DynamicFolderEditor(PropertyValue *value, QWidget *parent)
    : PropertyEditor(value, parent, "DynamicFolderEditor")
{
    build(false, true);
}

void DynamicFolderEditor::createEditingWidget(QGridLayout *grid, int row)
{
    directory = new FileSelectorComboBox(1, mainFrame(), "DynamicFolderEditorDir:flat");
    filter = new QLineEdit(mainFrame());
    filter->setObjectName(QStringLiteral("DynamicFolderEditorFilter:flat"));
    exclude = new QLineEdit(mainFrame());
    exclude->setObjectName(QStringLiteral("DynamicFolderEditorExclude:flat"));
    recurse = new QCheckBox(tr("&Recurse into subdirectories"), mainFrame());
    const std::pair<const char *, QWidget *> fields[] = {
        {"&Source folder:", directory}, {"&Filter specification:", filter}, {"&Exclude specification:", exclude}};
    for (const auto &field : fields) {
        auto *label = new QLabel(tr(field.first), mainFrame());
        label->setBuddy(field.second);
        grid->addWidget(label, row, 0);
        grid->addWidget(field.second, row++, 1);
    }
    grid->addWidget(recurse, row, 1);
}

void DynamicFolderEditor::setPropertyValue(PropertyValue *value)
{
    PropertyEditor::setPropertyValue(value);
    ProjectElement *folder = projectElementOf(value);
    QString directories, filterText, excludeText;
    bool recursive = false;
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

void DynamicFolderEditor::accept()
{
    ProjectElement *folder = projectElementOf(edited);
    ProjectElementItem *row = folder && projectWindow ? projectWindow->itemForElement(folder) : nullptr;
    if (row) {
        projectWindow->applyDynamicFolderProperties(row, directory->fileName(), filter->text(), recurse->isChecked(),
                                                    exclude->text());
    } else if (folder) {
        StandardProjectSystem *system = folder->projectSystem;
        system->makeDynamicFolder(folder, directory->fileName(), filter->text(), recurse->isChecked(),
                                  exclude->text());
        if (system->helpers)
            system->helpers->projectChanged(StandardProjectSystem::projectOf(folder));
    }
    // The settings are applied: no value text is to be stored.
    PropertyEditor::reject();
}

QString DynamicFolderEditor::valueText() const
{
    return QStringLiteral("THIS_SHOULD_NOT_HAPPEN");
}
