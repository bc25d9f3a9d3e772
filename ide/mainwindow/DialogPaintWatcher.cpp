#include "DialogPaintWatcher.h"
#include "CorvelWindow.h"

#include <QApplication>
#include <QEvent>

DialogPaintWatcher::DialogPaintWatcher(CorvelWindow *window) : QObject(window), window(window) {}

void DialogPaintWatcher::displayChanged(bool on)
{
    openDialogs = 0;
    if (on)
        qApp->removeEventFilter(this);
    else
        qApp->installEventFilter(this);
}

bool DialogPaintWatcher::eventFilter(QObject *watched, QEvent *event)
{
    const bool shown = event->type() == QEvent::Show;
    if ((shown || event->type() == QEvent::Hide) && watched->isWidgetType() && watched != window) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow() && widget->isModal()) {
            openDialogs = shown ? openDialogs + 1 : qMax(0, openDialogs - 1);
            window->setPaintingEnabled(openDialogs > 0 || window->displayEnabled());
        }
    }
    return false;
}
