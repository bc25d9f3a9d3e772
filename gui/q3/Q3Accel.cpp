#include "Q3Accel.h"

#include <QShortcut>
#include <QWidget>

Q3Accel::Q3Accel(QWidget *parent, const char *name) : QObject(parent), owner(parent)
{
    if (name)
        setObjectName(QLatin1String(name));
}

int Q3Accel::insertItem(const QKeySequence &key, int id)
{
    if (id < 0)
        id = nextId;
    nextId = qMax(nextId, id + 1);
    removeItem(id);
    auto *shortcut = new QShortcut(key, owner);
    connect(shortcut, &QShortcut::activated, this, [this, id] { emit activated(id); });
    items.insert(id, shortcut);
    return id;
}

void Q3Accel::removeItem(int id)
{
    delete items.take(id);
}

bool Q3Accel::connectItem(int id, const QObject *receiver, const char *member)
{
    QShortcut *shortcut = items.value(id);
    return shortcut && connect(shortcut, SIGNAL(activated()), receiver, member);
}

QKeySequence Q3Accel::key(int id) const
{
    QShortcut *shortcut = items.value(id);
    return shortcut ? shortcut->key() : QKeySequence();
}

void Q3Accel::clear()
{
    qDeleteAll(items);
    items.clear();
}

void Q3Accel::setItemEnabled(int id, bool enabled)
{
    if (QShortcut *shortcut = items.value(id))
        shortcut->setEnabled(enabled);
}

bool Q3Accel::isItemEnabled(int id) const
{
    QShortcut *shortcut = items.value(id);
    return shortcut && shortcut->isEnabled();
}

QKeySequence Q3Accel::shortcutKey(const QString &text)
{
    return QKeySequence::mnemonic(text);
}
