/*
 * The action watches its default widget through an event filter and turns that widget's close
 * event into widgetClosed.
 */
#include "QTxSingleWidgetAction.h"

#include <QEvent>

namespace QTx {

SingleWidgetAction::SingleWidgetAction(QWidget *widget, QObject *parent) : QWidgetAction(parent)
{
    setWidget(widget);
}

SingleWidgetAction::SingleWidgetAction(QWidget *widget) : SingleWidgetAction(widget, widget->parent()) {}

void SingleWidgetAction::setWidget(QWidget *widget)
{
    setDefaultWidget(widget);
    widget->installEventFilter(this);
}

bool SingleWidgetAction::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == defaultWidget() && e->type() == QEvent::Close)
        emit widgetClosed();
    // The close event is only observed and still goes on to the widget.
    return QWidgetAction::eventFilter(watched, e);
}

int addWidgetAction(QWidget *target, QWidget *widget, int id)
{
    target->addAction(new SingleWidgetAction(widget, target));
    // The id is handed back unchanged.
    return id;
}

} // namespace QTx
