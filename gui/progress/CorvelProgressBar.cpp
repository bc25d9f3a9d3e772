#include "CorvelProgressBar.h"

#include <gui/qtx/QTxWidgets.h>
#include <settings/ColorSchemes.h>

#include <QPainter>
#include <QPainterPath>
#include <cmath>

CorvelProgressBar::CorvelProgressBar(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CorvelProgressBar::sizeHint() const
{
    return QSize(QFrame::sizeHint().width(), barHeight(fontMetrics()));
}

QSize CorvelProgressBar::minimumSizeHint() const
{
    return sizeHint();
}

int CorvelProgressBar::barHeight(const QFontMetrics &metrics)
{
    return int(0.6 * metrics.height());
}

QColor CorvelProgressBar::accentColor()
{
    const ColorSchemes &schemes = ColorSchemes::instance();
    if (!schemes.schemes().isEmpty()) {
        const QColor &color = schemes.currentScheme().entries[ColorScheme::ProgressBar].color;
        if (color.isValid())
            return color;
    }
    return QColor(76, 154, 255);
}

void CorvelProgressBar::paintBar(QPainter *painter, const QColor &background, int x, int y, int width, int height,
                                 int total, int progress)
{
    const qreal r = height / 2.0;
    QPainterPath capsule;
    capsule.addRoundedRect(x, y, width, height, r, r);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(0.1);
    painter->fillPath(capsule, QTx::contrastingTextColor(background));
    painter->setOpacity(1);
    if (progress > 0 && total > 0) {
        const int filled = int(std::ceil(double(progress) / total * width));
        QPainterPath bar;
        bar.addRoundedRect(x, y, filled, height, r, r);
        painter->fillPath(bar, accentColor());
    }
    painter->restore();
}

void CorvelProgressBar::reset()
{
    current = -1;
    repaint();
}

void CorvelProgressBar::setTotalSteps(int steps)
{
    total = current > steps ? -1 : steps;
    repaint();
}

void CorvelProgressBar::setProgress(int progress)
{
    current = progress;
    repaint();
}

void CorvelProgressBar::setProgress(int progress, int steps)
{
    if (steps != total)
        setTotalSteps(steps);
    setProgress(progress);
}

void CorvelProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintBar(&p, palette().brush(backgroundRole()).color(), 0, 0, width(), height(), total, current);
}
