/*
 * Builds the new-file dialog's widgets, fills its list from the registered templates and hands the
 * accepted name and folder to the chosen template. Templates must be registered before
 * populateAndExec runs, since the list is filled there just before the modal loop starts. A map
 * from list rows to templates joins the two halves: a selection change finds the description
 * through it, and accepting finds the template that creates the file. The project row passed in
 * decides the header, the starting folder and where the template puts the file.
 */
#include "NameLocationRows.h"
#include "NewFileDialog.h"
#include "NewFileTemplate.h"
#include "ProjectElementItem.h"

#include <base/core/Path.h>
#include <gui/actions/GuiSettings.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/CorvelListViewItem.h>
#include <gui/q3/Q3Header.h>
#include <mainwindow/CorvelWindow.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Null for a null row, for a row of another type and for a row without an element; the header then
// falls back to the plain title.
ProjectElement *itemElement(ProjectItem *item)
{
    auto *row = dynamic_cast<ProjectElementItem *>(item);
    return row ? row->element() : nullptr;
}

} // namespace

NewFileDialog::NewFileDialog(QWidget *parent, ProjectItem *item)
    : CorvelDialog(parent, "new-file-dialog", true, "New File Dialog", QSize(600, 400)), projectItem(item)
{
    setCaption(QStringLiteral("New File"));
    ProjectElement *element = itemElement(item);
    setHeader(element ? QStringLiteral("New File in ") + StandardProjectSystem::elementName(element)
                      : QStringLiteral("New File"));

    auto *layout = new QVBoxLayout(mainFrame());
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(5);
    auto *templatesLabel = new QLabel(QStringLiteral("&Templates:"), mainFrame());
    layout->addWidget(templatesLabel);
    templateList = new CorvelListView(mainFrame(), "new-file-templates");
    templatesLabel->setBuddy(templateList);
    templateList->addColumn(QString());
    templateList->setAllColumnsShowFocus(true);
    templateList->setItemMargin(4);
    templateList->setRootIsDecorated(false);
    // The templates stay in the order they were added.
    templateList->setSorting(-1);
    templateList->header()->setStretchEnabled(true, 0);
    connect(templateList, SIGNAL(currentChanged(Q3ListViewItem *)), this, SLOT(currentChanged(Q3ListViewItem *)));
    layout->addWidget(templateList, 100);
    layout->addSpacing(5);
    descriptionLabel = new QLabel(mainFrame());
    descriptionLabel->setIndent(5);
    layout->addWidget(descriptionLabel);
    layout->addSpacing(15);

    const NameLocationRows rows{"new-file-name-edit:flat", "new-file-name-validator", QStringLiteral("Enter File Name"),
                                QStringLiteral("Enter File Location")};
    rows.addTo(layout, mainFrame(), nameLabel, nameEdit, locationLabel, locationBox);
    layout->addSpacing(6);
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked);

    // The folder is filled in before the connections are made, so this does not run textChanged;
    // the direct call below gives the Ok button its first state.
    locationBox->setFileName(Path(initialLocation()).toString());
    connect(nameEdit, &QLineEdit::textChanged, this, &NewFileDialog::textChanged);
    connect(locationBox->lineEdit(), &QLineEdit::textChanged, this, &NewFileDialog::textChanged);
    textChanged();
    nameEdit->setFocus();
}

QString NewFileDialog::initialLocation() const
{
    auto *row = dynamic_cast<ProjectElementItem *>(projectItem);
    if (!row) {
        // Without a project row the solution directory from the environment settings is the
        // starting folder, or an empty text when that setting does not exist.
        EnvironmentPropertyValue *setting = environmentSetting(QStringLiteral("Environment/General/Solution Directory"));
        return setting ? setting->effectiveValue() : QString();
    }
    if (ProjectElement *element = row->element())
        if (ProjectElement *project = StandardProjectSystem::projectOf(element))
            return element->projectSystem->projectDirectory(project);
    // Rows outside every project, those without an element too, start beside their own file.
    return QFileInfo(row->filePath().toString()).path();
}

void NewFileDialog::addTemplate(NewFileTemplate *fileTemplate)
{
    templates.append(fileTemplate);
}

void NewFileDialog::populateAndExec()
{
    Q3ListViewItem *chosen = nullptr;
    for (NewFileTemplate *fileTemplate : qAsConst(templates)) {
        // A null category keeps a template out of the list; an empty but non-null one does not.
        if (fileTemplate->category().isNull())
            continue;
        const QString extension = fileTemplate->extension();
        const QString text = extension.isEmpty()
                                 ? fileTemplate->name()
                                 : fileTemplate->name() + QStringLiteral(" (.") + extension + QLatin1Char(')');
        // Naming the last row as the predecessor appends the new one; an unsorted list would
        // otherwise put it at the top.
        auto *item = new CorvelListViewItem(templateList, templateList->lastItem(), text);
        item->setPixmap(0, fileTemplate->icon());
        // The map must be filled before setCurrentItem below, whose currentChanged signal reads
        // it.
        itemTemplates.insert(item, fileTemplate);
        // The composed row text is compared, so this finds a template named "C File" with the
        // extension "c"; the first match wins.
        if (!chosen && text == QLatin1String("C File (.c)"))
            chosen = item;
    }
    if (!chosen)
        chosen = templateList->firstChild();
    if (chosen)
        templateList->setCurrentItem(chosen);
    exec();
}

QString NewFileDialog::descriptionText() const
{
    return descriptionLabel->text();
}

void NewFileDialog::currentChanged(Q3ListViewItem *item)
{
    // A row that is not in the map, null included, leaves the previous description standing.
    if (NewFileTemplate *fileTemplate = itemTemplates.value(item))
        descriptionLabel->setText(fileTemplate->description());
    textChanged();
}

void NewFileDialog::textChanged()
{
    // validate takes its text by non-const reference and may change it, so it gets a copy and the
    // edit keeps what was typed.
    QString name = nameEdit->text();
    int position = 0;
    button(Ok)->setEnabled(nameEdit->validator()->validate(name, position) == QValidator::Acceptable);
}

void NewFileDialog::accept()
{
    // The base class goes first, so the dialog has closed before the template asks its questions
    // or opens the editor.
    CorvelDialog::accept();
    NewFileTemplate *fileTemplate = itemTemplates.value(templateList->currentItem());
    if (!fileTemplate)
        return;
    QString name = nameEdit->text();
    // Just a name without a dot gets the extension: for a "c" template "main" becomes "main.c",
    // while "main.h" stays as typed.
    if (!name.contains(QLatin1Char('.')))
        name += QLatin1Char('.') + fileTemplate->extension();
    fileTemplate->createFile(projectItem, locationBox->fileName() + QLatin1Char('/') + name);
}
