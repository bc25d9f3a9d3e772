#pragma once
// Forwards a command to whatever can carry it out: the widget a context menu was opened on, else
// the focus widget and its parents, else the current editor. A command nothing has is dropped.
#include <QObject>

class ProxyAction : public QObject
{
    Q_OBJECT

public:
    // The signature as SLOT() gives it: the code character "1" and the normalized signature.
    ProxyAction(QObject *parent, const char *slotSignature);

    // True when the object, or one of its super classes, declares exactly that slot and it ran.
    static bool invokeSlot(QObject *object, const char *slotSignature);

    // The widget a window group's context menu is executing for; null when no menu is open.
    static QObject *contextMenuTarget();
    static void setContextMenuTarget(QObject *target);

public slots:
    void activated();

private:
    const char *signature;
};
