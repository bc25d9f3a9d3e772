#include "PlainLinkButton.h"
#include "LinkButtonSupport.h"

#include <gui/paint/ToolkitLook.h>

#include <QPainter>

PlainLinkButton::PlainLinkButton(QWidget *parent, const QString &text, QObject *receiver, const char *member,
                                 double scale)
    : LinkToolButton(parent, text, QString(), Bookmark())
{
    if (receiver && member)
        connect(this, SIGNAL(clicked()), receiver, member);
    LinkButtonSupport::setUp(this, scale);
}

PlainLinkButton::PlainLinkButton(QWidget *parent, const QString &text, const QString &link, double scale)
    : LinkToolButton(parent, text, link, Bookmark())
{
    setToolTip(QString());
    LinkButtonSupport::setUp(this, scale);
}

PlainLinkButton::PlainLinkButton(QWidget *parent, const QString &text, const Bookmark &bookmark, double scale)
    : LinkToolButton(parent, text, QString(), bookmark)
{
    LinkButtonSupport::setUp(this, scale, false);
    setToolTip(QString());
}

QSize PlainLinkButton::minimumSizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.horizontalAdvance(label), qMax(18, fm.lineSpacing() + 2));
}

void PlainLinkButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    LinkButtonSupport::paintBackground(this, p);
    const QFont f = LinkButtonSupport::textFont(this, p.font(), noUnderline);
    p.setFont(f);
    p.setPen(LinkButtonSupport::linkColor(palette()));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, elideText(label, QFontMetrics(f), width()));
}
