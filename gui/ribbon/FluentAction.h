#pragma once
// A lighter action for ribbon buttons: menu-text templates, an alternate key and tags like the
// IDE's actions, without badges, focus routing or registration by name.
#include <gui/actions/ActionSupport.h>
#include <gui/q3/Q3Action.h>

class QAbstractButton;
class QToolButton;

class FluentAction : public Q3Action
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

    static QString expandMenuText(const QString &menuTemplate, const QString &argument);
    // The argument replaces "%1" of the template as it stands.
    void setMenuTextArgument(const QString &argument);
    QString menuTextArgument() const { return argument; }

    void setIconSet(const QIcon &icon) override;
    void setMenuText(const QString &text) override;
    void setToolTip(const QString &text) override;
    void setAccel(const QKeySequence &key) override;
    bool addTo(QWidget *container) override;

    void setShortcut(const QKeySequence &key);
    QKeySequence alternateKey() const { return alternate.key(); }
    void setShiftAction(QObject *partner) { shiftPartner = partner; }
    void setTag(int value) { tagValue = value; }
    int tag() const { return tagValue; }

    void updateButtons();
    // A button with its text beside the icon in a ribbon panel; null for any other container.
    QAbstractButton *createButton(QWidget *container);
    const QList<QToolButton *> &buttons() const { return buttonList; }

signals:
    void enableChanged();

public slots:
    void setOn(bool on) override;
    void setEnabled(bool enabled) override;
    void activate();
    void toolToggled(bool on);
    void objectDestroyed(QObject *object);

private:
    void addButton(QToolButton *button, QWidget *container);

    QObject *shiftPartner = nullptr;
    QString menuTemplate;
    QString argument;
    int tagValue = -1;
    AlternateKey alternate;
    QList<QToolButton *> buttonList;
};
