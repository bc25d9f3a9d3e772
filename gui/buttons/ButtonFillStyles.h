#pragma once
#include "CorvelToolButton.h"

// A badge button's looks and title, without a tool tip: the first style for the normal state and the
// second for pressed, hover and checked, or all four in that order.
void setButtonFillStyles(CorvelToolButton *button, const FillStyle &normal, const FillStyle &active,
                         const QString &text);
void setButtonFillStyles(CorvelToolButton *button, const FillStyle &normal, const FillStyle &pressed,
                         const FillStyle &hover, const FillStyle &checked, const QString &text);
