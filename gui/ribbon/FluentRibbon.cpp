/*
 * Places panels in one row in the order they are added, with a stretch to take up spare width.
 */
#include "FluentRibbon.h"

#include <gui/q3/Q3HBoxLayout.h>

FluentRibbon::FluentRibbon(QWidget *parent, const char *name, Qt::WindowFlags flags)
    : QWidget(parent, flags), layout(new Q3HBoxLayout(this, 0, -1))
{
    if (name)
        setObjectName(QLatin1String(name));
}

void FluentRibbon::addPanel(QWidget *panel)
{
    layout->addWidget(panel, 0);
}

void FluentRibbon::addStretch()
{
    layout->addStretch(100);
}
