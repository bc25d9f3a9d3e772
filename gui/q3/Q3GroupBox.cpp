#include "Q3GroupBox.h"

#include <QEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

Q3GroupBox::Q3GroupBox(const QString &title, QWidget *parent, const char *name) : QGroupBox(title, parent)
{
    if (name)
        setObjectName(QLatin1String(name));
}

void Q3GroupBox::setFrameShape(QFrame::Shape frameShape)
{
    shape = frameShape;
    // A flat box leaves its children the whole width; the frame itself is left out when painting.
    setFlat(shape == QFrame::NoFrame);
    dropFrameMargins();
    update();
}

// The style keeps room for a frame even around a flat box; without frame and title there is none.
void Q3GroupBox::dropFrameMargins()
{
    if (shape == QFrame::NoFrame && title().isEmpty())
        setContentsMargins(0, 0, 0, 0);
}

void Q3GroupBox::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        dropFrameMargins();
}

void Q3GroupBox::paintEvent(QPaintEvent *event)
{
    if (shape != QFrame::NoFrame) {
        QGroupBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    option.subControls &= ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}
