#include "MessageBoxTitleLabel.h"

#include <QPainter>

MessageBoxTitleLabel::MessageBoxTitleLabel(const QString &text, QWidget *parent, bool bold)
    : CorvelLabel(text, parent, nullptr)
{
    setIndent(20);
    QFont f = font();
    f.setPointSize(int(f.pointSize() * 1.9));
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    setFont(f);
    setMinimumHeight(int(QFontInfo(f).pixelSize() * 2.6));
}

void MessageBoxTitleLabel::setIcon(const QPixmap &icon)
{
    picture = icon;
    setIndent(icon.width() + 20);
}

QSize MessageBoxTitleLabel::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    if (size.width() >= 0)
        size.rwidth() += indent();
    return size;
}

QSize MessageBoxTitleLabel::sizeHint() const
{
    return minimumSizeHint();
}

void MessageBoxTitleLabel::paintEvent(QPaintEvent *event)
{
    {
        QPainter p(this);
        paintFill(p);
        if (!picture.isNull())
            p.drawPixmap(10, (height() - picture.height()) / 2, picture);
    }
    QLabel::paintEvent(event);
}
