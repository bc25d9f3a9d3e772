#include "CorvelLabel.h"

#include <QContextMenuEvent>
#include <QPainter>

CorvelLabel::CorvelLabel(QWidget *parent, const char *name, Qt::WindowFlags flags) : QLabel(parent, flags)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

CorvelLabel::CorvelLabel(const QString &text, QWidget *parent, const char *name, Qt::WindowFlags flags)
    : QLabel(text, parent, flags)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

void CorvelLabel::setFillStyle(const FillStyle &style)
{
    fill = style;
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Text, style.textColor());
    pal.setBrush(QPalette::All, QPalette::WindowText, style.textColor());
    setPalette(pal);
    // The fill is the background: nothing is erased beneath it.
    setAutoFillBackground(false);
    update();
}

void CorvelLabel::paintFill(QPainter &p) const
{
    if (!fill.isNull())
        fill.paint(&p, QRectF(contentsRect()), false, 0);
}

void CorvelLabel::paintEvent(QPaintEvent *event)
{
    {
        QPainter p(this);
        paintFill(p);
    }
    QLabel::paintEvent(event);
}

void CorvelLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    emit doubleClicked();
}

void CorvelLabel::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    emit contextMenuRequested(event->globalPos());
}
