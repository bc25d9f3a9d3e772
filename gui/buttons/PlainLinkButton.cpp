#include "PlainLinkButton.h"
#include "LinkButtonSupport.h"

#include <gui/paint/ToolkitLook.h>

#include <QMouseEvent>
#include <QPainter>

PlainLinkButton::PlainLinkButton(QWidget *parent, const QString &text, QObject *receiver, const char *member,
                                 double scale)
    : QToolButton(parent), label(text)
{
    if (receiver && member)
        connect(this, SIGNAL(clicked()), receiver, member);
    LinkButtonSupport::setUp(this, scale);
}

PlainLinkButton::PlainLinkButton(QWidget *parent, const QString &text, const QString &link, double scale)
    : QToolButton(parent), label(text), target(link)
{
    setToolTip(QString());
    LinkButtonSupport::setUp(this, scale);
}

PlainLinkButton::PlainLinkButton(QWidget *parent, const QString &text, const Bookmark &bookmark, double scale)
    : QToolButton(parent), label(text), mark(bookmark)
{
    LinkButtonSupport::setUp(this, scale, false);
    setToolTip(QString());
}

void PlainLinkButton::setNoUnderline(bool on)
{
    noUnderline = on;
    repaint();
}

QSize PlainLinkButton::minimumSizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.horizontalAdvance(label), qMax(18, fm.lineSpacing() + 2));
}

QSize PlainLinkButton::sizeHint() const
{
    return minimumSizeHint();
}

void PlainLinkButton::mousePressEvent(QMouseEvent *event)
{
    pressPos = event->pos();
    QToolButton::mousePressEvent(event);
}

void PlainLinkButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!LinkButtonSupport::dragBookmark(this, mark, target, pressPos, event))
        QAbstractButton::mouseMoveEvent(event);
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
