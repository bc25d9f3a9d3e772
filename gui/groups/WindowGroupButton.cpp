/*
 * Finds the group by walking up the member's parents at each press, and leaves press, move,
 * release and double-click events unaccepted so that they pass on to the button's parent.
 */
#include "WindowGroupButton.h"

#include "WindowGroup.h"

#include <QEvent>

WindowGroupButton::WindowGroupButton(QWidget *widget, QWidget *parent, const char *name)
    : CorvelToolButton(parent, name), member(widget)
{
    setAutoRaise(true);
}

WindowGroupButton::~WindowGroupButton()
{
    // The pending list holds plain pointers, so a dying button must take itself out.
    WindowGroup::pendingButtons().removeAll(this);
}

bool WindowGroupButton::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        for (QObject *o = member; o; o = o->parent())
            if (auto *group = qobject_cast<WindowGroup *>(o)) {
                group->showWidget(member, true);
                break;
            }
        e->ignore();
        return false;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        e->ignore();
        return false;
    default:
        return CorvelToolButton::event(e);
    }
}
