/*
 * Leaves the look and the size of the separator to the widget's style. Measuring and painting
 * start from the same option, so the style judges both by the same state.
 */
#include "WidgetStripSeparator.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

WidgetStripSeparator::WidgetStripSeparator(QWidget *parent, const char *name) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setEnabled(false);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

QStyleOption WidgetStripSeparator::option() const
{
    QStyleOption opt;
    opt.initFrom(this);
    // Tells the style that the tool bar runs horizontally, which calls for an upright line.
    opt.state |= QStyle::State_Horizontal;
    return opt;
}

QSize WidgetStripSeparator::sizeHint() const
{
    const QStyleOption opt = option();
    const int extent = style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &opt, this);
    // The extent serves for both directions, so the hint is square.
    return QSize(extent, extent);
}

void WidgetStripSeparator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOption opt = option();
    opt.rect = rect();
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &opt, &p, this);
}
