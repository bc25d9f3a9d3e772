#pragma once
// The command object of the IDE: every menu item, tool-bar, strip and ribbon button and keyboard
// command is one. It adds menu-text templates, an alternate key, a badge, a shift-click partner,
// focus routing on activation and the buttons it keeps in line with its state.
#include <gui/q3/Q3Action.h>

#include <QList>
#include <QPointer>

#include "ActionSupport.h"

class Q3Accel;
class QAbstractButton;
class QToolButton;

class CorvelAction : public Q3Action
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
    ~CorvelAction() override;

    static QString expandMenuText(const QString &menuTemplate, const QString &argument);
    // The argument replaces "%1" of the template with its ampersands kept literal.
    void setMenuTextArgument(const QString &argument);
    QString menuTextArgument() const { return argument; }
    QString menuTextTemplate() const { return menuTemplate; }

    void setIconSet(const QIcon &icon) override;
    void setMenuText(const QString &text) override;
    void setToolTip(const QString &text) override;
    void setAccel(const QKeySequence &key) override;
    bool addTo(QWidget *container) override;

    // A second key that activates the action; the last one given replaces the one before.
    void setShortcut(const QKeySequence &key);
    QKeySequence alternateKey() const { return alternate.key(); }
    int alternateKeyItem() const { return alternate.item(); }
    static Q3Accel *sharedAccelerator();

    void updateButtons();
    // A labelled button in a ribbon panel or a widget strip; null for any other container.
    QAbstractButton *createButton(QWidget *container, bool large);
    const QList<QToolButton *> &buttons() const { return buttonList; }

    // Shift-click on strip buttons made afterwards activates the partner.
    void setShiftAction(QObject *partner) { shiftPartner = partner; }
    QObject *shiftAction() const { return shiftPartner; }
    void setFocusWindowOnActivate() { focusWindow = true; }
    bool focusesWindowOnActivate() const { return focusWindow; }
    void setTag(int value) { tagValue = value; }
    int tag() const { return tagValue; }

    void setBadge(const QString &text);
    QString badge() const { return badgeText; }
    // Shows or hides the badges of all actions in menus (while Ctrl is held in a menu).
    static void setBadgesShown(bool shown);
    static bool badgesShown();
    static const QList<CorvelAction *> &badgeList();

    // The text and, when there is an accelerator, " (key)".
    QString textWithShortcut() const;
    // An "action://" link naming the action, for help pages and hover texts.
    QString htmlLink() const;

signals:
    void enableChanged();

public slots:
    void setOn(bool on) override;
    void setEnabled(bool enabled) override;
    void activate();
    void toolToggled(bool on);
    void objectDestroyed(QObject *object);

protected:
    void addButton(QToolButton *button, QWidget *container);

private:
    void initTemplate(const QString &menuText);
    void readMessages();
    void connectShiftPartner(QToolButton *button);
    void showBadge(bool shown);

    QObject *shiftPartner = nullptr;
    QString menuTemplate;
    QString argument;
    int tagValue = -1;
    bool focusWindow = false;
    AlternateKey alternate;
    QList<QToolButton *> buttonList;
    QString badgeText;
};
