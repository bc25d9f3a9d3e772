#include "LinkToolButton.h"
#include "LinkButtonSupport.h"

#include <QMouseEvent>

LinkToolButton::LinkToolButton(QWidget *parent, const QString &text, const QString &link, const Bookmark &bookmark)
    : QToolButton(parent), label(text), target(link), mark(bookmark)
{
}

void LinkToolButton::setNoUnderline(bool on)
{
    noUnderline = on;
    repaint();
}

QSize LinkToolButton::sizeHint() const
{
    return minimumSizeHint();
}

void LinkToolButton::mousePressEvent(QMouseEvent *event)
{
    pressPos = event->pos();
    QToolButton::mousePressEvent(event);
}

void LinkToolButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!LinkButtonSupport::dragBookmark(this, mark, target, pressPos, event))
        QAbstractButton::mouseMoveEvent(event);
}
