#pragma once
// The toolkit's fill: a linear gradient with optional border lines per side and a text colour,
// usually picked from the built-in styles 1 to 62; paints rectangles and rounded text badges.
#include <QColor>
#include <QMap>
#include <QRect>

class QBrush;
class QFont;
class QPainter;
class QPixmap;
class QPointF;
class QRectF;

class FillStyle
{
public:
    enum Side { Top = 0x100, Bottom = 0x200, Left = 0x400, Right = 0x800, AllSides = 0xF00 };

    FillStyle() = default;
    explicit FillStyle(int id);
    FillStyle(const QColor &gradientColor, const QColor &textColor);

    void setStyle(int id);
    int style() const { return id; }
    int styleNumber() const { return id & 0xff; }
    bool isNull() const { return styleNumber() == 0; }

    void setGradientColor(const QColor &color, float position);
    QColor gradientColor(float position) const;
    void setBorderColor(int sides, const QColor &color);
    QColor borderColor(int sides) const;
    void setTextColor(const QColor &color) { text = color; }
    QColor textColor() const { return text; }

    bool operator==(const FillStyle &other) const;
    bool operator!=(const FillStyle &other) const { return !(*this == other); }

    QBrush gradientBrush(const QPointF &start, const QPointF &end) const;
    void paint(QPainter *p, const QRectF &rect, bool vertical, int radius) const;
    void paintClipped(QPainter *p, const QRect &rect) const;
    // A rounded badge with the text, placed in bounds by the alignment; a fraction in 0..1 paints
    // only that left part (a progress badge). Returns the badge rectangle.
    QRect paintText(QPainter *p, const QString &text, const QFont &font, const QRect &bounds, int alignment,
                    double fraction, int hPad, int vPad, int radius, int minWidth) const;

    // A 16 by 16 marker painted with the style of the id, made once per id (a bookmark's colour).
    static const QPixmap *pixmap(int id);

private:
    bool bordersEqual() const;

    int id = 0;
    QMap<float, QColor> stops;
    QColor left, right, top, bottom;
    QColor text;
};
