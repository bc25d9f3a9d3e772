#include "ButtonFillStyles.h"

void setButtonFillStyles(CorvelToolButton *button, const FillStyle &normal, const FillStyle &active,
                         const QString &text)
{
    button->setStylesAndText(normal, active, text);
}

void setButtonFillStyles(CorvelToolButton *button, const FillStyle &normal, const FillStyle &pressed,
                         const FillStyle &hover, const FillStyle &checked, const QString &text)
{
    button->setStylesAndText(normal, pressed, hover, checked, text);
}
