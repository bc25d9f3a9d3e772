#include "ProjectOpenDialog.h"
#include "ProjectOpenItem.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/frames/WidgetSeparator.h>
#include <gui/lists/CorvelListView.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ProjectOpenDialog::ProjectOpenDialog(QWidget *parent)
    : CorvelDialog(parent, "project-open-dialog", true, nullptr, QSize())
{
    setWindowTitle(QStringLiteral("Open File in Solution"));
    auto *row = new QHBoxLayout(mainFrame());
    panel = new QWidget(mainFrame());
    panel->setObjectName(QStringLiteral("project-open-side-panel"));
    panelLayout = new QVBoxLayout(panel);
    list = new CorvelListView(mainFrame(), "project-open-list");
    list->addColumn(QStringLiteral("File"));
    list->addColumn(QStringLiteral("Path"));
    row->addWidget(panel, 0);
    row->addWidget(list, 100);
    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked);
    connect(list, SIGNAL(selectionChanged()), this, SLOT(selectionChanged()));
    selectionChanged();
}

void ProjectOpenDialog::addSeparator()
{
    panelLayout->addWidget(new CorvelMenuSeparator(panel, Qt::Horizontal), 0);
}

void ProjectOpenDialog::selectionChanged()
{
    button(Ok)->setEnabled(dynamic_cast<ProjectOpenItem *>(list->selectedItem()));
}
