/*
 * Builds the caption label and sets an object name only when one is given.
 */
#include "FluentPanelLabel.h"

FluentPanelLabel::FluentPanelLabel(const QString &caption, QWidget *parent, const char *name)
    : QLabel(caption, parent)
{
    if (name)
        setObjectName(QLatin1String(name));
}

FluentPanelLabel::FluentPanelLabel(QWidget *parent, const char *name) : FluentPanelLabel(QString(), parent, name) {}
