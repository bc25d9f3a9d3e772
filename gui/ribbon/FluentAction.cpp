#include "FluentAction.h"
#include "FluentPanel.h"

#include <gui/q3/Q3Accel.h>

#include <QSignalBlocker>
#include <QToolButton>

static QPointer<Q3Accel> &accelerator()
{
    static QPointer<Q3Accel> shared;
    return shared;
}

FluentAction::FluentAction(QObject *parent, const char *name, bool toggle) : Q3Action(parent, name, toggle) {}

FluentAction::FluentAction(const QIcon &icon, QObject *parent, const char *name, bool toggle)
    : Q3Action(parent, name, toggle)
{
    setIconSet(icon);
}

FluentAction::FluentAction(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &key,
                           QObject *parent, const char *name, bool toggle)
    : Q3Action(text, icon, expandMenuText(menuText, QString()), key, parent, name, toggle), menuTemplate(menuText)
{
}

FluentAction::FluentAction(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &key,
                           const QKeySequence &alternateKey, QObject *parent, const char *name, bool toggle)
    : FluentAction(text, icon, menuText, key, parent, name, toggle)
{
    setShortcut(alternateKey);
}

FluentAction::FluentAction(const QString &text, const QString &menuText, const QKeySequence &key, QObject *parent,
                           const char *name, bool toggle)
    : Q3Action(text, expandMenuText(menuText, QString()), key, parent, name, toggle), menuTemplate(menuText)
{
}

FluentAction::FluentAction(const QString &text, const QString &menuText, const QKeySequence &key,
                           const QKeySequence &alternateKey, QObject *parent, const char *name, bool toggle)
    : FluentAction(text, menuText, key, parent, name, toggle)
{
    setShortcut(alternateKey);
}

QString FluentAction::expandMenuText(const QString &menuTemplate, const QString &argument)
{
    return expandMenuTextTemplate(menuTemplate, argument);
}

void FluentAction::setMenuTextArgument(const QString &value)
{
    argument = value;
    Q3Action::setMenuText(expandMenuText(menuTemplate, value));
}

void FluentAction::setMenuText(const QString &text)
{
    menuTemplate = text;
    if (!text.contains(QStringLiteral("%1"))) {
        Q3Action::setMenuText(text);
        return;
    }
    const QString expanded = expandMenuText(text, argument);
    if (expanded != menuText())
        Q3Action::setMenuText(expanded);
}

void FluentAction::setShortcut(const QKeySequence &key)
{
    alternate.assign(this, key, accelerator());
}

void FluentAction::setAccel(const QKeySequence &key)
{
    const bool wasEnabled = isEnabled();
    Q3Action::setAccel(key);
    Q3Action::setEnabled(wasEnabled);
}

void FluentAction::setIconSet(const QIcon &icon)
{
    Q3Action::setIconSet(icon);
    updateButtons();
}

void FluentAction::setToolTip(const QString &text)
{
    Q3Action::setToolTip(text);
    updateButtons();
}

void FluentAction::setOn(bool on)
{
    if (on == isOn())
        return;
    Q3Action::setOn(on);
    updateButtons();
}

void FluentAction::setEnabled(bool enabled)
{
    if (enabled == isEnabled())
        return;
    Q3Action::setEnabled(enabled);
    updateButtons();
    emit enableChanged();
}

void FluentAction::updateButtons()
{
    for (QToolButton *button : buttonList) {
        // Showing the state must not feed back as a toggle (a disabled action shows unchecked).
        const QSignalBlocker quiet(button);
        button->setEnabled(isEnabled());
        button->setCheckable(isToggleAction());
        button->setChecked(isOn());
        button->setIcon(iconSet());
        button->setToolTip(toolTip());
    }
}

void FluentAction::activate()
{
    if (isEnabled() && !isToggleAction())
        emit activated();
}

void FluentAction::toolToggled(bool on)
{
    if (isToggleAction())
        setOn(on);
}

void FluentAction::objectDestroyed(QObject *object)
{
    forgetDestroyed(buttonList, object);
}

void FluentAction::addButton(QToolButton *button, QWidget *container)
{
    {
        const QSignalBlocker quiet(button);
        button->setChecked(isOn());
    }
    buttonList.append(button);
    addedTo(button, container);
}

bool FluentAction::addTo(QWidget *container)
{
    auto *panel = qobject_cast<FluentPanel *>(container);
    if (!panel)
        return Q3Action::addTo(container);
    QToolButton *button = makeIconButton(this, panel);
    panel->addButton(button);
    addButton(button, panel);
    return true;
}

QAbstractButton *FluentAction::createButton(QWidget *container)
{
    auto *panel = qobject_cast<FluentPanel *>(container);
    if (!panel) {
        addTo(container);
        return nullptr;
    }
    auto *button = new QToolButton(panel);
    button->setFixedHeight(24);
    button->setIcon(iconSet());
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setText(text());
    button->setToolTip(text());
    button->setCheckable(isToggleAction());
    button->setAutoRaise(true);
    connectActionButton(button, this);
    panel->addButton(button);
    addButton(button, panel);
    return button;
}
