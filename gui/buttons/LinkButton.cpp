#include "LinkButton.h"

#include <gui/paint/ToolkitLook.h>

#include <QPainter>

LinkButton::LinkButton(QWidget *parent, const QString &text, QObject *receiver, const char *member,
                       const QPixmap &pixmap, double scale)
    : LinkToolButton(parent, text, QString(), Bookmark()), picture(pixmap)
{
    if (receiver && member)
        connect(this, SIGNAL(clicked()), receiver, member);
    init(scale);
}

LinkButton::LinkButton(QWidget *parent, const QString &text, const QString &link, const QPixmap &pixmap,
                       double scale)
    : LinkToolButton(parent, text, link, Bookmark()), picture(pixmap)
{
    setToolTip(QString());
    init(scale);
}

LinkButton::LinkButton(QWidget *parent, const QString &text, const Bookmark &bookmark, double scale)
    : LinkToolButton(parent, text, QString(), bookmark), picture(bookmark.icon(1))
{
    init(scale, false);
    setToolTip(bookmark.url());
}

void LinkButton::init(double scale, bool expanding)
{
    setUp(scale, expanding);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void LinkButton::setTrailingPixmap(const QPixmap &pixmap)
{
    trailing = pixmap;
    repaint();
}

QSize LinkButton::minimumSizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.horizontalAdvance(label) + picture.width() + 15, qMax(18, fm.lineSpacing() + 2));
}

void LinkButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int h = height();
    paintBackground(p);
    p.drawPixmap(5, (h - picture.height()) / 2, picture);
    const QFont f = textFont(p.font());
    p.setFont(f);
    p.setPen(linkColor(palette()));
    QRect textRect(picture.width() + 10, 0, 0, h);
    textRect.setRight(width() - 6 - (trailing.isNull() ? 0 : trailing.width() + 5));
    const QString shown = elideText(label, QFontMetrics(f), textRect.width());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    trailingRect = QRect();
    if (!trailing.isNull()) {
        // 20 pixels after the text, but never cut off by the right edge when the text was shortened.
        const int x = qMin(textRect.left() + QFontMetrics(f).horizontalAdvance(shown) + 20, width() - trailing.width() - 1);
        trailingRect = QRect(QPoint(x, (h - trailing.height() + 1) / 2), trailing.size());
        p.drawPixmap(trailingRect.topLeft(), trailing);
    }
}
