#include "NewProjectDialog.h"

#include <gui/edits/SearchBox.h>
#include <gui/lists/CorvelListView.h>

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>

NewProjectDialog::NewProjectDialog(QWidget *parent)
    : CorvelWizard(parent, "new-project-dialog", true, nullptr, QSize())
{
    setWindowTitle(QStringLiteral("New Project"));
    search = new SearchBox(headerFrame(), "new-project-search-box", 0);
    static_cast<QBoxLayout *>(headerFrame()->layout())->addWidget(search, 0);

    projects = new QWidget(this);
    auto *form = new QFormLayout(projects);
    list = new CorvelListView(projects, "new-project-list");
    list->addColumn(QStringLiteral("Template"));
    name = new QLineEdit(projects);
    location = new QLineEdit(projects);
    form->addRow(list);
    form->addRow(QStringLiteral("&Name:"), name);
    form->addRow(QStringLiteral("&Location:"), location);
    addPage(projects, QStringLiteral("Create New Project"));

    options = new QWidget(this);
    addPage(options, QStringLiteral("Project Options"));
}

void NewProjectDialog::showPage(QWidget *page)
{
    search->setVisible(page == projects);
    CorvelWizard::showPage(page);
}
