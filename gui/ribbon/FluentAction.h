#pragma once
// A lighter action for ribbon buttons: menu-text templates, an alternate key and tags like the
// IDE's actions, without badges, focus routing or registration by name.
#include <gui/actions/ButtonAction.h>

class QAbstractButton;

class FluentAction : public ButtonAction
{
    Q_OBJECT

public:
    FluentAction(QObject *parent, const char *name, bool toggle = false);
    FluentAction(const QIcon &icon, QObject *parent, const char *name, bool toggle = false);
    FluentAction(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &key,
                 QObject *parent, const char *name, bool toggle = false);
    FluentAction(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &key,
                 const QKeySequence &alternateKey, QObject *parent, const char *name, bool toggle = false);
    FluentAction(const QString &text, const QString &menuText, const QKeySequence &key, QObject *parent,
                 const char *name, bool toggle = false);
    FluentAction(const QString &text, const QString &menuText, const QKeySequence &key,
                 const QKeySequence &alternateKey, QObject *parent, const char *name, bool toggle = false);

    // The argument replaces "%1" of the template as it stands.
    void setMenuTextArgument(const QString &argument) { expandWithArgument(argument, argument); }
    bool addTo(QWidget *container) override;
    // A button with its text beside the icon in a ribbon panel; null for any other container.
    QAbstractButton *createButton(QWidget *container);

public slots:
    void activate();

protected:
    bool buttonsChecked() const override { return isOn(); }
    bool buttonsShowText() const override { return false; }
    QPointer<Q3Accel> &sharedKeys() const override;
};
