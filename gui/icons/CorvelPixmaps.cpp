/*
 * Paints small pictures with QPainter and caches them by role. CorvelPixmaps::pixmap() looks in
 * its cache first; on a miss makePicture() prepares a transparent canvas and an antialiasing
 * painter, and drawPicture() picks the shapes for the role. The helpers above it draw shapes that
 * several roles share, and they set their own pens and brushes. Within a picture, later shapes
 * cover earlier ones, so the order of the drawing calls matters.
 */
#include "CorvelPixmaps.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QtMath>

namespace {

// The fill is required: a new QPixmap is uninitialised, and areas that no shape covers must stay
// see-through.
QPixmap canvas()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// With round caps a drawPoint() in this pen gives a round dot as wide as the pen, which the Note
// and Warning pictures use.
QPen strokePen(const QColor &colour, qreal width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Ten corners, alternately on the outer and the inner radius, 36 degrees apart. The start at -90
// degrees points up because y grows downwards: centre (8, 8.5) with outer radius 7.5 puts the
// first corner at (8, 1).
QPolygonF starPolygon(const QPointF &centre, qreal outer, qreal inner)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 ? inner : outer;
        const qreal angle = M_PI / 5 * i - M_PI / 2;
        star << centre + QPointF(radius * qCos(angle), radius * qSin(angle));
    }
    return star;
}

void drawPerson(QPainter &p, const QColor &colour)
{
    p.setPen(colour.darker(150));
    p.setBrush(colour);
    p.drawEllipse(QRectF(5, 1, 6, 6));
    // Angles are in sixteenths of a degree, so this is the upper half of the ellipse: shoulders
    // from y 8.5 down to a flat edge at y 15.
    p.drawChord(QRectF(2, 8.5, 12, 13), 0, 180 * 16);
}

void drawPin(QPainter &p)
{
    p.setPen(strokePen(QColor(110, 110, 110), 1.5));
    // The needle comes first so that the head, which reaches down to y 9, covers its upper end.
    p.drawLine(QPointF(8, 8), QPointF(8, 15));
    p.setPen(QColor(20, 110, 30));
    p.setBrush(QColor(50, 170, 60));
    p.drawEllipse(QRectF(4, 1, 8, 8));
}

const QColor folderEdge(170, 130, 30);
const QColor folderBody(245, 205, 90);

void drawFolder(QPainter &p, bool open)
{
    p.setPen(folderEdge);
    // The back is shaded only for the open folder, to set it off from the front flap; darker(100)
    // returns the colour unchanged.
    p.setBrush(folderBody.darker(open ? 115 : 100));
    p.drawPolygon(QPolygonF({QPointF(0.5, 2.5), QPointF(6, 2.5), QPointF(7.5, 4.5), QPointF(15.5, 4.5),
                             QPointF(15.5, 14.5), QPointF(0.5, 14.5)}));
    p.setBrush(folderBody);
    if (open)
        // The front flap tipped forward over the back.
        p.drawPolygon(QPolygonF({QPointF(3, 7.5), QPointF(15.5, 7.5), QPointF(13, 14.5), QPointF(0.5, 14.5)}));
    else
        p.drawLine(QPointF(0.5, 6.5), QPointF(15.5, 6.5));
}

// Expects 0 to 5 stars. With 3, places 0 to 2 are gold and places 3 and 4 grey.
void drawRating(QPainter &p, int stars)
{
    // Five places across the sixteen pixels, the first ones filled.
    for (int i = 0; i < 5; ++i) {
        const bool filled = i < stars;
        const QColor colour = filled ? QColor(250, 180, 0) : QColor(200, 200, 200);
        p.setPen(QPen(colour, 0.8));
        p.setBrush(colour);
        // The centres lie 3.2 pixels apart, at x 1.6, 4.8, 8, 11.2 and 14.4, which spreads the
        // five places evenly over the width.
        p.drawPolygon(starPolygon(QPointF(1.6 + 3.2 * i, 8), 1.7, 0.8));
    }
}

