/*
 * Gives an action a menu in two forms. addTo itself puts the menu into a Q3PopupMenu as a submenu
 * entry and leaves other containers to CorvelAction; addedTo equips a tool button with the menu,
 * the popup mode and the delay. The buttons are remembered in madeButtons, through which setMenu,
 * setEnabled and setVisible reach them later.
 */
#include "DropdownAction.h"

#include <gui/q3/Q3PopupMenu.h>
#include <gui/q3/Q3ToolBar.h>
#include <gui/style/CorvelStyle.h>

#include <QCoreApplication>
#include <QEvent>

#include <QToolButton>

DropdownAction::DropdownAction(const QString &text, const QIcon &icon, const QString &menuText,
                               const QKeySequence &key, QObject *parent, QMenu *menu, const char *name, bool toggle,
                               int popupDelay)
    : CorvelAction(text, icon, menuText, key, parent, name, toggle), delay(popupDelay), popup(menu)
{
}

DropdownAction::DropdownAction(QObject *parent, QMenu *menu, const char *name, bool toggle, bool clickShowsMenu,
                               int popupDelay)
    : CorvelAction(parent, name, toggle), clickShowsMenu(clickShowsMenu), delay(popupDelay), popup(menu)
{
}

void DropdownAction::setMenu(QMenu *menu)
{
    popup = menu;
    for (QToolButton *button : menuButtons())
        button->setMenu(menu);
}

QList<QToolButton *> DropdownAction::menuButtons() const
{
    QList<QToolButton *> list;
    // A destroyed button leaves a null QPointer in madeButtons, which is passed over here.
    for (const QPointer<QToolButton> &button : madeButtons)
        if (button)
            list.append(button);
    return list;
}

void DropdownAction::setToolTip(const QString &text)
{
    Q3Action::setToolTip(text);
}

void DropdownAction::setStatusTip(const QString &text)
{
    Q3Action::setStatusTip(text);
}

bool DropdownAction::addTo(QWidget *container)
{
    if (container && container->qt_metacast("Q3PopupMenu")) {
        static_cast<Q3PopupMenu *>(container)->insertItem(menuText(), popup);
        return true;
    }
    return CorvelAction::addTo(container);
}

void DropdownAction::setEnabled(bool enabled)
{
    CorvelAction::setEnabled(enabled);
    for (QToolButton *button : menuButtons())
        button->setEnabled(enabled);
}

void DropdownAction::setVisible(bool visible)
{
    CorvelAction::setVisible(visible);
    for (QToolButton *button : menuButtons())
        button->setVisible(visible);
}

void DropdownAction::addedTo(QWidget *actionWidget, QWidget *container)
{
    auto *button = qobject_cast<QToolButton *>(actionWidget);
    if (!button)
        return;
    // In a Q3ToolBar an arrow part of the button opens the menu; elsewhere the button must be held
    // down for the delay, and a short press stays a click.
    if (qobject_cast<Q3ToolBar *>(container))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    else
        button->setPopupMode(QToolButton::DelayedPopup);
    button->setMenu(popup);
    // A Qt 5 button reads its delay from the style when the style changes.
    button->setProperty(CorvelStyle::popupDelayProperty, delay);
    // Sent after the property is set, so that the delay is read again now; in the reverse order
    // the button would keep the one it read before.
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(button, &styleChange);
    madeButtons.append(button);
    if (clickShowsMenu)
        connect(button, &QToolButton::clicked, this, &DropdownAction::popupMenu);
}

void DropdownAction::addedTo(int, Q3PopupMenu *) {}

void DropdownAction::popupMenu()
{
    // Acts on the button that was clicked; without a tool button as sender the slot does nothing.
    if (auto *button = qobject_cast<QToolButton *>(sender()))
        button->showMenu();
}
