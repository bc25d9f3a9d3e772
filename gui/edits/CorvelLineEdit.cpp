#include "CorvelLineEdit.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

CorvelLineEdit::CorvelLineEdit(QWidget *parent, const char *name) : QLineEdit(parent), hintWhileFocused(true)
{
    init(name);
}

CorvelLineEdit::CorvelLineEdit(const QString &text, QWidget *parent, const char *name)
    : QLineEdit(text, parent), hintWhileFocused(false)
{
    init(name);
}

void CorvelLineEdit::init(const char *name)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setDragEnabled(false);
    // The badge's hover look and cursor follow the mouse without a button held.
    setMouseTracking(true);
}

void CorvelLineEdit::setHintText(const QString &text)
{
    if (text == hint)
        return;
    hint = text;
    repaint();
}

void CorvelLineEdit::setHintShownWhileFocused(bool shown)
{
    if (shown == hintWhileFocused)
        return;
    hintWhileFocused = shown;
    repaint();
}

void CorvelLineEdit::setBadgeShownWhileFocused(bool shown)
{
    if (shown == badgeWhileFocused)
        return;
    badgeWhileFocused = shown;
    repaint();
}

void CorvelLineEdit::setProgress(double fraction)
{
    progressFraction = fraction;
    update();
}

void CorvelLineEdit::setBadge(const QString &text, const FillStyle &style, const FillStyle &hoverStyle)
{
    if (text == badge && style.styleNumber() == badgeStyle.styleNumber() &&
        hoverStyle.styleNumber() == badgeHoverStyle.styleNumber())
        return;
    badge = text;
    badgeStyle = style;
    badgeHoverStyle = hoverStyle;
    // Typed text never runs under the badge.
    setTextMargins(text.isEmpty() ? QMargins() : QMargins(0, 0, fontMetrics().horizontalAdvance(text) + 10, 0));
    repaint();
}

void CorvelLineEdit::setBadgeText(const QString &text)
{
    if (text == badge && badgeStyle.styleNumber() == 0)
        return;
    setBadge(text, FillStyle(33), FillStyle(33));
}

void CorvelLineEdit::setBadgeText(const QString &text, const FillStyle &style)
{
    if (text == badge && style.styleNumber() == badgeStyle.styleNumber())
        return;
    setBadge(text, style, style);
}

void CorvelLineEdit::paintEvent(QPaintEvent *event)
{
    const bool focused = hasFocus();
    const bool showHint = text().isEmpty() && !hint.isEmpty() && (hintWhileFocused || !focused);
    const bool showBadge = !badge.isEmpty() && (badgeWhileFocused || !focused);
    QLineEdit::paintEvent(event);
    badgeRectangle = QRect();
    if (!showHint && !showBadge)
        return;
    QPainter p(this);
    if (showHint) {
        const QRect r = contentsRect();
        p.save();
        QFont italic = font();
        italic.setItalic(true);
        p.setFont(italic);
        const int fontHeight = QFontMetrics(italic).height();
        const QRect hintRect(r.left() + 3, r.top() + (r.height() - fontHeight + 1) / 2, r.width() - 6, fontHeight);
        QColor pen = palette().color(QPalette::Text);
        pen.setAlpha(128);
        p.setPen(pen);
        p.drawText(hintRect, Qt::AlignLeft, hint);
        // A NaN is not 0.0 either, so it paints a fill whose width is whatever the cast gives.
        if (progressFraction != 0.0) {
            const FillStyle fill(35);
            const QRect filled(0, 0, int(hintRect.width() * progressFraction), height());
            fill.paint(&p, filled, true, 0);
            p.setPen(fill.textColor());
            p.setClipRect(filled, Qt::ReplaceClip);
            p.drawText(hintRect, Qt::AlignLeft, hint);
        }
        p.restore();
    }
    if (showBadge)
        badgeRectangle = (badgeHovered ? badgeHoverStyle : badgeStyle)
                             .paintText(&p, badge, font(), contentsRect(), Qt::AlignRight | Qt::AlignVCenter, -1, 5, 0,
                                        7, 0);
}

void CorvelLineEdit::focusInEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::MouseFocusReason)
        selectAll();
    QLineEdit::focusInEvent(event);
    focusClickPending = true;
}

void CorvelLineEdit::focusOutEvent(QFocusEvent *event)
{
    repaint();
    QLineEdit::focusOutEvent(event);
    emit lostFocus();
}

void CorvelLineEdit::mousePressEvent(QMouseEvent *event)
{
    if (!badgeRectangle.isNull() && badgeRectangle.contains(event->pos()) && badgeClickable()) {
        event->accept();
        emit badgeClicked();
        return;
    }
    if (!focusClickPending)
        QLineEdit::mousePressEvent(event);
    else
        event->accept();
}

void CorvelLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (!focusClickPending)
        QLineEdit::mouseReleaseEvent(event);
    focusClickPending = false;
}

void CorvelLineEdit::mouseMoveEvent(QMouseEvent *event)
{
    QLineEdit::mouseMoveEvent(event);
    if (badgeRectangle.isNull())
        return;
    const bool over = badgeRectangle.contains(event->pos()) && badgeClickable();
    setCursor(over ? Qt::ArrowCursor : Qt::IBeamCursor);
    if (over != badgeHovered) {
        badgeHovered = over;
        update(badgeRectangle);
    }
}

void CorvelLineEdit::leaveEvent(QEvent *)
{
    if (!badgeRectangle.isNull() && badgeHovered) {
        badgeHovered = false;
        update(badgeRectangle);
    }
}

void CorvelLineEdit::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
}
