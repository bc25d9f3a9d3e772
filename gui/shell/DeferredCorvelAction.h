#pragma once
// An action whose work waits until no nested event loop (a modal dialog, an executing menu) runs,
// as building or closing windows must. Users connect to deferredActivated(), never to activated().
#include <gui/actions/CorvelAction.h>

class DeferredCorvelAction : public CorvelAction
{
    Q_OBJECT

public:
    DeferredCorvelAction(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &key,
                         QObject *parent, const char *name, bool toggle = false);
    DeferredCorvelAction(const QString &text, const QString &menuText, const QKeySequence &key, QObject *parent,
                         const char *name, bool toggle = false);
    DeferredCorvelAction(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &key,
                         const QKeySequence &alternateKey, QObject *parent, const char *name, bool toggle = false);
    DeferredCorvelAction(const QString &text, const QString &menuText, const QKeySequence &key,
                         const QKeySequence &alternateKey, QObject *parent, const char *name, bool toggle = false);
    DeferredCorvelAction(QObject *parent, const char *name, bool toggle = false);
    DeferredCorvelAction(const QIcon &icon, QObject *parent, const char *name, bool toggle = false);

signals:
    void deferredActivated();

public slots:
    void onActivated();

private:
    void connectSelf();
};
