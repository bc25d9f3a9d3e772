#pragma once
// An action with a drop-down menu: a submenu entry in popup menus, a button with a menu elsewhere.
#include "CorvelAction.h"

class QMenu;
class QToolButton;

class DropdownAction : public CorvelAction
{
    Q_OBJECT

public:
    // The popup delay is in milliseconds; the IDE's style gives it to the action's buttons.
    DropdownAction(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &key,
                   QObject *parent, QMenu *menu, const char *name, bool toggle = false, int popupDelay = 600);
    // With click shows menu, a plain click on a button opens the menu instead of activating the action.
    DropdownAction(QObject *parent, QMenu *menu, const char *name, bool toggle, bool clickShowsMenu,
                   int popupDelay = 600);

    // Also the menu of every button made so far.
    void setMenu(QMenu *menu);
    QMenu *menu() const { return popup; }
    // The tool buttons made for the action, in tool bars as in strips; destroyed ones drop out.
    QList<QToolButton *> menuButtons() const;
    int popupDelay() const { return delay; }

    void setToolTip(const QString &text) override;
    void setStatusTip(const QString &text) override;
    bool addTo(QWidget *container) override;
    void setEnabled(bool enabled) override;
    void setVisible(bool visible) override;

public slots:
    void popupMenu();

protected:
    void addedTo(QWidget *actionWidget, QWidget *container) override;
    // A popup menu shows the drop-down as a submenu entry, which needs nothing more.
    void addedTo(int index, Q3PopupMenu *menu) override;

private:
    bool clickShowsMenu = false;
    int delay;
    QMenu *popup;
    QList<QPointer<QToolButton>> madeButtons;
};
