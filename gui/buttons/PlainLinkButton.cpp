/*
 * Three ways to build the same text link, differing in what a click or a drag works with: a
 * receiver's slot, a link or a bookmark. Each constructor hands its data to the base class and
 * then lets setUp apply cursor, size policy and font. Painting asks the base for background, font
 * and colour and adds only the text.
 */
#include "PlainLinkButton.h"

#include <gui/paint/ToolkitLook.h>

#include <QPainter>

PlainLinkButton::PlainLinkButton(QWidget *parent, const QString &text, QObject *receiver, const char *member,
                                 double scale)
    : LinkToolButton(parent, text, QString(), Bookmark())
{
    // Without both a receiver and a member the button is still built, but nothing is connected.
    if (receiver && member)
        connect(this, SIGNAL(clicked()), receiver, member);
    setUp(scale);
}

PlainLinkButton::PlainLinkButton(QWidget *parent, const QString &text, const QString &link, double scale)
    : LinkToolButton(parent, text, link, Bookmark())
{
    setToolTip(QString());
    setUp(scale);
}

PlainLinkButton::PlainLinkButton(QWidget *parent, const QString &text, const Bookmark &bookmark, double scale)
    : LinkToolButton(parent, text, QString(), bookmark)
{
    setUp(scale, false);
    setToolTip(QString());
}

QSize PlainLinkButton::minimumSizeHint() const
{
    // Line spacing 14 gives a height of 18, line spacing 20 gives 22.
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.horizontalAdvance(label), qMax(18, fm.lineSpacing() + 2));
}

void PlainLinkButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintBackground(p);
    const QFont f = textFont(p.font());
    p.setFont(f);
    p.setPen(linkColor(palette()));
    // Measured with the font just set, so the cut fits what is drawn.
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, elideText(label, QFontMetrics(f), width()));
}
