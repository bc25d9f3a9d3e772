#pragma once
// What the IDE's actions and the ribbon's actions share: a menu-text template with one argument,
// an alternate key, a tag, a shift-click partner and the buttons kept in line with the state.
#include <gui/q3/Q3Action.h>

#include <QList>
#include <QPointer>

#include "ActionSupport.h"

class Q3Accel;
class QToolButton;

class ButtonAction : public Q3Action
{
    Q_OBJECT

public:
    ButtonAction(QObject *parent, const char *name, bool toggle);
    ButtonAction(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &key,
                 QObject *parent, const char *name, bool toggle);
    ButtonAction(const QString &text, const QString &menuText, const QKeySequence &key, QObject *parent,
                 const char *name, bool toggle);

    static QString expandMenuText(const QString &menuTemplate, const QString &argument);
    QString menuTextArgument() const { return argument; }
    QString menuTextTemplate() const { return menuTemplate; }

    void setIconSet(const QIcon &icon) override;
    void setMenuText(const QString &text) override;
    void setToolTip(const QString &text) override;
    void setAccel(const QKeySequence &key) override;

    // A second key that activates the action; the last one given replaces the one before.
    void setShortcut(const QKeySequence &key);
    QKeySequence alternateKey() const { return alternate.key(); }
    int alternateKeyItem() const { return alternate.item(); }

    void updateButtons();
    const QList<QToolButton *> &buttons() const { return buttonList; }
    // Shift-click on strip buttons made afterwards activates the partner.
    void setShiftAction(QObject *partner) { shiftPartner = partner; }
    QObject *shiftAction() const { return shiftPartner; }
    void setTag(int value) { tagValue = value; }
    int tag() const { return tagValue; }

signals:
    void enableChanged();

public slots:
    void setOn(bool on) override;
    void setEnabled(bool enabled) override;
    void toolToggled(bool on);
    void objectDestroyed(QObject *object);

protected:
    // Stores the argument and shows the template expanded with the given text for it.
    void expandWithArgument(const QString &value, const QString &shown);
    // Lists the button and tells the action it was made.
    void addButton(QToolButton *button, QWidget *container);
    // Whether the buttons of a toggle action show it checked, and whether they show its text.
    virtual bool buttonsChecked() const = 0;
    virtual bool buttonsShowText() const = 0;
    // The accelerator of the class, shared by its actions' alternate keys.
    virtual QPointer<Q3Accel> &sharedKeys() const = 0;

    QObject *shiftPartner = nullptr;

private:
    QString menuTemplate;
    QString argument;
    int tagValue = -1;
    AlternateKey alternate;
    QList<QToolButton *> buttonList;
};
