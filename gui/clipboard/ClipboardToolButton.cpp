/*
 * Paints an icon and the entry's first lines over the ordinary tool button. The line count and the
 * painting share shownLines(), so a height computed from the count fits what is drawn.
 */
#include "ClipboardToolButton.h"

#include <gui/icons/CorvelIcons.h>
#include <gui/paint/ToolkitLook.h>

#include <QPainter>

namespace {
QStringList shownLines(const QString &text)
{
    // Empty lines go before the cut to three: "a\n\nb\nc\nd" shows a, b and c.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(0, 3);
}
} // namespace

ClipboardToolButton::ClipboardToolButton(const QString &text, QWidget *parent) : QToolButton(parent), entry(text) {}

int ClipboardToolButton::shownLineCount(const QString &text)
{
    return int(shownLines(text).size());
}

void ClipboardToolButton::paintEvent(QPaintEvent *event)
{
    // The base class paints first, since its background would otherwise cover the icon and text.
    QToolButton::paintEvent(event);
    QPainter painter(this);
    CorvelIcons::paste().paint(&painter, QRect(3, 2, 16, 16));
    const QFontMetrics metrics(font());
    // The ring's width, not the button's, so that entries elide alike.
    const QWidget *ring = parentWidget() && parentWidget()->parentWidget() ? parentWidget()->parentWidget() : this;
    const QStringList lines = shownLines(entry);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(24, metrics.ascent() + i * metrics.lineSpacing() + 1,
                         elideText(lines[i].simplified(), metrics, ring->width() - 45));
}
