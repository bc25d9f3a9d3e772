#include "Q3Accel.h"

#include <QShortcut>
#include <QVariant>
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
    auto *shortcut = new QShortcut(key, owner);
    shortcut->setProperty("accelId", id);
    connect(shortcut, &QShortcut::activated, this, [this, id] { emit activated(id); });
    items.append(shortcut);
    return id;
}

void Q3Accel::clear()
{
    qDeleteAll(items);
    items.clear();
}

QShortcut *Q3Accel::item(int id) const
{
    for (QShortcut *shortcut : items)
        if (shortcut->property("accelId").toInt() == id)
            return shortcut;
    return nullptr;
}

void Q3Accel::setItemEnabled(int id, bool enabled)
{
    if (QShortcut *shortcut = item(id))
        shortcut->setEnabled(enabled);
}

bool Q3Accel::isItemEnabled(int id) const
{
    QShortcut *shortcut = item(id);
    return shortcut && shortcut->isEnabled();
}

QKeySequence Q3Accel::shortcutKey(const QString &text)
{
    return QKeySequence::mnemonic(text);
}
