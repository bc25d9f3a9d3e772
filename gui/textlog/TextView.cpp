#include "TextView.h"

#include <settings/ColorSchemes.h>

TextView::TextView(QWidget *parent, const char *) : TextLogWidget(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setCopyEscapeSequences(false);
    setAutoScroll(false);
    setCursorStyle(NoCursor);
}

QSize TextView::sizeHint() const
{
    return QSize(contentsSize().width(), TextLogWidget::sizeHint().height());
}

QColor TextView::terminalColor(int index, bool bright) const
{
    const QColor &error = ColorSchemes::instance().currentScheme().entries[ColorScheme::Error].color;
    // A scheme without an error colour keeps the terminal red rather than drawing nothing.
    if (index == 1 && error.isValid())
        return error;
    return TextLogWidget::terminalColor(index, bright);
}
