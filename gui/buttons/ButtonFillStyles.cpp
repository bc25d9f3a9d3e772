#include "ButtonFillStyles.h"

namespace {

// The text, with the tool tip set to it and then cleared, as both forms end.
void setTextAndClearTip(CorvelToolButton *button, const QString &text)
{
    button->setText(text);
    button->setToolTip(text);
    button->setToolTip(QString());
}

} // namespace

void setButtonFillStyles(CorvelToolButton *button, const FillStyle &normal, const FillStyle &active,
                         const QString &text)
{
    button->setStyles(normal, active);
    setTextAndClearTip(button, text);
}

void setButtonFillStyles(CorvelToolButton *button, const FillStyle &normal, const FillStyle &pressed,
                         const FillStyle &hover, const FillStyle &checked, const QString &text)
{
    button->setNormalStyle(normal);
    button->setPressedStyle(pressed);
    button->setHoverStyle(hover);
    button->setCheckedStyle(checked);
    setTextAndClearTip(button, text);
}
