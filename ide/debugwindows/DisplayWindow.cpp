#include "DisplayWindow.h"

#include <gui/lists/CorvelListView.h>

#include <QVBoxLayout>

DisplayWindow::DisplayWindow(QWidget *parent, const char *name) : QWidget(parent)
{
    setObjectName(QLatin1String(name));
    list = new CorvelListView(this, name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
}
