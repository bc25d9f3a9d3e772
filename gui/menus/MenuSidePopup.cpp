/*
 * Ties a side pop-up to a menu through an event filter on the menu. Showing the menu places and
 * shows the side, and hiding it hides the side. While the menu has the mouse grab, events over the
 * side arrive at the menu, and the filter sends them on to the widget under the mouse. A choice in
 * the side closes the menu, whose hide event takes the side with it.
 */
#include "MenuSidePopup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

MenuSidePopup::MenuSidePopup(QMenu *menu, QMenu *side) : QObject(menu), menu(menu), side(side)
{
    // A second popup would take the grab from the menu, so the side pop-up is a window that takes
    // neither focus nor grab.
    side->setParent(menu, Qt::ToolTip | Qt::FramelessWindowHint);
    side->setAttribute(Qt::WA_ShowWithoutActivating);
    menu->installEventFilter(this);
    connect(side, &QMenu::triggered, menu, &QMenu::close);
}

bool MenuSidePopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != menu)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // Buttons inside widget rows need their own connection to close the menu. They are looked
        // up at each showing to catch those added since, and the unique connection keeps reopening
        // from connecting twice.
        for (QAbstractButton *button : side->findChildren<QAbstractButton *>())
            connect(button, &QAbstractButton::clicked, menu, &QWidget::close, Qt::UniqueConnection);
        place();
        side->show();
        break;
    case QEvent::Hide:
        // A press whose release did not arrive must not capture the mouse at the next opening.
        pressed = nullptr;
        side->hide();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return forward(static_cast<QMouseEvent *>(event));
    default:
        break;
    }
    return false;
}

// Beside the menu's left edge, top-aligned; on the right where the screen has no room on the left.
void MenuSidePopup::place()
{
    side->adjustSize();
    const QRect at = menu->geometry();
    QScreen *screen = QGuiApplication::screenAt(at.center());
    const QRect room = screen ? screen->availableGeometry() : at;
    QPoint corner(at.left() - side->width(), at.top());
    if (corner.x() < room.left())
        corner.setX(at.right() + 1);
    // The top limit is applied last, so a side taller than the room keeps its first entries on
    // screen.
    corner.setY(qMax(room.top(), qMin(corner.y(), room.bottom() + 1 - side->height())));
    side->move(corner);
}

bool MenuSidePopup::forward(QMouseEvent *event)
{
    // After a press, its widget gets the moves and the release even outside the side, as in a
    // normal mouse grab.
    QWidget *target = pressed;
    if (!target) {
        if (!side->isVisible() || !side->geometry().contains(event->globalPos()))
            return false;
        target = side->childAt(side->mapFromGlobal(event->globalPos()));
        if (!target)
            target = side;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        pressed = target;
    else if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton)
        pressed = nullptr;
    const QPoint local = target->mapFromGlobal(event->globalPos());
    QMouseEvent handed(event->type(), local, target->window()->mapFromGlobal(event->globalPos()),
                       event->screenPos(), event->button(), event->buttons(), event->modifiers(), event->source());
    QApplication::sendEvent(target, &handed);
    // The menu must not see the event too, since a press outside its own area would close it.
    return true;
}
