#include "ProjectWindow.h"

#include <gui/lists/CorvelListView.h>
#include <gui/lists/ListServices.h>

#include <QVBoxLayout>

ProjectWindow::ProjectWindow(QWidget *parent) : QWidget(parent), list(new CorvelListView(this, "ProjectWindow"))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
}

void ProjectWindow::collapseToLevel(int kind)
{
    collapseToProjectKind(list, kind);
}
