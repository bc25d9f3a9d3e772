/*
 * Gives status messages a kind and paints the styled ones as badges over the normal bar. The
 * styled slots pass their kind through a file-wide variable to newText(), which QStatusBar's
 * messageChanged signal calls. newText() settles what is remembered, and paintEvent() draws from
 * that alone.
 */
#include "CorvelStatusBar.h"

#include <gui/actions/GuiSettings.h>
#include <gui/paint/FillStyle.h>
#include <gui/paint/ToolkitLook.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QContextMenuEvent>
#include <QDateTime>
#include <QPainter>

// Shared by all status bars; it is non-zero only during the showMessage() call in showStyled().
static int pendingKind = 0;

CorvelStatusBar::CorvelStatusBar(QWidget *parent, const char *name) : QStatusBar(parent)
{
    if (name)
        setObjectName(QLatin1String(name));
    connect(this, &QStatusBar::messageChanged, this, &CorvelStatusBar::newText);
}

void CorvelStatusBar::removeMessage()
{
    remembered.clear();
}

void CorvelStatusBar::showStyled(int styledKind, const QString &text)
{
    pendingKind = styledKind;
    // The signal reaches newText() before this call returns, so the kind must be set before it and
    // cleared after it.
    showMessage(text);
    pendingKind = 0;
}

void CorvelStatusBar::error(const QString &text)
{
    showStyled(Error, text);
}

void CorvelStatusBar::warning(const QString &text)
{
    showStyled(Warning, text);
}

void CorvelStatusBar::find(const QString &text)
{
    showStyled(Find, text);
}

void CorvelStatusBar::note(const QString &text)
{
    pendingKind = 0;
    showMessage(text);
}

void CorvelStatusBar::newText(const QString &text)
{
    // Texts that arrive while a slot runs the context menu, such as status tips, must not replace
    // the message.
    if (inContextMenu)
        return;
    if (pendingKind != 0) {
        styledAt = QDateTime::currentDateTime();
        kind = pendingKind;
        remembered = text;
        return;
    }
    EnvironmentPropertyValue *timeout = environmentSetting(QStringLiteral("Environment/Error Display Timeout"));
    const int seconds = timeout ? timeout->intValue() : 3;
    // With a limit of 3 seconds, a plain text 2 seconds after an error is dropped and the error
    // stays; after 3 seconds it gets through. A bar that never had a styled message has no valid
    // time and takes it at once.
    if (styledAt.isValid() && styledAt.secsTo(QDateTime::currentDateTime()) < seconds)
        return;
    kind = Plain;
    remembered = text;
}

void CorvelStatusBar::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    inContextMenu = true;
    emit contextMenuRequested(event->globalPos());
    inContextMenu = false;
}

void CorvelStatusBar::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so that the badge covers its text.
    QStatusBar::paintEvent(event);
    if (kind == Plain || remembered.isEmpty())
        return;
    // The message ends where the first permanent widget at the right begins.
    int right = width() - 1;
    // In a bar 400 wide with its leftmost visible child at x = 300, right becomes 300, the text is
    // cut to 287 pixels and the strip below covers x = 295 to 298.
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            right = qMin(right, child->x());
    QPainter p(this);
    const QString text = elideText(remembered, p.fontMetrics(), right - 13);
    p.fillRect(QRect(QPoint(right - 5, 0), QPoint(right - 2, height() - 1)), palette().color(QPalette::Button));
    // No room is left for a badge.
    if (right < 5)
        return;
    FillStyle style;
    QRectF badge(1, 1, right - 2, height() - 2);
    bool vertical = false;
    if (kind == Find) {
        style.setStyle(FillStyle::AllSides);
        style.setGradientColor(QColor(0xB7, 0xC9, 0xEE), 0.0f);
        style.setGradientColor(QColor(0x76, 0x9D, 0xDA), 1.0f);
        style.setBorderColor(FillStyle::AllSides, QColor(0x4D, 0x31, 0x8D));
        style.setTextColor(palette().color(QPalette::Text));
        badge.setWidth(right - 5);
        vertical = true;
    } else {
        style.setStyle((kind == Warning ? 43 : 44) | FillStyle::AllSides);
    }
    // Edges on pixel centres, so that the borders stay crisp.
    style.paint(&p, badge.adjusted(0.5, 0.5, -0.5, -0.5), vertical, 0);
    p.setPen(style.textColor());
    p.drawText(QRect(QPoint(8, 0), QPoint(right + 2, height() - 1)), Qt::AlignVCenter | Qt::TextSingleLine, text);
}
