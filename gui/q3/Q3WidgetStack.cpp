/*
 * Keeps a map from numbers to pages beside the QStackedWidget, so pages can be added, found and
 * raised by number. Numbers are dropped by forget on an explicit removal and by the widgetRemoved
 * handler otherwise, so byId lists only pages still in the stack.
 */
#include "Q3WidgetStack.h"

#include <iterator>

Q3WidgetStack::Q3WidgetStack(QWidget *parent, const char *name) : QStackedWidget(parent)
{
    if (name)
        setObjectName(QLatin1String(name));
    // A deleted page leaves the stack on its own; its number must go with it.
    connect(this, &QStackedWidget::widgetRemoved, this, [this](int) {
        for (auto it = byId.begin(); it != byId.end();)
            it = indexOf(it.value()) < 0 ? byId.erase(it) : std::next(it);
        // An emptied stack counts as never raised, so visibleWidget is null again.
        raised = raised && count() > 0;
    });
}

int Q3WidgetStack::addWidget(QWidget *widget, int id)
{
    if (!widget)
        return -1;
    forget(widget);
    // Picked numbers run -2, -3 and so on, which leaves -1 to mean "not in the stack".
    if (id < 0)
        id = nextFreeId--;
    byId.insert(id, widget);
    QStackedWidget::addWidget(widget);
    return id;
}

void Q3WidgetStack::removeWidget(QWidget *widget)
{
    forget(widget);
    QStackedWidget::removeWidget(widget);
}

void Q3WidgetStack::forget(QWidget *widget)
{
    for (auto it = byId.begin(); it != byId.end();)
        it = it.value() == widget ? byId.erase(it) : std::next(it);
}

int Q3WidgetStack::id(QWidget *widget) const
{
    for (auto it = byId.cbegin(); it != byId.cend(); ++it)
        if (it.value() == widget)
            return it.key();
    return -1;
}

void Q3WidgetStack::raiseWidget(int id)
{
    raiseWidget(widget(id));
}

void Q3WidgetStack::raiseWidget(QWidget *widget)
{
    if (widget && indexOf(widget) >= 0) {
        setCurrentWidget(widget);
        raised = true;
    }
}
