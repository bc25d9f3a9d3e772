#include "ProxyAction.h"

#include <gui/groups/ShellHost.h>
#include <gui/q3/Q3Signal.h>

#include <QApplication>
#include <QMetaMethod>
#include <QPointer>
#include <QWidget>

namespace {

QPointer<QObject> &target()
{
    static QPointer<QObject> contextTarget;
    return contextTarget;
}

} // namespace

ProxyAction::ProxyAction(QObject *parent, const char *slotSignature) : QObject(parent), signature(slotSignature) {}

bool ProxyAction::invokeSlot(QObject *object, const char *slotSignature)
{
    if (!object || !slotSignature || !*slotSignature)
        return false;
    const QByteArray wanted(slotSignature + 1);
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass())
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Slot && method.methodSignature() == wanted) {
                // Connected by signature, so a signal of the same name in a sub class is not the one run.
                Q3Signal call;
                if (!call.connect(object, slotSignature))
                    return false;
                call.activate();
                return true;
            }
        }
    return false;
}

void ProxyAction::activated()
{
    QObject *start = target() ? target().data() : static_cast<QObject *>(QApplication::focusWidget());
    for (QObject *object = start; object; object = object->parent()) {
        if (invokeSlot(object, signature))
            return;
        if (object->isWidgetType() && static_cast<QWidget *>(object)->isWindow())
            break;
    }
    // A command nothing in the focus chain has goes last to the main window's current editor.
    if (QWidget *editor = ShellHost::current()->lastActiveEdit())
        invokeSlot(editor, signature);
}

QObject *ProxyAction::contextMenuTarget()
{
    return target();
}

void ProxyAction::setContextMenuTarget(QObject *object)
{
    target() = object;
}
