// Moving members with the mouse: reordering document buttons, tearing the current member off into
// a translucent floating group, and dropping it into another group or a new floating panel.
#include "WindowGroup.h"

#include "HUD.h"
#include "ShellHost.h"
#include "WindowGroupButton.h"

#include <gui/layouts/FlowLayout.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRubberBand>

namespace {

// One drag at a time in the whole program.
struct DragState {
    // Null when no press is being followed, and dragMoved() then does nothing. tearOff() points it
    // at the floating group.
    QPointer<WindowGroup> source;
    QPoint pressPosition;
    QPoint sourceOrigin;
    QPointer<WindowGroupButton> pressedButton;
    // The button last moved onto. It blocks a repeat move until the pointer has left that button.
    QPointer<WindowGroupButton> lastReorderTarget;
    bool dragging = false;
    QPointer<WindowGroup> floating;
    QPointer<WindowGroup> dropTarget;
    QPointer<QRubberBand> indicator;
    // Kept from the latest move, because a drag ended by Escape has no mouse event to ask.
    QPoint lastPosition;
    Qt::KeyboardModifiers lastModifiers;
};

DragState &drag()
{
    static DragState state;
    return state;
}

void removeIndicator()
{
    if (drag().indicator) {
        drag().indicator->hide();
        drag().indicator->deleteLater();
    }
    drag().indicator = nullptr;
}

void showIndicator(WindowGroup *target)
{
    removeIndicator();
    drag().dropTarget = target;
    if (!target)
        return;
    auto *band = new QRubberBand(QRubberBand::Rectangle, target);
    band->setGeometry(0, 0, target->width(), target->height());
    band->show();
    drag().indicator = band;
}

void showAllWindowGroups()
{
    // groupAt() skips invisible groups, so each group is shown here together with its ancestors up
    // to its window. The walk stops at a widget titled "HUD...", leaving that one and its
    // ancestors as they are.
    for (WindowGroup *group : WindowGroup::allGroups())
        for (QWidget *w = group; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (w->windowTitle().startsWith(QLatin1String("HUD")))
                break;
            w->show();
        }
}

QPoint floatingTopLeft(const QPoint &pointer)
{
    // Keeps the grip point under the pointer: with a press at (500, 300), an origin of (400, 250)
    // and the pointer now at (620, 340), the corner goes to (520, 290), still 100 left of and 50
    // above the pointer.
    return pointer + drag().sourceOrigin - drag().pressPosition;
}

} // namespace

bool WindowGroup::isDragging()
{
    return drag().dragging;
}

QList<WindowGroupButton *> &WindowGroup::pendingButtons()
{
    static QList<WindowGroupButton *> list;
    return list;
}

WindowGroup *WindowGroup::groupAt(const QPoint &globalPosition)
{
    QWidget *mainWindow = ShellHost::current()->mainWindow();
    // The first pass looks at groups outside the main window, the second at those inside it, so a
    // panel lying over the main window wins. The floating group is left out because it sits under
    // the pointer.
    for (int pass = 0; pass < 2; ++pass)
        for (WindowGroup *group : allGroups()) {
            if (!group->isVisible() || group == drag().floating)
                continue;
            const bool inMain = mainWindow && group->window() == mainWindow;
            if (inMain != (pass == 1))
                continue;
            if (group->rect().contains(group->mapFromGlobal(globalPosition)))
                return group;
        }
    return nullptr;
}

WindowGroupButton *WindowGroup::buttonAt(WindowGroup *group, const QPoint &globalPosition)
{
    if (!group)
        return nullptr;
    for (WindowGroupButton *button : group->buttons)
        if (button->isVisible() && button->rect().contains(button->mapFromGlobal(globalPosition)))
            return button;
    return nullptr;
}

bool WindowGroup::beginDrag(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return drag().dragging;
    const QPoint local = event->pos();
    // Leaves out a one-pixel border: a 200 by 100 group takes presses with x from 1 to 198 and y
    // from 1 to 98. A border press clears the source, so the moves after it are ignored.
    if (!QRect(QPoint(1, 1), QPoint(width() - 2, height() - 2)).contains(local)) {
        drag().source = nullptr;
        return false;
    }
    drag().source = this;
    drag().pressPosition = event->globalPos();
    drag().sourceOrigin = mapToGlobal(QPoint(0, 0));
    drag().pressedButton = buttonAt(this, event->globalPos());
    drag().lastReorderTarget = nullptr;
    return true;
}

