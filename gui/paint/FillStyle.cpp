/*
 * Turns a style id into gradient stops, border colours and a text colour, and paints with them.
 * The low byte of the id picks a row of a constant table, and the bits 0x100 to 0x800 name the
 * sides that get a border where the row leaves that to the id. setStyle copies the row into the
 * object, so later setters change only that object. The painting methods get their brush from
 * gradientBrush and restore the painter's state before returning.
 */
#include "FillStyle.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <map>
#include <memory>

namespace {

// One built-in style: up to four stops, the border colour and which sides it applies to, text colour.
struct Stop {
    float position;
    QRgb colour;
};
// How setStyle spreads the row's border colour: IdSides takes the sides from the id, while AllFour
// and TopOnly ignore the id's side bits.
enum BorderRule { NoBorder, IdSides, AllFour, TopOnly };
struct Builtin {
    Stop stops[4];
    int stopCount;
    BorderRule rule;
    QRgb border;
    // When false, textColour is not read, so the 0 in such rows is only a filler.
    bool hasText;
    QRgb textColour;
};

// The top byte makes the colour opaque: rgb(173, 0, 0) gives 0xffad0000.
constexpr QRgb rgb(int r, int g, int b) { return 0xff000000u | (QRgb(r) << 16) | (QRgb(g) << 8) | QRgb(b); }
constexpr QRgb White = rgb(255, 255, 255);
constexpr QRgb Black = rgb(0, 0, 0);

// Each macro fills two members of Builtin, the stops and then stopCount, so a row goes on with its
// border rule. The count has to match the stops listed, because setStyle reads exactly that many.
#define TWO(r1, g1, b1, r2, g2, b2) {{0, rgb(r1, g1, b1)}, {1, rgb(r2, g2, b2)}}, 2
#define ONE(r, g, b) {{0, rgb(r, g, b)}}, 1
#define FOUR(p2, p3, a, b, c, d) {{0, a}, {p2, b}, {p3, c}, {1, d}}, 4

// The position in the table is the style number less one, so adding or removing a row in the
// middle would renumber the styles after it. Rows 58 and 59 are empty because setStyle redirects
// those numbers before the lookup; 26 is empty too but is looked up.
const Builtin builtins[62] = {
    {TWO(242, 177, 177, 229, 106, 111), IdSides, rgb(167, 29, 35), true, White},
    {TWO(249, 204, 167, 244, 151, 88), IdSides, rgb(173, 77, 13), true, rgb(32, 32, 32)},
    {TWO(255, 233, 168, 255, 204, 83), IdSides, rgb(180, 128, 2), false, 0},
    {TWO(255, 252, 179, 255, 249, 89), IdSides, rgb(154, 149, 25), false, 0},
    {TWO(196, 232, 190, 134, 210, 126), IdSides, rgb(55, 126, 45), false, 0},
    {TWO(185, 232, 218, 127, 211, 183), IdSides, rgb(44, 126, 101), false, 0},
    {TWO(216, 225, 198, 179, 195, 142), IdSides, rgb(100, 116, 62), false, 0},
    {TWO(183, 201, 238, 118, 157, 218), IdSides, rgb(40, 81, 142), false, 0},
    {TWO(202, 187, 232, 149, 123, 210), IdSides, rgb(77, 49, 141), true, White},
    {TWO(227, 196, 210, 197, 135, 165), IdSides, rgb(129, 61, 95), true, White},
    {TWO(235, 233, 237, 199, 206, 222), IdSides, rgb(69, 86, 119), false, 0},
    {TWO(124, 137, 164, 75, 89, 120), IdSides, rgb(47, 57, 77), false, 0},
    {TWO(209, 209, 209, 168, 168, 168), IdSides, rgb(79, 79, 79), true, Black},
    {TWO(128, 128, 128, 80, 80, 80), IdSides, rgb(51, 51, 51), true, White},
    {TWO(91, 91, 91, 7, 7, 7), IdSides, rgb(0, 0, 0), true, White},
    {TWO(214, 36, 48, 170, 29, 36), IdSides, rgb(102, 18, 23), true, White},
    {TWO(240, 109, 21, 177, 79, 13), IdSides, rgb(102, 46, 8), true, White},
    {TWO(216, 170, 64, 171, 123, 5), IdSides, rgb(102, 73, 1), false, 0},
    {TWO(202, 196, 0, 153, 148, 0), IdSides, rgb(122, 122, 29), false, 0},
    {TWO(68, 166, 57, 53, 121, 43), IdSides, rgb(44, 102, 37), true, White},
    {TWO(60, 176, 139, 46, 125, 100), IdSides, rgb(38, 102, 82), false, 0},
    {TWO(134, 154, 85, 95, 108, 58), IdSides, rgb(67, 77, 41), false, 0},
    {TWO(52, 103, 184, 42, 81, 145), IdSides, rgb(31, 58, 102), true, White},
    {TWO(105, 74, 179, 80, 50, 143), IdSides, rgb(43, 27, 77), true, White},
    {TWO(164, 79, 121, 130, 55, 95), IdSides, rgb(77, 37, 57), true, White},
    {{}, 0, NoBorder, 0, false, 0},
    {TWO(250, 251, 253, 235, 243, 253), AllFour, rgb(184, 214, 251), true, Black},
    {TWO(220, 235, 252, 193, 219, 252), IdSides, rgb(125, 162, 206), true, rgb(8, 33, 99)},
    {ONE(255, 255, 255), AllFour, rgb(125, 162, 206), true, Black},
    {TWO(239, 243, 249, 185, 214, 252), IdSides, rgb(125, 162, 206), true, Black},
    {ONE(255, 255, 255), IdSides, rgb(192, 192, 192), true, rgb(64, 64, 64)},
    {ONE(240, 240, 240), IdSides, rgb(224, 224, 224), true, rgb(96, 96, 96)},
    {ONE(232, 232, 232), IdSides, rgb(224, 224, 224), true, rgb(96, 96, 96)},
    {ONE(80, 80, 80), IdSides, rgb(88, 88, 88), true, rgb(160, 160, 160)},
    {ONE(110, 202, 98), NoBorder, 0, true, White},
    {{{1, rgb(255, 211, 74)}}, 1, NoBorder, 0, true, Black},
    {ONE(173, 0, 0), NoBorder, 0, true, White},
    {ONE(51, 153, 255), NoBorder, 0, true, White},
    {ONE(255, 255, 255), IdSides, rgb(173, 0, 0), true, rgb(173, 0, 0)},
    {TWO(255, 245, 204, 255, 218, 117), TopOnly, rgb(255, 218, 117), true, Black},
    {ONE(227, 237, 255), NoBorder, 0, true, Black},
    {TWO(23, 119, 21, 64, 177, 60), NoBorder, 0, true, White},
    {TWO(242, 177, 0, 254, 205, 72), NoBorder, 0, true, Black},
    {TWO(172, 0, 0, 221, 0, 0), NoBorder, 0, true, White},
    {TWO(168, 168, 168, 209, 209, 209), NoBorder, 0, true, Black},
    {TWO(8, 65, 115, 24, 121, 156), NoBorder, 0, true, White},
    {TWO(247, 178, 0, 255, 211, 74), NoBorder, 0, true, Black},
    {TWO(173, 0, 0, 235, 2, 0), NoBorder, 0, true, White},
    {TWO(226, 246, 252, 184, 200, 217), IdSides, rgb(101, 147, 207), false, 0},
    {TWO(93, 148, 213, 25, 86, 173), IdSides, rgb(69, 128, 200), true, White},
    {TWO(245, 245, 245, 214, 214, 214), IdSides, rgb(189, 189, 189), false, 0},
    {FOUR(0.49f, 0.5f, rgb(138, 176, 228), rgb(156, 204, 239), rgb(90, 174, 230), rgb(130, 222, 249)), NoBorder,
     0, false, 0},
    {TWO(249, 252, 253, 211, 219, 233), IdSides, rgb(158, 182, 206), false, 0},
    {FOUR(0.4f, 0.41f, rgb(197, 255, 194), rgb(142, 220, 152), rgb(34, 207, 29), rgb(40, 200, 35)), NoBorder, 0,
     true, White},
    {FOUR(0.4f, 0.41f, rgb(255, 197, 194), rgb(249, 160, 131), rgb(228, 23, 7), rgb(247, 31, 15)), NoBorder, 0,
     false, 0},
    {FOUR(0.4f, 0.41f, rgb(206, 221, 240), rgb(146, 188, 237), rgb(84, 156, 230), rgb(174, 219, 250)), NoBorder,
     0, false, 0},
    {FOUR(0.4f, 0.41f, rgb(240, 240, 240), rgb(209, 209, 209), rgb(189, 181, 189), rgb(229, 229, 229)), NoBorder,
     0, false, 0},
    {{}, 0, NoBorder, 0, false, 0},
    {{}, 0, NoBorder, 0, false, 0},
    {TWO(175, 252, 165, 175, 252, 165), NoBorder, 0, true, White},
    {TWO(255, 229, 229, 255, 229, 229), NoBorder, 0, false, 0},
    {ONE(135, 206, 235), NoBorder, 0, true, White},
};

#undef TWO
#undef ONE
#undef FOUR

} // namespace

