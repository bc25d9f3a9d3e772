/*
 * Puts a slider between two step buttons and turns their clicks into single steps of it. The
 * slider holds the value and range, so owners set and watch them through slider().
 */
#include "CorvelSlider.h"

#include <gui/icons/BuiltinIcons.h>

#include <QSlider>
#include <QToolButton>

namespace {

QToolButton *stepButton(QWidget *parent, const QIcon &icon)
{
    auto *b = new QToolButton(parent);
    b->setIcon(icon);
    // While the button is held, clicked() comes again and again, and each one makes a step.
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
    decrement = stepButton(this, minusIcon());
    connect(decrement, &QToolButton::clicked, this, &CorvelSlider::decreaseClicked);
    increment = stepButton(this, plusIcon());
    connect(increment, &QToolButton::clicked, this, &CorvelSlider::increaseClicked);
    // The order of these calls is the order in the strip: minus, slider, plus, with 2 pixels
    // between neighbours.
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
    // Goes through the slider's own action, so singleStep() sets the distance and the range limits
    // it.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void CorvelSlider::decreaseClicked()
{
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
}
