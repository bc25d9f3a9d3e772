#include "DeferredCorvelAction.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

DeferredCorvelAction::DeferredCorvelAction(const QString &text, const QIcon &icon, const QString &menuText,
                                           const QKeySequence &key, QObject *parent, const char *name, bool toggle)
    : CorvelAction(text, icon, menuText, key, parent, name, toggle)
{
    connectSelf();
}

DeferredCorvelAction::DeferredCorvelAction(const QString &text, const QString &menuText, const QKeySequence &key,
                                           QObject *parent, const char *name, bool toggle)
    : CorvelAction(text, menuText, key, parent, name, toggle)
{
    connectSelf();
}

DeferredCorvelAction::DeferredCorvelAction(const QString &text, const QIcon &icon, const QString &menuText,
                                           const QKeySequence &key, const QKeySequence &alternateKey, QObject *parent,
                                           const char *name, bool toggle)
    : CorvelAction(text, icon, menuText, key, alternateKey, parent, name, toggle)
{
    connectSelf();
}

DeferredCorvelAction::DeferredCorvelAction(const QString &text, const QString &menuText, const QKeySequence &key,
                                           const QKeySequence &alternateKey, QObject *parent, const char *name,
                                           bool toggle)
    : CorvelAction(text, menuText, key, alternateKey, parent, name, toggle)
{
    connectSelf();
}

DeferredCorvelAction::DeferredCorvelAction(QObject *parent, const char *name, bool toggle)
    : CorvelAction(parent, name, toggle)
{
    connectSelf();
}

DeferredCorvelAction::DeferredCorvelAction(const QIcon &icon, QObject *parent, const char *name, bool toggle)
    : CorvelAction(icon, parent, name, toggle)
{
    connectSelf();
}

void DeferredCorvelAction::connectSelf()
{
    connect(this, SIGNAL(activated()), this, SLOT(onActivated()));
}

void DeferredCorvelAction::onActivated()
{
    // The main loop is level 1; anything above it is a dialog or a menu still running.
    if (QThread::currentThread()->loopLevel() <= 1)
        emit deferredActivated();
    else
        QTimer::singleShot(0, this, &DeferredCorvelAction::onActivated);
}
