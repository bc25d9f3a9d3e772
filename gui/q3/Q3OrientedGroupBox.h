#pragma once
// The Qt 3 group boxes that line up their children themselves, one under or beside the other.
#include "Q3GroupBox.h"

#include <QBoxLayout>
#include <QChildEvent>

template <typename Box> class Q3OrientedGroupBox : public Q3GroupBox
{
public:
    explicit Q3OrientedGroupBox(const QString &title, QWidget *parent = nullptr, const char *name = nullptr)
        : Q3GroupBox(title, parent, name)
    {
        new Box(this);
    }

protected:
    // Each child widget takes its place when it is first polished, so in the order the children
    // were made, as Qt 3 placed them.
    void childEvent(QChildEvent *event) override
    {
        Q3GroupBox::childEvent(event);
        auto *widget = qobject_cast<QWidget *>(event->child());
        if (event->type() == QEvent::ChildPolished && widget && !widget->isWindow() && layout()->indexOf(widget) < 0)
            layout()->addWidget(widget);
    }
};
