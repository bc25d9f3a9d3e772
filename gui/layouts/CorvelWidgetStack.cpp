/*
 * Holds a pointer to the shown child and swaps it in raiseWidget, which hides the old child, then
 * shows, raises and sizes the new one. Later resizes go to the shown child alone; a hidden one
 * gets the stack's size when its turn comes. The size hints are taken over the child widgets
 * whether hidden or not, so a switch does not alter them. A child that leaves is noticed in
 * event(), which drops the pointer and may promote a sibling.
 */
#include "CorvelWidgetStack.h"

#include <QChildEvent>
#include <QPainter>

#include <algorithm>

CorvelWidgetStack::CorvelWidgetStack(QWidget *parent) : QWidget(parent) {}

void CorvelWidgetStack::setText(const QString &text)
{
    emptyText = text;
    update();
}

void CorvelWidgetStack::raiseWidget(QWidget *widget)
{
    // Asking for the shown widget again, or for null on an empty stack, ends here, so aboutToShow
    // is not repeated.
    if ((widget && widget->parentWidget() != this) || widget == current)
        return;
    // A child that has moved to another parent keeps its visibility.
    if (current && current->parentWidget() == this)
        current->hide();
    current = widget;
    if (!widget)
        return update();
    // Receivers find currentWidget() already naming the new widget, while it is not yet shown or
    // resized by this call.
    emit aboutToShow(widget);
    widget->show();
    widget->raise();
    widget->resize(size());
}

QSize CorvelWidgetStack::childrenSize(bool minimum) const
{
    QSize result(0, 0);
    bool any = false;
    for (QObject *child : children()) {
        if (!child->isWidgetType())
            continue;
        auto *w = static_cast<QWidget *>(child);
        any = true;
        // The preferred size also respects the minimum hint: with a minimum hint 40 wide and a
        // size hint 30 wide, the stack prefers 40.
        const QSize least = minimum ? w->minimumSize() : w->minimumSize().expandedTo(w->minimumSizeHint());
        const QSize hint = minimum ? w->minimumSizeHint() : w->sizeHint();
        const QSizePolicy policy = w->sizePolicy();
        const int hintWidth = policy.horizontalPolicy() == QSizePolicy::Ignored ? 0 : hint.width();
        const int hintHeight = policy.verticalPolicy() == QSizePolicy::Ignored ? 0 : hint.height();
        result.setWidth(std::max({result.width(), least.width(), hintWidth}));
        result.setHeight(std::max({result.height(), least.height(), hintHeight}));
    }
    return !any || result == QSize(0, 0) ? QSize(150, 150) : result;
}

QSize CorvelWidgetStack::sizeHint() const
{
    return childrenSize(false);
}

QSize CorvelWidgetStack::minimumSizeHint() const
{
    return childrenSize(true);
}

void CorvelWidgetStack::resizeEvent(QResizeEvent *event)
{
    if (current)
        current->resize(size());
    QWidget::resizeEvent(event);
}

void CorvelWidgetStack::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.eraseRect(rect());
    if (!emptyText.isEmpty()) {
        const QRect box = p.fontMetrics().boundingRect(emptyText);
        p.setPen(palette().color(QPalette::Mid));
        p.drawText(width() / 2 - box.width() / 2, height() / 2 - box.height() / 2, emptyText);
    }
    p.end();
    QWidget::paintEvent(event);
}

bool CorvelWidgetStack::event(QEvent *event)
{
    // The pointer is cleared first, because raiseWidget would otherwise still work on the child
    // that is leaving.
    if (event->type() == QEvent::ChildRemoved && static_cast<QChildEvent *>(event)->child() == current) {
        current = nullptr;
        const QObjectList &kids = children();
        // Searching from the back finds the topmost visible sibling. The loop must stop after
        // raiseWidget, since raise() can reorder the list being walked.
        for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
            if ((*it)->isWidgetType() && static_cast<QWidget *>(*it)->isVisible()) {
                raiseWidget(static_cast<QWidget *>(*it));
                break;
            }
        }
        update();
    }
    // The hints come from every child: the layout above must hear when a child comes, goes or
    // changes its own hints, or it keeps the empty stack's size as the least the stack can have.
    const bool childChanged = (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) &&
                              static_cast<QChildEvent *>(event)->child()->isWidgetType();
    if (childChanged || event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::event(event);
}
