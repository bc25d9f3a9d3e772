/*
 * Keeps an action and its buttons in step. The setters for icon, tool tip, on state and enabled
 * state let Q3Action store the value first and then call updateButtons(), which copies the state
 * to the listed buttons with their signals blocked; the way back is toolToggled(), which leads to
 * setOn(). Subclasses decide through the pure virtual methods what the buttons show and which
 * accelerator holds the alternate key.
 */
#include "ButtonAction.h"

#include <QSignalBlocker>
#include <QToolButton>

ButtonAction::ButtonAction(QObject *parent, const char *name, bool toggle) : Q3Action(parent, name, toggle) {}

ButtonAction::ButtonAction(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &key,
                           QObject *parent, const char *name, bool toggle)
    : Q3Action(text, icon, expandMenuText(menuText, QString()), key, parent, name, toggle), menuTemplate(menuText)
{
}

ButtonAction::ButtonAction(const QString &text, const QString &menuText, const QKeySequence &key, QObject *parent,
                           const char *name, bool toggle)
    : Q3Action(text, expandMenuText(menuText, QString()), key, parent, name, toggle), menuTemplate(menuText)
{
}

QString ButtonAction::expandMenuText(const QString &menuTemplate, const QString &argument)
{
    return expandMenuTextTemplate(menuTemplate, argument);
}

void ButtonAction::expandWithArgument(const QString &value, const QString &shown)
{
    argument = value;
    // The base setter is called because this class's own would store the expanded text as the new
    // template and lose the placeholder.
    Q3Action::setMenuText(expandMenuText(menuTemplate, shown));
}

void ButtonAction::setMenuText(const QString &text)
{
    menuTemplate = text;
    if (!text.contains(QStringLiteral("%1"))) {
        Q3Action::setMenuText(text);
        return;
    }
    // With "Close%1" and the argument "a.cpp" this gives "Close a.cpp"; with no argument, "Close".
    const QString expanded = expandMenuText(text, argument);
    if (expanded != menuText())
        Q3Action::setMenuText(expanded);
}

void ButtonAction::setShortcut(const QKeySequence &key)
{
    alternate.assign(this, key, sharedKeys());
}

void ButtonAction::setAccel(const QKeySequence &key)
{
    const bool wasEnabled = isEnabled();
    Q3Action::setAccel(key);
    // Restoring through the base class passes by this class's setEnabled(), so the restore emits
    // no enableChanged().
    Q3Action::setEnabled(wasEnabled);
}

void ButtonAction::setIconSet(const QIcon &icon)
{
    Q3Action::setIconSet(icon);
    updateButtons();
}

void ButtonAction::setToolTip(const QString &text)
{
    Q3Action::setToolTip(text);
    updateButtons();
}

void ButtonAction::setOn(bool on)
{
    if (on == isOn())
        return;
    Q3Action::setOn(on);
    updateButtons();
}

void ButtonAction::setEnabled(bool enabled)
{
    if (enabled == isEnabled())
        return;
    Q3Action::setEnabled(enabled);
    updateButtons();
    emit enableChanged();
}

void ButtonAction::updateButtons()
{
    for (QToolButton *button : buttonList) {
        // Showing the state must not feed back as a toggle (a disabled action may show unchecked).
        const QSignalBlocker quiet(button);
        button->setEnabled(isEnabled());
        button->setCheckable(isToggleAction());
        // Must follow setCheckable(): Qt ignores setChecked() on a button that is not checkable.
        if (isToggleAction())
            button->setChecked(buttonsChecked());
        if (buttonsShowText())
            button->setText(text());
        button->setIcon(iconSet());
        button->setToolTip(toolTip());
    }
}

void ButtonAction::toolToggled(bool on)
{
    if (isToggleAction())
        setOn(on);
}

void ButtonAction::objectDestroyed(QObject *object)
{
    forgetDestroyed(buttonList, object);
}

void ButtonAction::addButton(QToolButton *button, QWidget *container)
{
    // A toggle action that is on shows it from the start, not only after its next change.
    if (isToggleAction()) {
        const QSignalBlocker quiet(button);
        button->setChecked(buttonsChecked());
    }
    // From here on updateButtons() reaches the button, until objectDestroyed() takes it off the
    // list.
    buttonList.append(button);
    addedTo(button, container);
}