bool WindowGroup::dragMoved(QMouseEvent *event)
{
    DragState &d = drag();
    if (!d.source)
        return false;
    d.lastPosition = event->globalPos();
    d.lastModifiers = event->modifiers();
    if (d.floating) {
        d.floating->move(floatingTopLeft(event->globalPos()));
        // Control rules out every group, in step with endDrag(), which then makes a new panel.
        WindowGroup *target = (event->modifiers() & Qt::ControlModifier) ? nullptr : groupAt(event->globalPos());
        if (!target) {
            removeIndicator();
            d.dropTarget = nullptr;
        } else if (target != d.dropTarget) {
            showIndicator(target);
        }
        return false;
    }
    const bool outsideHeading = !headingFrame->rect().contains(headingFrame->mapFromGlobal(event->globalPos()));
    // A press on a button may become a reorder, so it tears off only once the pointer leaves the
    // heading. A press elsewhere needs just the drag distance.
    if (!d.pressedButton || outsideHeading) {
        if ((event->globalPos() - d.pressPosition).manhattanLength() > QApplication::startDragDistance() &&
            d.source->currentWidget()) {
            d.source->tearOff(event->globalPos());
            return true;
        }
    }
    WindowGroupButton *hit = buttonAt(this, event->globalPos());
    if (hit != d.lastReorderTarget)
        d.lastReorderTarget = nullptr;
    // Only buttons that both sit in the flow layout can change places.
    if (hit && d.pressedButton && d.pressedButton != hit && hit != d.lastReorderTarget &&
        flow->itemForWidget(d.pressedButton) && flow->itemForWidget(hit)) {
        flow->moveWidget(d.pressedButton, hit);
        d.lastReorderTarget = hit;
        return true;
    }
    return false;
}

void WindowGroup::tearOff(const QPoint &globalPosition)
{
    DragState &d = drag();
    // Set before the member changes groups, so isDragging() is already true for whatever
    // addWidget() sets off.
    d.dragging = true;
    QWidget *member = currentWidget();
    auto *floating = new WindowGroup(ShellHost::current()->mainWindow(), "Floating", member->windowTitle(),
                                     Qt::Dialog | Qt::FramelessWindowHint);
    floating->setAttribute(Qt::WA_DeleteOnClose);
    floating->setGeometry(QRect(floatingTopLeft(globalPosition), size()));
    floating->addWidget(member, Active);
    floating->setWindowOpacity(0.8);
    d.floating = floating;
    d.source = floating;
    showAllWindowGroups();
    floating->show();
    floating->raise();
    // The grabs come after show(), as Qt lets only visible widgets grab the mouse. Input then goes
    // to the floating group until endDrag() releases it.
    floating->grabKeyboard();
    floating->grabMouse(Qt::SizeAllCursor);
    d.pressedButton = nullptr;
}

// A null event, as dragKey() passes for Escape, drops the member at the last recorded position
// with the last modifiers. If nothing was torn off, only the source is cleared.
bool WindowGroup::endDrag(QMouseEvent *event)
{
    DragState &d = drag();
    if ((!event || event->button() == Qt::LeftButton) && d.dragging) {
        d.dragging = false;
        if (WindowGroup *floating = d.floating) {
            for (WindowGroupButton *button : pendingButtons())
                button->deleteLater();
            pendingButtons().clear();
            removeIndicator();
            const QPoint position = event ? event->globalPos() : d.lastPosition;
            const Qt::KeyboardModifiers modifiers = event ? event->modifiers() : d.lastModifiers;
            floating->move(floatingTopLeft(position));
            floating->releaseMouse();
            floating->releaseKeyboard();
            // d.floating must still be set here, or groupAt() could return the floating group
            // itself.
            WindowGroup *target = groupAt(position);
            floating->setWindowOpacity(1.0);
            QWidget *member = floating->currentWidget();
            if (!target || (modifiers & Qt::ControlModifier)) {
                HUD *panel = ShellHost::current()->createHUD();
                panel->middleGroup()->addWidget(member, Active);
                panel->setGeometry(floating->geometry());
                panel->show();
            } else {
                target->addWidget(member, Active);
            }
            HUD::removeUnusedHUDs();
            floating->hide();
            // hide() does not close the widget, so WA_DeleteOnClose does not take effect and the
            // deletion is requested here.
            floating->deleteLater();
            d.floating = nullptr;
            for (WindowGroup *group : allGroups())
                if (group != floating)
                    group->updateHeading();
            d.dropTarget = nullptr;
        }
    }
    d.source = nullptr;
    return true;
}

bool WindowGroup::dragKey(QKeyEvent *event)
{
    DragState &d = drag();
    if (event->type() == QEvent::KeyRelease) {
        // Letting go of Control brings back the target under the pointer without waiting for a
        // move.
        if (d.floating && event->key() == Qt::Key_Control)
            showIndicator(groupAt(d.lastPosition));
        return true;
    }
    if (!d.floating)
        return false;
    if (event->key() == Qt::Key_Control) {
        removeIndicator();
        d.dropTarget = nullptr;
    } else if (event->key() == Qt::Key_Escape) {
        endDrag(nullptr);
    }
    return true;
}