// Each role's look, drawn once into a shared 16x16 picture.
void drawPicture(QPainter &p, CorvelPixmaps::Picture role)
{
    switch (role) {
    case CorvelPixmaps::Feed: {
        const QColor orange(242, 130, 20);
        p.setPen(Qt::NoPen);
        p.setBrush(orange);
        p.drawEllipse(QRectF(1, 11, 4, 4));
        p.setPen(strokePen(orange, 2));
        p.setBrush(Qt::NoBrush);
        // Both waves are quarter circles around (3, 13), the centre of the dot, with radii 6 and
        // 10.5. They run from 0 to 90 degrees, which is right to top.
        p.drawArc(QRectF(3 - 6, 13 - 6, 12, 12), 0, 90 * 16);
        p.drawArc(QRectF(3 - 10.5, 13 - 10.5, 21, 21), 0, 90 * 16);
        break;
    }
    case CorvelPixmaps::Person: drawPerson(p, QColor(40, 120, 210)); break;
    case CorvelPixmaps::GreyPerson: drawPerson(p, QColor(150, 150, 150)); break;
    case CorvelPixmaps::LightBulb:
        p.setPen(QColor(190, 150, 0));
        p.setBrush(QColor(255, 220, 40));
        p.drawEllipse(QRectF(3, 0.5, 10, 10));
        p.setBrush(QColor(140, 140, 140));
        p.setPen(QColor(90, 90, 90));
        // The socket starts at y 10.5, just where the glass ends.
        p.drawRect(QRectF(5.5, 10.5, 5, 4.5));
        break;
    case CorvelPixmaps::Tick:
        p.setPen(strokePen(QColor(30, 160, 50), 2.5));
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6, 12.5), QPointF(13.5, 3.5)}));
        break;
    case CorvelPixmaps::Cross:
        p.setPen(strokePen(QColor(210, 30, 30), 2.5));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case CorvelPixmaps::Box:
        p.setPen(QColor(170, 120, 20));
        p.setBrush(QColor(240, 200, 70));
        p.drawRect(QRectF(1.5, 5.5, 13, 9));
        p.setBrush(QColor(250, 220, 110));
        // The lid is a trapezoid that narrows from the box's full width at y 5.5 to x 4.5 to 11.5
        // at the top, so the box seems to be seen from slightly above.
        p.drawPolygon(QPolygonF({QPointF(1.5, 5.5), QPointF(4.5, 1.5), QPointF(11.5, 1.5), QPointF(14.5, 5.5)}));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 14.5));
        break;
    case CorvelPixmaps::Monitor:
        p.setPen(QColor(40, 40, 50));
        p.setBrush(QColor(70, 70, 85));
        p.drawRect(QRectF(0.5, 1.5, 15, 10));
        p.setBrush(QColor(90, 160, 230));
        // The screen is painted over the casing and leaves a rim of two pixels at the sides and
        // the top.
        p.drawRect(QRectF(2.5, 3.5, 11, 6));
        p.drawLine(QPointF(8, 11.5), QPointF(8, 13.5));
        p.drawLine(QPointF(4.5, 14.5), QPointF(11.5, 14.5));
        break;
    case CorvelPixmaps::Star: {
        // The gradient runs down the full height of the canvas, from orange at the top to yellow
        // at the bottom.
        QLinearGradient gradient(0, 0, 0, 16);
        gradient.setColorAt(0, QColor(245, 120, 0));
        gradient.setColorAt(1, QColor(255, 225, 40));
        p.setPen(QColor(200, 110, 0));
        p.setBrush(gradient);
        p.drawPolygon(starPolygon(QPointF(8, 8.5), 7.5, 3.2));
        break;
    }
    case CorvelPixmaps::Page:
        p.setPen(QColor(130, 130, 130));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(2.5, 0.5), QPointF(10.5, 0.5), QPointF(13.5, 3.5), QPointF(13.5, 15.5),
                                 QPointF(2.5, 15.5)}));
        // The fold closes the corner that the outline cuts off between (10.5, 0.5) and (13.5,
        // 3.5).
        p.drawPolyline(QPolygonF({QPointF(10.5, 0.5), QPointF(10.5, 3.5), QPointF(13.5, 3.5)}));
        break;
    case CorvelPixmaps::Binoculars:
        p.setPen(QColor(20, 20, 20));
        p.setBrush(QColor(60, 60, 70));
        p.drawRect(QRectF(1.5, 2.5, 4, 6));
        p.drawRect(QRectF(10.5, 2.5, 4, 6));
        p.drawRect(QRectF(5.5, 4.5, 5, 3));
        p.setBrush(QColor(110, 170, 230));
        // The lenses come last, since they overlap the lower ends of the tubes between y 7.5 and
        // 8.5.
        p.drawEllipse(QRectF(0.5, 7.5, 7, 7));
        p.drawEllipse(QRectF(8.5, 7.5, 7, 7));
        break;
    case CorvelPixmaps::Note:
        p.setPen(QColor(60, 100, 180));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(strokePen(QColor(60, 100, 180), 2));
        p.drawPoint(QPointF(8, 4.5));
        p.drawLine(QPointF(8, 7.5), QPointF(8, 12));
        break;
    case CorvelPixmaps::Warning:
        p.setPen(QColor(150, 110, 0));
        p.setBrush(QColor(250, 205, 20));
        p.drawPolygon(QPolygonF({QPointF(8, 0.5), QPointF(15.5, 15), QPointF(0.5, 15)}));
        p.setPen(strokePen(Qt::black, 2));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
        p.drawPoint(QPointF(8, 12.5));
        break;
    case CorvelPixmaps::Error:
        p.setPen(QColor(150, 0, 0));
        p.setBrush(QColor(220, 30, 30));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(strokePen(Qt::white, 2));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
        break;
    case CorvelPixmaps::BackArrow:
        p.setPen(QColor(190, 90, 0));
        p.setBrush(QColor(245, 140, 30));
        // The tip is at (0.5, 8); the head spans y 1.5 to 14.5 at x 7, and the shaft behind it is
        // six pixels high.
        p.drawPolygon(QPolygonF({QPointF(0.5, 8), QPointF(7, 1.5), QPointF(7, 5), QPointF(15.5, 5),
                                 QPointF(15.5, 11), QPointF(7, 11), QPointF(7, 14.5)}));
        break;
    case CorvelPixmaps::Calendar:
        p.setPen(QColor(120, 120, 120));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 13, 14));
        p.setBrush(QColor(210, 50, 50));
        // The red header must follow the white sheet, which covers the same area.
        p.drawRect(QRectF(1.5, 1.5, 13, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 120, 120));
        // Twelve day cells of 1.5 pixels with gaps of one pixel. The last one starts at (11, 12.5)
        // and ends at (12.5, 14), inside the sheet's frame.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                p.drawRect(QRectF(3.5 + 2.5 * column, 7.5 + 2.5 * row, 1.5, 1.5));
        break;
    case CorvelPixmaps::WindowFrame:
        p.setPen(QColor(50, 70, 110));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 1.5, 15, 13));
        p.setBrush(QColor(70, 110, 180));
        p.drawRect(QRectF(0.5, 1.5, 15, 3));
        break;
    case CorvelPixmaps::Exclamation:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(245, 130, 0));
        p.drawRoundedRect(QRectF(6, 1, 4, 10), 1.5, 1.5);
        p.drawEllipse(QRectF(6, 12, 4, 4));
        break;
    case CorvelPixmaps::DownArrow:
        p.setPen(QColor(30, 70, 170));
        p.setBrush(QColor(50, 110, 220));
        p.drawPolygon(QPolygonF({QPointF(5.5, 1), QPointF(10.5, 1), QPointF(10.5, 8), QPointF(14, 8),
                                 QPointF(8, 15), QPointF(2, 8), QPointF(5.5, 8)}));
        break;
    case CorvelPixmaps::Rating0: case CorvelPixmaps::Rating1: case CorvelPixmaps::Rating2:
    case CorvelPixmaps::Rating3: case CorvelPixmaps::Rating4: case CorvelPixmaps::Rating5:
        // The subtraction gives the star count, so Rating0 to Rating5 must stay consecutive and in
        // this order in the enum.
        drawRating(p, role - CorvelPixmaps::Rating0);
        break;
    case CorvelPixmaps::PinSet:
        drawPin(p);
        break;
    case CorvelPixmaps::Folder:
    case CorvelPixmaps::OpenFolder:
        drawFolder(p, role == CorvelPixmaps::OpenFolder);
        break;
    case CorvelPixmaps::PinPulled:
        // The same pin pulled out: lying on its side and faded.
        p.setOpacity(0.45);
        // Moving the origin to the centre and back makes the pin turn about (8, 8) instead of the
        // corner. The needle's tip at (8, 15) lands at (15, 8), pointing right.
        p.translate(8, 8);
        p.rotate(-90);
        p.translate(-8, -8);
        drawPin(p);
        break;
    // Blank ends here: nothing is painted, and the canvas stays transparent.
    default:
        break;
    }
}

QPixmap makePicture(CorvelPixmaps::Picture picture)
{
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    // Many outlines sit on half pixels, such as 0.5 or 15.5, so that a pen one pixel wide fills
    // whole pixels instead of blurring over two.
    painter.setRenderHint(QPainter::Antialiasing);
    drawPicture(painter, picture);
    return pixmap;
}

} // namespace

// Draws a picture only when its role is not in the table yet; later calls return the stored one.
// As QPixmap needs a running GUI application, the first call must not come before that exists.
const QPixmap &CorvelPixmaps::pixmap(Picture picture)
{
    static QHash<int, QPixmap> made;
    auto found = made.find(picture);
    if (found == made.end())
        found = made.insert(picture, makePicture(picture));
    return *found;
}
