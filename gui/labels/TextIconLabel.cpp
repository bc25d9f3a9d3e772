#include "TextIconLabel.h"

#include <QPainter>

TextIconLabel::TextIconLabel(QWidget *parent, const char *name, Qt::WindowFlags flags)
    : CorvelLabel(parent, name, flags), boldFont(font())
{
    boldFont.setWeight(QFont::Bold);
}

void TextIconLabel::setIcon(int index, const QPixmap &icon)
{
    if (!inRange(index))
        return;
    icons[index] = icon;
    refit();
}

void TextIconLabel::setText(int index, const QString &text)
{
    if (!inRange(index) || texts[index] == text)
        return;
    texts[index] = text;
    // A label of fixed width keeps its geometry.
    if (minimumSize().width() != maximumSize().width())
        refit();
    else
        update();
}

void TextIconLabel::setBold(int index, bool on)
{
    if (!inRange(index) || bold[index] == on)
        return;
    bold[index] = on;
    refit();
}

void TextIconLabel::refit()
{
    updateGeometry();
    update();
}

void TextIconLabel::setIconSpacing(int pixels)
{
    spacing = pixels;
    update();
}

void TextIconLabel::setIconPlacement(int placement)
{
    iconPlacement = placement;
    update();
}

void TextIconLabel::setMargin(int pixels)
{
    if (leftMargin == pixels)
        return;
    leftMargin = pixels;
    update();
}

void TextIconLabel::setVerticalMargin(int pixels)
{
    verticalMargin = pixels;
    updateGeometry();
}

QSize TextIconLabel::sizeHint() const
{
    int width = leftMargin + 4;
    int height = -1;
    bool first = true;
    for (int i = 0; i < Slots; ++i) {
        if (!icons[i].isNull()) {
            width += icons[i].width() + (first ? 0 : spacing);
            height = qMax(height, icons[i].height());
            first = false;
        }
        if (!texts[i].isEmpty()) {
            width += QFontMetrics(fontOf(i)).horizontalAdvance(texts[i]) + 2;
            // The row's height follows the widget's font even for bold texts, whose font was
            // copied at construction.
            height = qMax(height, fontMetrics().height());
            first = false;
        }
    }
    return QSize(width, height + 2 * verticalMargin);
}

QSize TextIconLabel::minimumSizeHint() const
{
    return sizeHint();
}

void TextIconLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintFill(p);
    const int w = width();
    const int h = height();
    int x = leftMargin;
    for (int i = 0; i < Slots; ++i) {
        if (iconPlacement == BeforeText) {
            if (!icons[i].isNull()) {
                p.drawPixmap(x, (h - icons[i].height()) / 2, icons[i]);
                x += icons[i].width();
            }
            x += spacing;
        }
        if (!texts[i].isEmpty()) {
            p.setFont(fontOf(i));
            p.drawText(QRect(x, 0, w, h), Qt::AlignVCenter, texts[i]);
            x += QFontMetrics(fontOf(i)).horizontalAdvance(texts[i]) + 2;
        }
        if (iconPlacement == RightEdge && !icons[i].isNull())
            p.drawPixmap(w - icons[i].width() - 5, (h - icons[i].height()) / 2, icons[i]);
    }
}

void TextIconLabel::clear()
{
    for (int i = 0; i < Slots; ++i) {
        texts[i].clear();
        icons[i] = QPixmap();
        bold[i] = false;
    }
    refit();
}
