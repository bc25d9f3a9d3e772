/*
 * Builds a flat button that shows a widget's title beside a drawn dot and remembers which widget
 * it stands for.
 */
#include "WindowButton.h"

#include <QPainter>
#include <QPixmap>

namespace {

QIcon bulletIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 80, 80));
    p.drawEllipse(QRectF(5, 5, 6, 6));
    return QIcon(pixmap);
}

} // namespace

// The title is read once, here, so a later change of it does not reach the button.
WindowButton::WindowButton(const QString &path, QWidget *widget, QWidget *parent, const char *name)
    : QToolButton(parent), target(widget)
{
    if (name)
        setObjectName(QLatin1String(name));
    setAutoRaise(true);
    setIcon(bulletIcon());
    setText(widget->windowTitle());
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setToolTip(path);
}
