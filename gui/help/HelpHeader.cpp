/*
 * Paints a trail of links and a title by itself, without child widgets. setTrail stores titles at
 * even and URLs at odd indexes, and layoutZones turns the titles into rectangles. Painting,
 * hovering and clicking all work from these rectangles, with zone i standing for the strings 2i
 * and 2i + 1, so a change of the pairs needs a new layout before the next event.
 */
#include "HelpHeader.h"

#include <gui/paint/ToolkitLook.h>

#include <QMouseEvent>
#include <QPainter>

namespace {
const QString separator = QStringLiteral(" > ");
const QColor linkColour(19, 100, 196);
} // namespace

HelpHeader::HelpHeader(QWidget *parent)
    : QFrame(parent), titleFont(QStringLiteral("Verdana"), 16, QFont::Normal), trailFont(QStringLiteral("Verdana"), 8)
{
    setObjectName(QStringLiteral("help-header"));
    setFrameShape(NoFrame);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMouseTracking(true);
    setFixedHeight(QFontMetrics(titleFont).lineSpacing() + QFontMetrics(trailFont).lineSpacing() + 20);
}

void HelpHeader::setTitle(const QString &text)
{
    if (text == titleText)
        return;
    titleText = text;
    update();
}

void HelpHeader::setTrail(const QStringList &list)
{
    QStringList padded = list;
    // Fewer than two pairs are filled up with the first one: [A, urlA] becomes [A, urlA, A, urlA],
    // so A gets a link zone although the last pair has none. For an empty list value() supplies
    // empty strings.
    while (padded.size() <= 3) {
        padded.append(list.value(0));
        padded.append(list.value(1));
    }
    if (padded == pairs)
        return;
    pairs = padded;
    layoutZones();
    // The old index may lie past the new zones, so it is dropped together with the hand cursor.
    hovered = -1;
    unsetCursor();
    update();
}

void HelpHeader::layoutZones()
{
    zoneRects.clear();
    if (pairs.size() <= 3)
        return;
    const QFontMetrics metrics(trailFont);
    const int top = contentsRect().top() + 5;
    int x = 10;
    for (int i = 0; i + 1 < pairs.size() / 2; ++i) {
        const int width = metrics.horizontalAdvance(pairs.at(2 * i));
        // Both corners are inclusive, hence the - 1: a first title 30 pixels wide covers x 10 to
        // 39, and its separator is drawn from 40.
        zoneRects.append(QRect(QPoint(x, top), QPoint(x + width - 1, top + metrics.lineSpacing() - 1)));
        x += width + metrics.horizontalAdvance(separator);
    }
}

void HelpHeader::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QFontMetrics trailMetrics(trailFont);
    for (int i = 0; i < zoneRects.size(); ++i) {
        QFont font = trailFont;
        font.setUnderline(i == hovered);
        painter.setFont(font);
        painter.setPen(i == hovered ? linkColour : palette().color(QPalette::Shadow));
        painter.drawText(zoneRects.at(i), Qt::AlignTop | Qt::AlignLeft, pairs.at(2 * i));
        if (i + 1 < zoneRects.size()) {
            painter.setFont(trailFont);
            painter.setPen(palette().color(QPalette::Shadow));
            // This form of drawText takes the baseline instead of the top, so the ascent is added
            // to line up with the titles.
            painter.drawText(zoneRects.at(i).right() + 1, zoneRects.at(i).top() + trailMetrics.ascent(), separator);
        }
    }
    const QRect area = contentsRect();
    const QFontMetrics titleMetrics(titleFont);
    painter.setFont(titleFont);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect titleRect(area.left() + 10, area.top() + 10 + trailMetrics.lineSpacing(), area.width() - 10,
                          titleMetrics.lineSpacing() + 4);
    painter.drawText(titleRect, Qt::AlignTop | Qt::AlignLeft, elideText(titleText, titleMetrics, area.width() - 9));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(area.left(), area.bottom(), area.right(), area.bottom());
}

void HelpHeader::hover(const QPoint &position)
{
    int now = -1;
    // A zone without a URL does not count as hovered, so it gets no underline, no hand cursor and
    // no click.
    for (int i = 0; i < zoneRects.size(); ++i)
        if (zoneRects.at(i).contains(position) && !pairs.at(2 * i + 1).isEmpty())
            now = i;
    if (now == hovered)
        return;
    hovered = now;
    update();
    emit linkHighlighted(now < 0 ? QString() : pairs.at(2 * now + 1));
    if (now < 0)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
}

void HelpHeader::mouseMoveEvent(QMouseEvent *event)
{
    hover(event->pos());
}

void HelpHeader::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The zone is worked out again from the press itself, since setTrail may have reset it without
    // a mouse move since.
    hover(event->pos());
    if (hovered >= 0)
        emit linkClicked(pairs.at(2 * hovered + 1));
}

void HelpHeader::leaveEvent(QEvent *)
{
    hovered = -1;
    unsetCursor();
    update();
}
