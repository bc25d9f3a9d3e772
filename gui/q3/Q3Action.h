#pragma once
// The Qt 3 action: a command with a short text, a menu text, an icon, an accelerator and a check
// state, shown as one entry in every popup menu and tool bar it is added to.
#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <QString>

class QAction;
class QWidget;
class Q3PopupMenu;

class Q3Action : public QObject
{
    Q_OBJECT

public:
    explicit Q3Action(QObject *parent, const char *name = nullptr, bool toggle = false);
    Q3Action(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &accel,
             QObject *parent, const char *name = nullptr, bool toggle = false);
    Q3Action(const QString &text, const QString &menuText, const QKeySequence &accel, QObject *parent,
             const char *name = nullptr, bool toggle = false);

    virtual void setIconSet(const QIcon &icon);
    QIcon iconSet() const { return icon; }
    virtual void setText(const QString &text);
    QString text() const { return shortText; }
    virtual void setMenuText(const QString &text);
    // The text of menu entries; the short text when none was given.
    QString menuText() const;
    virtual void setToolTip(const QString &text);
    // The tool tip; the short text without mnemonics when none was given.
    QString toolTip() const;
    virtual void setStatusTip(const QString &text);
    QString statusTip() const { return status; }
    virtual void setWhatsThis(const QString &text);
    QString whatsThis() const;
    virtual void setAccel(const QKeySequence &key);
    QKeySequence accel() const;
    virtual void setToggleAction(bool toggle);
    bool isToggleAction() const { return isToggle; }
    bool isOn() const { return on; }
    bool isEnabled() const { return enabled; }
    bool isVisible() const;

    // Adds an entry to a popup menu or a tool bar; false for any other widget.
    virtual bool addTo(QWidget *container);
    virtual bool removeFrom(QWidget *container);
    // The entry that stands for the action in menus and tool bars.
    QAction *menuAction() const { return entry; }

signals:
    void activated();
    void toggled(bool on);

public slots:
    virtual void setOn(bool on);
    virtual void setEnabled(bool enabled);
    virtual void setVisible(bool visible);
    void setDisabled(bool disabled) { setEnabled(!disabled); }
    // Emits activated() for a command; toggle actions change their state through setOn instead.
    void activate();
    void toggle();

protected:
    // Told about every widget made for the action inside a container.
    virtual void addedTo(QWidget *actionWidget, QWidget *container);
    // Told where the action's entry went in a popup menu: its position among the menu's entries.
    virtual void addedTo(int index, Q3PopupMenu *menu);

private slots:
    void entryTriggered(bool checked);

private:
    void init(const char *name, bool toggle);
    void updateEntryText();

    QAction *entry;
    QString shortText;
    QString menu;
    QString tip;
    QString status;
    QIcon icon;
    bool isToggle = false;
    bool on = false;
    bool enabled = true;
};
