#include "TitleLabel.h"

#include <QPainter>

TitleLabel::TitleLabel(const QString &text, QWidget *parent, double scale) : QLabel(parent)
{
    setText(text);
    if (scale != 1.0) {
        QFont f = font();
        f.setPointSize(int(f.pointSize() * scale));
        setFont(f);
    }
}

TitleLabel::TitleLabel(const QPixmap &pixmap, const QString &text, QWidget *parent, double scale)
    : TitleLabel(text, parent, scale)
{
    setPixmap(pixmap, -1);
}

void TitleLabel::setText(const QString &text)
{
    if (text == title)
        return;
    title = text;
    update();
}

void TitleLabel::setSecondText(const QString &text)
{
    if (text == second)
        return;
    second = text;
    update();
}

void TitleLabel::setIconPlacement(int placement)
{
    iconPlacement = placement;
    update();
}

void TitleLabel::setSecondTextShown(bool shown)
{
    if (shown == secondShown)
        return;
    secondShown = shown;
    update();
}

void TitleLabel::setPixmap(const QPixmap &pixmap, int newSpacing)
{
    picture = pixmap;
    if (newSpacing >= 0)
        spacing = newSpacing;
    updateGeometry();
}

void TitleLabel::setTextColor(const QColor &color)
{
    textColor = color;
    update();
}

void TitleLabel::setLineColor(const QColor &color)
{
    lineColor = color;
    update();
}

void TitleLabel::setFillStyle(const FillStyle &style)
{
    fill = style;
    filled = true;
    update();
}

// The second text counts whether shown or not, so that showing it never resizes the heading.
QSize TitleLabel::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    int width = 6;
    int height = -1;
    if (!picture.isNull()) {
        width = picture.width() + spacing + 6;
        height = picture.height();
    }
    for (const QString *text : {&title, &second})
        if (!text->isEmpty()) {
            width += fm.horizontalAdvance(*text) + 2;
            height = qMax(height, fm.height());
        }
    return QSize(width, height);
}

void TitleLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    const QFontMetrics fm = fontMetrics();
    if (filled)
        fill.paint(&p, QRectF(0, 0, w, h), true, 0);
    int x = indent();
    if (iconPlacement == BeforeText) {
        if (!picture.isNull()) {
            p.drawPixmap(x, (h - picture.height()) / 2, picture);
            x += picture.width();
        }
        x += spacing;
    }
    if (!title.isEmpty()) {
        p.setPen(textColor.isValid() ? textColor : palette().color(QPalette::WindowText));
        p.drawText(QRect(x, 0, w, contentsRect().height()), Qt::AlignVCenter | Qt::TextShowMnemonic, title);
        x += fm.horizontalAdvance(title);
    }
    if (iconPlacement == RightEdge) {
        p.drawPixmap(w - picture.width() - 5, (h - picture.height()) / 2, picture);
        x = w - picture.width() - 10;
    } else {
        x += fm.horizontalAdvance(QLatin1Char(' '));
    }
    if (secondShown && !second.isEmpty()) {
        p.setPen(QColor(64, 64, 64));
        p.drawText(QRect(x, 0, fm.horizontalAdvance(second) + 2, h), Qt::AlignLeft | Qt::AlignVCenter, second);
        x += fm.horizontalAdvance(second) + fm.horizontalAdvance(QStringLiteral("  "));
    }
    if (iconPlacement == BeforeText && lineColor.isValid()) {
        p.setPen(lineColor);
        p.drawLine(x, h / 2, w - 5, h / 2);
    }
}