FillStyle::FillStyle(int styleId) { setStyle(styleId); }

// A single stop gives a flat fill. The id stays 0, so isNull() is true even though there is a
// colour to paint.
FillStyle::FillStyle(const QColor &gradientColor, const QColor &textColor) : text(textColor)
{
    stops.insert(0, gradientColor);
}

void FillStyle::setStyle(int styleId)
{
    // For 0xF1C the number is 0x1C, or 28, and the remaining 0xF00 asks for all four sides.
    int number = styleId & 0xff;
    // Two numbers are aliases of others and store the other's id.
    if (number == 58 || number == 59) {
        // The side bits are dropped here, so 0xF3A is stored as plain 54. Both target rows have no
        // border, so the bits would have had no effect.
        number = number == 58 ? 54 : 57;
        styleId = number;
    }
    id = styleId;
    stops.clear();
    // The id is already stored at this point, so a number out of range, such as 63, is still
    // reported by style() but has no stops.
    if (number < 1 || number > 62)
        return;
    const Builtin &b = builtins[number - 1];
    for (int i = 0; i < b.stopCount; ++i)
        stops.insert(b.stops[i].position, QColor::fromRgb(b.stops[i].colour));
    switch (b.rule) {
    case IdSides:
        // An id without side bits, such as plain 28, yields 0 here and no side receives the
        // colour.
        setBorderColor(styleId & AllSides, QColor::fromRgb(b.border));
        break;
    case AllFour:
        setBorderColor(AllSides, QColor::fromRgb(b.border));
        break;
    case TopOnly:
        setBorderColor(Top, QColor::fromRgb(b.border));
        break;
    case NoBorder:
        break;
    }
    if (b.hasText)
        text = QColor::fromRgb(b.textColour);
}

