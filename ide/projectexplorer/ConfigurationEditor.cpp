#include "ConfigurationEditor.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/lists/CorvelListView.h>

#include <QGridLayout>
#include <QLabel>

ConfigurationEditor::ConfigurationEditor(QWidget *parent)
    : PropertyEditor(nullptr, parent, "ConfigurationEditor", "Configuration Editor")
{
    build(false);
    setHeading(tr("Build Configurations"));
}

void ConfigurationEditor::createEditingWidget(QGridLayout *grid, int row)
{
    grid->addWidget(new QLabel(tr("Configurations:"), mainFrame()), row, 0, 1, 2);
    list = new CorvelListView(mainFrame(), "configurations");
    list->addColumn(tr("Configuration"));
    grid->addWidget(list, row + 1, 0, 1, 2);
    grid->setRowStretch(row + 1, 100);
}

QString ConfigurationEditor::valueText() const
{
    return QStringLiteral("THIS_SHOULD_NOT_HAPPEN");
}

void ConfigurationEditor::renameConfiguration()
{
    Q3ListViewItem *item = list->selectedItem();
    if (!item)
        return;
    item->setRenameEnabled(0, true);
    item->startRename(0);
}
