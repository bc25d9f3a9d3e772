#pragma once
// The command object of the IDE: every menu item, tool-bar, strip and ribbon button and keyboard
// command is one. Besides what ribbon actions have, it carries a badge, routes the focus on
// activation and registers itself by name.
#include "ButtonAction.h"

class QAbstractButton;

// An icon of a pixmap; a 16 by 16 one also gets a 22 by 22 form (margins 4 left and top, 2 right
// and bottom) and a 32 by 32 scaling, so that tool bars of every size have a drawing.
QIcon makeToolIcon(const QPixmap &pixmap);

class CorvelAction : public ButtonAction
{
    Q_OBJECT

public:
    CorvelAction(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &key,
                 QObject *parent, const char *name, bool toggle = false);
    CorvelAction(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &key,
                 const QKeySequence &alternateKey, QObject *parent, const char *name, bool toggle = false);
    CorvelAction(const QString &text, const QString &menuText, const QKeySequence &key, QObject *parent,
                 const char *name, bool toggle = false);
    CorvelAction(const QString &text, const QString &menuText, const QKeySequence &key,
                 const QKeySequence &alternateKey, QObject *parent, const char *name, bool toggle = false);
    // Texts, badge, tips and keys from the GUI definition's messages of the action's name.
    CorvelAction(QObject *parent, const char *name, bool toggle = false);
    CorvelAction(const QIcon &icon, QObject *parent, const char *name, bool toggle = false);
    CorvelAction(const QPixmap &pixmap, QObject *parent, const char *name, bool toggle = false);
    // The tool-bar sizes of the pixmap (makeToolIcon) and the texts given.
    CorvelAction(const QString &text, const QPixmap &pixmap, const QString &menuText, const QKeySequence &key,
                 QObject *parent, const char *name, bool toggle = false);
    CorvelAction(const QString &text, const QPixmap &pixmap, const QString &menuText, const QKeySequence &key,
                 const QKeySequence &alternateKey, QObject *parent, const char *name, bool toggle = false);
    ~CorvelAction() override;

    // The argument replaces "%1" of the template with its ampersands kept literal.
    void setMenuTextArgument(const QString &argument);
    bool addTo(QWidget *container) override;
    // A labelled button in a ribbon panel or a widget strip; null for any other container.
    QAbstractButton *createButton(QWidget *container, bool large);
    static Q3Accel *sharedAccelerator();

    // Activated from a widget, the action first focuses the dock window or group holding it.
    void setFocusWindowOnActivate() { focusWindow = true; }
    bool focusesWindowOnActivate() const { return focusWindow; }

    void setBadge(const QString &text);
    QString badge() const { return badgeText; }
    // Shows or hides the badges of all actions in menus (while Ctrl is held in a menu).
    static void setBadgesShown(bool shown);
    static bool badgesShown();
    // Every action that took its texts by name, badge or not.
    static const QList<CorvelAction *> &badgedActions();
    // The texts, badge, tips and keys the GUI definition holds for the name (up to a ":").
    static void loadStrings(CorvelAction *action, const QString &name);

    // The text and, when there is an accelerator, " (key)".
    QString textWithShortcut() const;
    // An "action://" link naming the action, for help pages and hover texts.
    QString htmlLink() const;

public slots:
    void activate();

protected:
    bool buttonsChecked() const override { return isEnabled() && isOn(); }
    bool buttonsShowText() const override { return true; }
    QPointer<Q3Accel> &sharedKeys() const override;

private:
    void connectShiftPartner(QToolButton *button);
    void showBadge(bool shown);

    bool focusWindow = false;
    QString badgeText;
};
