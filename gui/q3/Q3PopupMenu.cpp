#include "Q3PopupMenu.h"

static const char idProperty[] = "q3MenuEntryId";

int Q3PopupMenu::nextId(int id)
{
    if (id >= 0)
        return id;
    // Automatic numbers count down from -2, as Qt 3 gave them; -1 stays "no entry".
    int lowest = -1;
    for (const QAction *a : actions()) {
        const QVariant v = a->property(idProperty);
        if (v.isValid())
            lowest = qMin(lowest, v.toInt());
    }
    return lowest - 1;
}

int Q3PopupMenu::insertItem(const QString &text, QMenu *submenu, int id)
{
    QAction *a = addAction(text);
    a->setMenu(submenu);
    id = nextId(id);
    setIdOfAction(a, id);
    return id;
}

int Q3PopupMenu::insertItem(const QString &text, const QObject *receiver, const char *member,
                            const QKeySequence &accel, int id)
{
    QAction *a = addAction(text);
    a->setShortcut(accel);
    id = nextId(id);
    setIdOfAction(a, id);
    // Connected first, so that the receiver sees which entry was chosen before its member runs.
    connect(a, &QAction::triggered, this, [this, id] { emit activated(id); });
    if (receiver && member)
        connect(a, SIGNAL(triggered()), receiver, member);
    return id;
}

QAction *Q3PopupMenu::findItem(int id) const
{
    return findActionForId(this, id);
}

int Q3PopupMenu::highlightedId(const QAction *entry) const
{
    return entry && entry->property(idProperty).isValid() ? findIdForAction(this, entry) : -1;
}

void setIdOfAction(QAction *action, int id)
{
    action->setProperty(idProperty, id);
}

int findIdForAction(const QMenu *menu, const QAction *action)
{
    if (!action)
        return -1;
    const QVariant v = action->property(idProperty);
    if (v.isValid())
        return v.toInt();
    return menu->actions().indexOf(const_cast<QAction *>(action));
}

QAction *findActionForId(const QMenu *menu, int id)
{
    if (id == -1)
        return nullptr;
    const QList<QAction *> list = menu->actions();
    for (int i = 0; i < list.size(); ++i)
        if (findIdForAction(menu, list[i]) == id)
            return list[i];
    return nullptr;
}
