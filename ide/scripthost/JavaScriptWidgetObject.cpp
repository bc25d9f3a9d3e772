#include "JavaScriptWidgetObject.h"

#include <QEvent>

JavaScriptWidgetObject::JavaScriptWidgetObject(QWidget *widget, QObject *parent) : QObject(parent), watched(widget)
{
    widget->installEventFilter(this);
}

bool JavaScriptWidgetObject::eventFilter(QObject *object, QEvent *event)
{
    if (object == watched && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        emit visibilityChanged(event->type() == QEvent::Show);
    return QObject::eventFilter(object, event);
}
