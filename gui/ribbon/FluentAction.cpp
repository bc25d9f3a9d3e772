/*
 * Turns an action into buttons for ribbon panels and leaves every other container to
 * Q3Action::addTo. A button is first made as a child of the panel, then placed in the panel's
 * layout, and last registered with the action through addButton. All actions of this class share
 * one accelerator object.
 */
#include "FluentAction.h"
#include "FluentPanel.h"

#include <gui/q3/Q3Accel.h>

#include <QToolButton>

// Returned by reference so that a caller can also fill it. As a QPointer it reads null again once
// the Q3Accel is destroyed.
static QPointer<Q3Accel> &accelerator()
{
    static QPointer<Q3Accel> shared;
    return shared;
}

FluentAction::FluentAction(QObject *parent, const char *name, bool toggle) : ButtonAction(parent, name, toggle) {}

FluentAction::FluentAction(const QIcon &icon, QObject *parent, const char *name, bool toggle)
    : ButtonAction(parent, name, toggle)
{
    setIconSet(icon);
}

FluentAction::FluentAction(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &key,
                           QObject *parent, const char *name, bool toggle)
    : ButtonAction(text, icon, menuText, key, parent, name, toggle)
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
    : ButtonAction(text, menuText, key, parent, name, toggle)
{
}

FluentAction::FluentAction(const QString &text, const QString &menuText, const QKeySequence &key,
                           const QKeySequence &alternateKey, QObject *parent, const char *name, bool toggle)
    : FluentAction(text, menuText, key, parent, name, toggle)
{
    setShortcut(alternateKey);
}

QPointer<Q3Accel> &FluentAction::sharedKeys() const
{
    return accelerator();
}

void FluentAction::activate()
{
    // Nothing is emitted for a disabled action, nor for a toggle action even when it is enabled.
    if (isEnabled() && !isToggleAction())
        emit activated();
}

bool FluentAction::addTo(QWidget *container)
{
    // The cast gives null for a null container as well as for a foreign widget, so both take the
    // branch below.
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
    // A null result does not mean that nothing happened: the action has still been passed to addTo
    // for that container.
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
