/*
 * Paints a window caption and close button through the style and turns mouse input into the
 * doClose signal. Painting, sizing and hit-testing all start from the option that initStyleOption
 * fills, so the style answers each from the same flags and sub-controls. The mouse handlers record
 * the hovered and the pressed sub-control and request a repaint, which reads them back.
 */
#include "Q3TitleBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>

Q3TitleBar::Q3TitleBar(QWidget *parent, const char *name) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // Without tracking, move events come only while a button is held, and hovered would not follow
    // a free pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Q3TitleBar::initStyleOption(QStyleOptionTitleBar *option) const
{
    option->initFrom(this);
    option->text = windowTitle();
    option->titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    option->subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton;
    // A pressed part wins over the hovered one, so it stays the active part when the pointer
    // slides off it.
    option->activeSubControls = pressed != QStyle::SC_None ? pressed : hovered;
    if (pressed != QStyle::SC_None)
        option->state |= QStyle::State_Sunken;
    if (window()->isActiveWindow())
        option->titleBarState = Qt::WindowActive;
}

QStyle::SubControl Q3TitleBar::subControlAt(const QPoint &pos) const
{
    QStyleOptionTitleBar option;
    initStyleOption(&option);
    return style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, pos, this);
}

QSize Q3TitleBar::sizeHint() const
{
    QStyleOptionTitleBar option;
    initStyleOption(&option);
    const int height = style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this);
    return QSize(100, height);
}

void Q3TitleBar::paintEvent(QPaintEvent *)
{
    QStyleOptionTitleBar option;
    initStyleOption(&option);
    QPainter p(this);
    style()->drawComplexControl(QStyle::CC_TitleBar, &option, &p, this);
}

void Q3TitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressed = subControlAt(event->pos());
    update();
}

void Q3TitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    const QStyle::SubControl was = pressed;
    pressed = QStyle::SC_None;
    update();
    // The close counts only when press and release both fall on the close button; sliding off
    // before the release cancels it.
    if (was == QStyle::SC_TitleBarCloseButton && subControlAt(event->pos()) == was)
        emit doClose();
}

void Q3TitleBar::mouseMoveEvent(QMouseEvent *event)
{
    const QStyle::SubControl under = subControlAt(event->pos());
    if (under != hovered) {
        hovered = under;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void Q3TitleBar::leaveEvent(QEvent *event)
{
    hovered = QStyle::SC_None;
    update();
    QWidget::leaveEvent(event);
}
