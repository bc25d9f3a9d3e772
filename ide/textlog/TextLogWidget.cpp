#include "TextLogWidget.h"

#include <gui/schemes/SchemeColors.h>

QColor TextLogWidget::terminalColor(int index, bool bright) const
{
    return terminalSchemeColor(this, index, bright);
}

QColor TextLogWidget::selectionColor() const
{
    return schemeSelectionColor(this);
}
