/*
 * Turns each show, hide, focus or toggle into a call by slot name on the parent, passing the
 * window along; without a parent nothing happens.
 */
#include "WindowAction.h"

#include <QWidget>

WindowAction::WindowAction(QObject *parent, QWidget *window, const char *name)
    : Q3Action(parent, name), window(window)
{
}

void WindowAction::ask(const char *slot)
{
    if (parent())
        QMetaObject::invokeMethod(parent(), slot, Q_ARG(QWidget *, window));
}

void WindowAction::show()
{
    ask("showWindow");
}

void WindowAction::hide()
{
    ask("hideWindow");
}

void WindowAction::toggle()
{
    ask("toggleWindow");
}

void WindowAction::focus()
{
    ask("focusWindow");
}

void WindowAction::toggle(bool on)
{
    if (on)
        show();
    else
        hide();
}
