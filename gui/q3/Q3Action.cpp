#include "Q3Action.h"

#include "Q3PopupMenu.h"

#include <base/core/MnemonicText.h>
#include <QAction>
#include <QMenu>
#include <QToolBar>

Q3Action::Q3Action(QObject *parent, const char *name, bool toggle) : QObject(parent), entry(new QAction(this))
{
    init(name, toggle);
}

Q3Action::Q3Action(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &accel,
                   QObject *parent, const char *name, bool toggle)
    : Q3Action(text, menuText, accel, parent, name, toggle)
{
    this->icon = icon;
    entry->setIcon(icon);
}

Q3Action::Q3Action(const QString &text, const QString &menuText, const QKeySequence &accel, QObject *parent,
                   const char *name, bool toggle)
    : QObject(parent), entry(new QAction(this)), shortText(text), menu(menuText)
{
    init(name, toggle);
    entry->setShortcut(accel);
    updateEntryText();
}

void Q3Action::init(const char *name, bool toggleAction)
{
    if (name)
        setObjectName(QLatin1String(name));
    isToggle = toggleAction;
    entry->setCheckable(isToggle);
    connect(entry, &QAction::triggered, this, &Q3Action::entryTriggered);
    // The accelerator works anywhere in the parent's window, as in Qt 3, not only in its menus.
    if (auto *window = qobject_cast<QWidget *>(parent()))
        window->addAction(entry);
}

void Q3Action::updateEntryText()
{
    entry->setText(menuText());
    entry->setIconText(shortText);
    entry->setToolTip(toolTip());
}

void Q3Action::setIconSet(const QIcon &i)
{
    icon = i;
    entry->setIcon(i);
}

void Q3Action::setText(const QString &text)
{
    shortText = text;
    updateEntryText();
}

void Q3Action::setMenuText(const QString &text)
{
    menu = text;
    updateEntryText();
}

QString Q3Action::menuText() const
{
    return menu.isNull() ? shortText : menu;
}

void Q3Action::setToolTip(const QString &text)
{
    tip = text;
    updateEntryText();
}

QString Q3Action::toolTip() const
{
    if (!tip.isNull())
        return tip;
    return stripAmpersands(shortText);
}

void Q3Action::setStatusTip(const QString &text)
{
    status = text;
    entry->setStatusTip(text);
}

void Q3Action::setWhatsThis(const QString &text)
{
    entry->setWhatsThis(text);
}

QString Q3Action::whatsThis() const
{
    return entry->whatsThis();
}

void Q3Action::setAccel(const QKeySequence &key)
{
    entry->setShortcut(key);
}

QKeySequence Q3Action::accel() const
{
    return entry->shortcut();
}

void Q3Action::setToggleAction(bool t)
{
    isToggle = t;
    entry->setCheckable(t);
    if (!t)
        setOn(false);
}

void Q3Action::setOn(bool value)
{
    if (!isToggle || value == on) {
        entry->setChecked(isToggle && on);
        return;
    }
    on = value;
    entry->setChecked(on);
    emit toggled(on);
}

void Q3Action::setEnabled(bool value)
{
    enabled = value;
    entry->setEnabled(value);
}

void Q3Action::setVisible(bool visible)
{
    entry->setVisible(visible);
}

bool Q3Action::isVisible() const
{
    return entry->isVisible();
}

void Q3Action::activate()
{
    if (!isToggle)
        emit activated();
}

void Q3Action::toggle()
{
    if (isToggle)
        setOn(!on);
}

void Q3Action::entryTriggered(bool checked)
{
    if (isToggle) {
        setOn(checked);
        return;
    }
    // By name, so that a subclass's own activate() slot does the routing.
    QMetaObject::invokeMethod(this, "activate");
}

bool Q3Action::addTo(QWidget *container)
{
    if (!container)
        return false;
    if (auto *m = qobject_cast<QMenu *>(container)) {
        m->addAction(entry);
        if (auto *popup = qobject_cast<Q3PopupMenu *>(m))
            addedTo(popup->actions().indexOf(entry), popup);
        return true;
    }
    if (auto *bar = qobject_cast<QToolBar *>(container)) {
        bar->addAction(entry);
        addedTo(bar->widgetForAction(entry), container);
        return true;
    }
    return false;
}

bool Q3Action::removeFrom(QWidget *container)
{
    if (!container || !container->actions().contains(entry))
        return false;
    container->removeAction(entry);
    return true;
}

void Q3Action::addedTo(QWidget *, QWidget *) {}

void Q3Action::addedTo(int, Q3PopupMenu *) {}
