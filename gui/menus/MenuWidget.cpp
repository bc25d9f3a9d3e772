/*
 * Lays widgets out in one row without gaps or margins, and gives a menu bar such a row on first
 * need.
 */
#include "MenuWidget.h"

#include <QHBoxLayout>
#include <QMenuBar>

MenuWidget::MenuWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MenuWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void MenuWidget::addWidget(QWidget *widget)
{
    // Changing the parent hides a widget, so it has to be shown again afterwards.
    widget->setParent(this);
    static_cast<QHBoxLayout *>(layout())->addWidget(widget);
}

void addMenuBarCornerWidget(QMenuBar *bar, QWidget *widget)
{
    // The cast gives null for an empty corner and for a foreign widget, which is then replaced.
    auto *corner = qobject_cast<MenuWidget *>(bar->cornerWidget(Qt::TopRightCorner));
    if (!corner) {
        corner = new MenuWidget(bar);
        bar->setCornerWidget(corner, Qt::TopRightCorner);
    }
    corner->addWidget(widget);
    // A bar already on screen shows a corner added late only when told to.
    widget->show();
    corner->show();
}
