#pragma once
// A text log whose red is the colour scheme's error colour, so tool output marked red reads as an
// error in every scheme.
#include "TextLogWidget.h"

class TextView : public TextLogWidget
{
    Q_OBJECT
public:
    using TextLogWidget::TextLogWidget;

    QColor terminalColor(int index, bool bright) const override;
};
