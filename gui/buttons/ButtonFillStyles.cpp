#include "ButtonFillStyles.h"

void setButtonFillStyles(CorvelToolButton *button, const FillStyle &normal, const FillStyle &active,
                         const QString &text)
{
    setButtonFillStyles(button, normal, active, active, active, text);
}

void setButtonFillStyles(CorvelToolButton *button, const FillStyle &normal, const FillStyle &pressed,
                         const FillStyle &hover, const FillStyle &checked, const QString &text)
{
    button->setFillStyles(normal, pressed, hover, checked);
    button->setText(text);
    button->setToolTip(text);
    button->setToolTip(QString());
}