void FillStyle::setGradientColor(const QColor &color, float position) { stops[position] = color; }

// Looks up a stop at exactly this position and does not blend: a style with stops at 0 and 1 gives
// an invalid colour for 0.5.
QColor FillStyle::gradientColor(float position) const { return stops.value(position); }

void FillStyle::setBorderColor(int sides, const QColor &color)
{
    if (sides & Left)
        left = color;
    if (sides & Right)
        right = color;
    if (sides & Top)
        top = color;
    if (sides & Bottom)
        bottom = color;
}

// Given several sides, answers for the first one set in the order left, right, top, bottom, so
// AllSides returns the left colour.
QColor FillStyle::borderColor(int sides) const
{
    if (sides & Left)
        return left;
    if (sides & Right)
        return right;
    if (sides & Top)
        return top;
    if (sides & Bottom)
        return bottom;
    return QColor();
}

// The id is left out, so fills that look the same are equal: style 26, whose row is empty, equals
// a default FillStyle.
bool FillStyle::operator==(const FillStyle &o) const
{
    return text == o.text && stops == o.stops && left == o.left && right == o.right && top == o.top &&
           bottom == o.bottom;
}

bool FillStyle::bordersEqual() const
{
    // The validity test is needed because four unset colours are also equal to each other. A true
    // result means one pen can draw the whole outline.
    return left.isValid() && left == right && left == top && left == bottom;
}

QBrush FillStyle::gradientBrush(const QPointF &start, const QPointF &end) const
{
    // Without any stops Qt falls back on its own gradient from black to white, so a style with
    // none still paints something.
    QLinearGradient gradient(start, end);
    for (auto it = stops.cbegin(); it != stops.cend(); ++it)
        gradient.setColorAt(qreal(it.key()), it.value());
    return QBrush(gradient);
}

