#pragma once
// A request, posted to the application, to give a widget the focus once the event loop gets to it;
// the request lapses when the widget is deleted first.
#include <QEvent>
#include <QPointer>
#include <QWidget>

class DeferredFocusEvent : public QEvent
{
public:
    enum { EventType = 1000 };

    explicit DeferredFocusEvent(QWidget *widget) : QEvent(QEvent::Type(EventType)), target(widget) {}

    QWidget *widget() const { return target; }

private:
    QPointer<QWidget> target;
};
