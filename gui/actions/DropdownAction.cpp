#include "DropdownAction.h"

#include <gui/q3/Q3PopupMenu.h>

#include <QToolBar>
#include <QToolButton>

bool DropdownAction::addTo(QWidget *container)
{
    if (container && container->qt_metacast("Q3PopupMenu")) {
        static_cast<Q3PopupMenu *>(container)->insertItem(menuText(), popup);
        return true;
    }
    return CorvelAction::addTo(container);
}

void DropdownAction::addedTo(QWidget *actionWidget, QWidget *container)
{
    auto *button = qobject_cast<QToolButton *>(actionWidget);
    if (!button || !popup)
        return;
    button->setMenu(popup);
    button->setPopupMode(qobject_cast<QToolBar *>(container) ? QToolButton::MenuButtonPopup
                                                             : QToolButton::DelayedPopup);
    if (clickOpens)
        connect(button, &QToolButton::clicked, this, &DropdownAction::openPopupMenu);
}

void DropdownAction::openPopupMenu()
{
    if (auto *button = qobject_cast<QToolButton *>(sender()))
        button->showMenu();
    else if (popup)
        popup->popup(QCursor::pos());
}