void FillStyle::paint(QPainter *p, const QRectF &rect, bool vertical, int radius) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    const QBrush brush = gradientBrush(rect.topLeft(), vertical ? rect.bottomLeft() : rect.topRight());
    if (radius != 0) {
        QPainterPath path;
        path.addRoundedRect(rect, radius, radius, Qt::AbsoluteSize);
        p->fillPath(path, brush);
        // The rounded outline is one path with one pen, so borders that differ or are partly unset
        // are not drawn at all in this branch.
        if (bordersEqual()) {
            p->setPen(QPen(left, 0.25, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            p->drawPath(path);
        }
    } else {
        p->fillRect(rect, brush);
        // Square corners allow a separate line for each side, and unset sides are skipped. Where
        // colours differ, the side drawn later covers the shared corner, so right wins over top
        // and bottom.
        const auto edge = [p](const QColor &c, const QPointF &a, const QPointF &b) {
            if (!c.isValid())
                return;
            p->setPen(c);
            p->drawLine(a, b);
        };
        edge(left, rect.topLeft(), rect.bottomLeft());
        edge(bottom, rect.bottomLeft(), rect.bottomRight());
        edge(top, rect.topLeft(), rect.topRight());
        edge(right, rect.topRight(), rect.bottomRight());
    }
    p->restore();
}

void FillStyle::paintClipped(QPainter *p, const QRect &rect) const
{
    p->save();
    // Border lines run along the very edge of the rectangle, and the clip cuts off what falls
    // outside it. It replaces the caller's clip until restore().
    p->setClipRect(rect, Qt::ReplaceClip);
    paint(p, QRectF(rect.left(), rect.top(), rect.width(), rect.height()), true, 0);
    p->restore();
}

QRect FillStyle::paintText(QPainter *p, const QString &label, const QFont &font, const QRect &bounds,
                           int alignment, double fraction, int hPad, int vPad, int radius, int minWidth) const
{
    const QFontMetricsF fm(font);
    const qreal h = fm.height() + 1 + 2 * vPad;
    // The minimum applies after padding: a 30 wide label with hPad 5 needs 40, and a minWidth of
    // 50 makes it 50.
    const qreal w = qMax(fm.horizontalAdvance(label) + 2 * hPad, qreal(minWidth));
    // Without a left or centre flag the badge goes to the right. QRect::right() is left + width -
    // 1, hence the + 1: bounds from 10 with width 100 and a 40 wide badge give 109 + 1 - 40 = 70,
    // ending at 110.
    qreal x;
    if (alignment & Qt::AlignLeft)
        x = bounds.left();
    else if (alignment & Qt::AlignHCenter)
        x = bounds.left() + (bounds.width() - w) / 2;
    else
        x = bounds.right() + 1 - w;
    // Same scheme for the height, with bottom as the fallback. Nothing limits the badge to the
    // bounds, so a centred one that is too tall sticks out evenly above and below.
    qreal y;
    if (alignment & Qt::AlignTop)
        y = bounds.top();
    else if (alignment & Qt::AlignVCenter)
        y = bounds.top() + (bounds.height() - h) / 2;
    else
        y = bounds.bottom() + 1 - h;
    const QRectF badge(x, y, w, h);
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    // A value outside 0 to 1, such as -1, paints the whole badge under the caller's clip. The
    // clipped width is cut to whole units: 50 wide at 0.33 gives 16. Only the clip shrinks, so the
    // label and gradient keep their places.
    if (fraction >= 0 && fraction <= 1)
        p->setClipRect(QRectF(x, y, int(w * fraction), h), Qt::ReplaceClip);
    QPainterPath path;
    path.addRoundedRect(badge, radius, radius);
    p->fillPath(path, gradientBrush(badge.topLeft(), badge.bottomLeft()));
    if (bordersEqual()) {
        p->setPen(QPen(left, 0.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p->drawPath(path);
    }
    p->setFont(font);
    p->setPen(text);
    p->drawText(badge, Qt::AlignHCenter | Qt::AlignVCenter, label);
    p->restore();
    // This is the full badge, rounded to whole pixels, even when the clip showed only part of it.
    return QRect(qRound(x), qRound(y), qRound(w), qRound(h));
}

// The cache owns the pixmaps and never drops one, so the pointer stays valid for later calls and
// callers must not delete it. The key is the whole id, so one number with different side bits gets
// separate entries.
const QPixmap *FillStyle::pixmap(int id)
{
    static std::map<int, std::unique_ptr<QPixmap>> cache;
    std::unique_ptr<QPixmap> &cached = cache[id];
    if (!cached) {
        cached.reset(new QPixmap(16, 16));
        // A new pixmap has undefined contents, and the margin and rounded corners are not painted
        // over.
        cached->fill(Qt::transparent);
        // The painter lives only inside this block, so it has finished with the pixmap before the
        // pointer is returned.
        QPainter painter(cached.get());
        FillStyle(id).paint(&painter, QRectF(1, 1, 14, 14), true, 3);
    }
    return cached.get();
}
