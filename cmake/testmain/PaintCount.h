#pragma once
// Counts the paint events a widget receives once it is installed as the widget's event filter; with
// `whole` set, only those that repaint the widget's whole rectangle.
#include <QPaintEvent>
#include <QWidget>

struct PaintCount : QObject
{
    explicit PaintCount(bool whole = false) : whole(whole) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            count += !whole || static_cast<QPaintEvent *>(event)->rect() == static_cast<QWidget *>(watched)->rect();
        return false;
    }

    bool whole;
    int count = 0;
};
