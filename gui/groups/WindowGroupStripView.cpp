#include "WindowGroupStripView.h"

WindowGroupStripView::WindowGroupStripView(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundRole(QPalette::Window);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The scroll area keeps the size its widget first asked for; the buttons come and go.
QSize WindowGroupStripView::sizeHint() const
{
    return widget() ? widget()->sizeHint() : QSize(0, 0);
}

QSize WindowGroupStripView::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}
