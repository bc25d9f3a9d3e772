#include "FluentRibbon.h"

#include <QHBoxLayout>

FluentRibbon::FluentRibbon(QWidget *parent, const char *name, Qt::WindowFlags flags)
    : QWidget(parent, flags), layout(new QHBoxLayout(this))
{
    if (name)
        setObjectName(QLatin1String(name));
    layout->setContentsMargins(0, 0, 0, 0);
}

void FluentRibbon::addPanel(QWidget *panel)
{
    layout->addWidget(panel, 0);
}

void FluentRibbon::addStretch()
{
    layout->addStretch(100);
}
