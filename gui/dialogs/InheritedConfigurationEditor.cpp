/*
 * Fills the widget with one borderless list view and passes its double clicks to toggleCheckBox.
 * The string-based connect needs both signatures spelled exactly alike, as they are matched at run
 * time.
 */
#include "InheritedConfigurationEditor.h"

#include <gui/lists/CorvelListView.h>
#include <gui/lists/ListServices.h>

#include <QVBoxLayout>

InheritedConfigurationEditor::InheritedConfigurationEditor(QWidget *parent)
    : QWidget(parent), list(new CorvelListView(this, "InheritedConfigurations"))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    connect(list, SIGNAL(doubleClicked(Q3ListViewItem *)), this, SLOT(doubleClicked(Q3ListViewItem *)));
}

void InheritedConfigurationEditor::doubleClicked(Q3ListViewItem *item)
{
    toggleCheckBox(item);
}
