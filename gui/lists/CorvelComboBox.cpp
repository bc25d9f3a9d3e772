#include "CorvelComboBox.h"

#include <QPainter>

CorvelComboBox::CorvelComboBox(QWidget *parent, const char *name) : QComboBox(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

void CorvelComboBox::setEmptyText(const QString &text, const FillStyle &style)
{
    empty = text;
    emptyStyle = style;
    update();
}

// The badge of the text on a transparent pixmap of its own size.
static QPixmap textPixmap(const QString &text, const FillStyle &style, const QFont &font, int hMargin, int vMargin,
                          int radius)
{
    const QFontMetrics fm(font);
    QPixmap pm(fm.horizontalAdvance(text) + 2 * hMargin + 1, fm.height() + 1 + 2 * vMargin);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    style.paintText(&p, text, font, pm.rect(), Qt::AlignLeft | Qt::AlignTop, -1, hMargin, vMargin, radius, 0);
    return pm;
}

void CorvelComboBox::paintEvent(QPaintEvent *e)
{
    QComboBox::paintEvent(e);
    if (count() > 0 || empty.isEmpty())
        return;
    QPainter p(this);
    const QRect r(QPoint(4, 2), QPoint(width() - 20, height() - 3));
    if (emptyStyle.isNull()) {
        p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, empty);
        return;
    }
    const QPixmap pm = textPixmap(empty, emptyStyle, font(), 15, 0, 7);
    const int left = r.left() + (r.right() - r.left() + 1) / 2 - pm.width() / 2;
    const int top = r.top() + (r.bottom() - r.top() + 1) / 2 - pm.height() / 2;
    p.drawPixmap(left, top, pm);
}
