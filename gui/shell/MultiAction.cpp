/*
 * Stands in for one member action at a time. A change of a member's enabled state runs
 * actionEnableChanged(), which picks an action and has select() copy its look, and
 * activateSelected() passes a click on to the one picked. The actions are held through QPointer,
 * so one that was deleted reads as null and is passed over.
 */
#include "MultiAction.h"

#include <QAction>
#include <QWidget>

MultiAction::MultiAction(QObject *parent, const char *name) : CorvelAction(parent, name, false)
{
    connect(this, SIGNAL(activated()), this, SLOT(activateSelected()));
    // The key shown is the selected member's, which the member answers itself: a second window-wide
    // binding of it would make the key ambiguous, and then neither would run.
    if (auto *window = qobject_cast<QWidget *>(parent))
        window->removeAction(menuAction());
    menuAction()->setShortcutContext(Qt::WidgetShortcut);
}

MultiAction::MultiAction(QObject *parent, const char *name, Q3Action *first) : MultiAction(parent, name)
{
    addAction(first);
    select(first);
}

void MultiAction::addAction(QObject *action)
{
    auto *member = qobject_cast<Q3Action *>(action);
    // Null and objects that aren't a Q3Action are ignored.
    if (!member)
        return;
    members.append(member);
    connect(member, SIGNAL(enableChanged()), this, SLOT(actionEnableChanged()));
    actionEnableChanged();
}

void MultiAction::setDefaultAction(Q3Action *action)
{
    defaultAction = action;
    actionEnableChanged();
}

// Members are tried in the order they were added: with the first disabled and the second and third
// enabled, the second is shown. With none enabled the default is shown, or the first member if
// there is no default.
void MultiAction::actionEnableChanged()
{
    for (const QPointer<Q3Action> &member : members)
        if (member && member->isEnabled()) {
            select(member);
            return;
        }
    if (defaultAction)
        select(defaultAction);
    else if (!members.isEmpty() && members.first())
        select(members.first());
}

void MultiAction::select(Q3Action *action)
{
    if (!action)
        return;
    selected = action;
    setIconSet(action->iconSet());
    setText(action->text());
    setMenuText(action->menuText());
    setToolTip(action->toolTip());
    setStatusTip(action->statusTip());
    setWhatsThis(action->whatsThis());
    setAccel(action->accel());
    if (action->isEnabled() != isEnabled())
        setEnabled(action->isEnabled());
}

void MultiAction::activateSelected()
{
    if (selected && selected->isEnabled())
        selected->activate();
}
