/*
 * Shows a list of template names that narrows as the user types, and hands back the name of the
 * selected match. The narrowing widget gets its matches from a TemplateMatchIterator reading the
 * dialog's own copy of the names. Return in the edit or a double-click in the list accepts the
 * dialog; the caller then reads the choice and the check box.
 */
#include "ProjectTemplateChooserDialog.h"
#include "TemplateMatchIterator.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/narrowing/ChoiceNarrowingWidget.h>
#include <gui/q3/Q3ListBoxItem.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ProjectTemplateChooserDialog::ProjectTemplateChooserDialog(QWidget *parent, ProjectTemplates *templates,
                                                           const QString &projectName, const QString &searchText,
                                                           const QStringList &filter, const QString &headerText)
    : CorvelDialog(parent, "ProjectTemplateChooserDialog", true, "Project Template Chooser Dialog", 80),
      names(filter),
      header(headerText.isEmpty() ? QStringLiteral("Select a template for the project '") + projectName +
                                        QLatin1Char('\'')
                                  : headerText)
{
    setMinimumSize(600, 400);
    setCaption(QStringLiteral("Project Template Chooser"));
    auto *headerRow = new QHBoxLayout(headerFrame());
    headerRow->setContentsMargins(10, 10, 10, 10);
    headerRow->addWidget(new QLabel(header, headerFrame()));

    auto *layout = new QVBoxLayout(mainFrame());
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(5);
    // The iterator keeps the pointer it is given, so it gets the member and not the filter
    // argument, which may be gone by the time the user types.
    narrowing = new ChoiceNarrowingWidget(new TemplateMatchIterator(templates, &names), mainFrame(),
                                          "project-template-chooser", {}, false);
    narrowing->lineEdit()->setHintText(QStringLiteral("Search Project Templates"));
    connect(narrowing->lineEdit(), &QLineEdit::returnPressed, this, &ProjectTemplateChooserDialog::accept);
    connect(narrowing->listBox(), &Q3ListBox::doubleClicked, this, &ProjectTemplateChooserDialog::accept);
    layout->addWidget(narrowing, 100);
    layout->addSpacing(15);
    useForAll = new QCheckBox(QStringLiteral("&Use template for all projects in the solution"), mainFrame());
    useForAll->setChecked(true);
    layout->addWidget(useForAll);
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked);

    // Setting a non-empty text fills the list through the edit's change signal. Setting an empty
    // text on an empty edit emits no textChanged in Qt, so that case needs the explicit refresh.
    narrowing->lineEdit()->setFocus();
    if (searchText.isEmpty())
        narrowing->refreshMatches(false);
    else
        narrowing->lineEdit()->setText(searchText);
}

ProjectTemplateChooserDialog::~ProjectTemplateChooserDialog() = default;

QString ProjectTemplateChooserDialog::chosenTemplate() const
{
    return narrowing->selectedMatch().name;
}
