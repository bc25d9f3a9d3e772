#pragma once
// An action with a drop-down menu: a submenu entry in popup menus, a button with a menu elsewhere.
#include "CorvelAction.h"

class QMenu;

class DropdownAction : public CorvelAction
{
    Q_OBJECT

public:
    using CorvelAction::CorvelAction;

    void setPopupMenu(QMenu *menu) { popup = menu; }
    QMenu *popupMenu() const { return popup; }
    // Milliseconds a press waits before the menu opens (the shell's setting; Qt 5 buttons take the style's).
    void setPopupDelay(int milliseconds) { delay = milliseconds; }
    int popupDelay() const { return delay; }
    // With it, a click opens the menu instead of activating the action.
    void setClickOpensMenu(bool opens) { clickOpens = opens; }

    bool addTo(QWidget *container) override;

public slots:
    void openPopupMenu();

protected:
    void addedTo(QWidget *actionWidget, QWidget *container) override;

private:
    QMenu *popup = nullptr;
    int delay = 600;
    bool clickOpens = false;
};
