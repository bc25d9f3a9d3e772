#include "CorvelSlider.h"

#include <gui/icons/SVGIconEngine.h>

#include <QSlider>
#include <QToolButton>

namespace {

const char minusSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<path d="M3 8 H13" stroke="$(TextColor)" stroke-width="2"/></svg>)svg";
const char plusSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<path d="M3 8 H13 M8 3 V13" stroke="$(TextColor)" stroke-width="2"/></svg>)svg";

QToolButton *stepButton(QWidget *parent, const char *svg)
{
    auto *b = new QToolButton(parent);
    b->setIcon(makeSvgIcon(svg, false));
    b->setAutoRepeat(true);
    b->setAutoRaise(true);
    b->setBackgroundRole(QPalette::Base);
    return b;
}

} // namespace

CorvelSlider::CorvelSlider(QWidget *parent, const char *name, Qt::WindowFlags flags)
    : WidgetStrip(parent, name, flags), increment(nullptr), decrement(nullptr), bar(new QSlider(this))
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::Base);
    decrement = stepButton(this, minusSvg);
    connect(decrement, &QToolButton::clicked, this, &CorvelSlider::decreaseClicked);
    increment = stepButton(this, plusSvg);
    connect(increment, &QToolButton::clicked, this, &CorvelSlider::increaseClicked);
    addWidget(decrement, 0);
    addSpacing(2);
    addWidget(bar, 0);
    addSpacing(2);
    addWidget(increment, 0);
}

QAbstractButton *CorvelSlider::incrementButton() const
{
    return increment;
}

QAbstractButton *CorvelSlider::decrementButton() const
{
    return decrement;
}

QAbstractSlider *CorvelSlider::slider() const
{
    return bar;
}

void CorvelSlider::increaseClicked()
{
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void CorvelSlider::decreaseClicked()
{
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
}
