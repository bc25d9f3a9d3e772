/*
 * Draws the editor's pictures and keeps the sets that hold them. pixmap() is the cached way in: it
 * clears a square, hands it to draw() and keeps the result, while draw() also paints straight into
 * a caller's painter. draw() looks for SVG text first and otherwise paints shapes scaled from the
 * side length. The default and secondary sets are shared by the whole process; pixmapsFor() picks
 * one of them or the editor's own. Call fontChanged() before it when a line height changes,
 * because an existing own or secondary set is handed out whatever its size.
 */
#include "CodeEditPixmaps.h"

#include <gui/icons/IconCatalogue.h>
#include <gui/qtx/QTxWidgets.h>
#include <gui/svg/CorvelSvgRenderer.h>
#include <settings/ColorSchemes.h>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// Coloured shapes carry inline styles, which outrank the theme's sheet; plain shapes take the
// theme's colour from the sheet that replaces "<style/>".
const char errorSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 192 192"><style/>
<circle cx="96" cy="96" r="84" style="fill:#ff0000;fill-opacity:0.8;stroke:#000000;stroke-width:8"/>
<path d="M62 62 L130 130 M130 62 L62 130" style="fill:none;stroke:#ffffff;stroke-width:20;stroke-linecap:round"/>
</svg>)svg";

const char warningSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 192 192"><style/>
<path d="M84 22 Q96 4 108 22 L180 154 Q188 172 168 172 L24 172 Q4 172 12 154 Z" style="fill:#ffff00;stroke:#000000;stroke-width:8;stroke-linejoin:round"/>
<path d="M96 62 L96 118" style="fill:none;stroke:#000000;stroke-width:18;stroke-linecap:round"/>
<circle cx="96" cy="146" r="10" style="fill:#000000"/>
</svg>)svg";

const char noteSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 192 192"><style/>
<path d="M36 20 L156 20 Q176 20 176 40 L176 120 Q176 140 156 140 L84 140 L44 176 L52 140 L36 140 Q16 140 16 120 L16 40 Q16 20 36 20 Z" style="fill:#ffffff;stroke:#000000;stroke-width:8;stroke-linejoin:round"/>
<circle cx="96" cy="48" r="10" style="fill:#000000"/>
<path d="M96 72 L96 118" style="fill:none;stroke:#000000;stroke-width:18;stroke-linecap:round"/>
</svg>)svg";

// Two half circles of radius 11.5 run from x 38.5 to 61.5 and back, which makes a disc centred in
// the 100 unit square.
const char dotSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><style/>
<path d="M38.5 50 A11.5 11.5 0 1 0 61.5 50 A11.5 11.5 0 1 0 38.5 50 Z"/>
</svg>)svg";

const char bracesSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><style/>
<path d="M40 14 C28 14 28 20 28 30 L28 42 C28 48 24 50 18 50 C24 50 28 52 28 58 L28 70 C28 80 28 86 40 86 L40 80 C34 80 34 78 34 70 L34 56 C34 52 32 50 28 50 C32 50 34 48 34 44 L34 30 C34 22 34 20 40 20 Z"/>
<path d="M60 14 C72 14 72 20 72 30 L72 42 C72 48 76 50 82 50 C76 50 72 52 72 58 L72 70 C72 80 72 86 60 86 L60 80 C66 80 66 78 66 70 L66 56 C66 52 68 50 72 50 C68 50 66 48 66 44 L66 30 C66 22 66 20 60 20 Z"/>
</svg>)svg";

const char templateSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><style/>
<path d="M18 8 L62 8 L82 28 L82 58 L76 58 L76 32 L58 32 L58 14 L24 14 L24 86 L56 86 L56 92 L18 92 Z"/>
<path d="M32 40 L68 40 L68 45 L32 45 Z M32 52 L68 52 L68 57 L32 57 Z M32 64 L52 64 L52 69 L32 69 Z"/>
<path d="M72 64 L80 64 L80 76 L92 76 L92 84 L80 84 L80 96 L72 96 L72 84 L60 84 L60 76 L72 76 Z"/>
</svg>)svg";

// The view box starts at 20 20 and spans 60 units, so a shape lying between about 26 and 80 fills
// most of the square.
const char hammerSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="20 20 60 60"><style/>
<path d="M30 34 L52 26 L62 30 L70 28 L74 40 L66 42 L60 40 L54 44 Z"/>
<path d="M50 42 L56 40 L44 76 Q42 80 38 78 Q34 76 36 72 Z"/>
</svg>)svg";

// The renderer puts the theme variable in place of $(IconAccent1), so this inline fill still
// follows the theme.
const char commandSvg[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 192 192"><style/>
<path d="M40 40 L72 24 L160 96 L72 168 L40 152 L108 96 Z" style="fill:$(IconAccent1)"/>
</svg>)svg";

// Null tells draw() to paint the kind with its own shapes; numbers outside the enum end up there
// too.
const char *svgText(int kind)
{
    switch (kind) {
    case CodeEditPixmaps::Error: return errorSvg;
    case CodeEditPixmaps::Warning: return warningSvg;
    case CodeEditPixmaps::Note: return noteSvg;
    case CodeEditPixmaps::SuggestionDot: return dotSvg;
    case CodeEditPixmaps::SuggestionModule: return bracesSvg;
    case CodeEditPixmaps::SuggestionTemplate: return templateSvg;
    case CodeEditPixmaps::Hammer: return hammerSvg;
    case CodeEditPixmaps::Command: return commandSvg;
    default: return nullptr;
    }
}

// Fixed here and not read from the scheme, so tracepoints stay green when the breakpoint colour
// changes.
const QColor tracepointGreen(51, 153, 0);
const QColor suggestionBlue(88, 174, 254);

// Returns the holder itself, not the set, so callers can test, fill or reset it. The static is
// built on the first call and starts out empty.
std::unique_ptr<CodeEditPixmaps> &defaultPixmaps()
{
    static std::unique_ptr<CodeEditPixmaps> set;
    return set;
}

std::unique_ptr<CodeEditPixmaps> &secondaryPixmaps()
{
    static std::unique_ptr<CodeEditPixmaps> set;
    return set;
}

} // namespace

CodeEditPixmaps::CodeEditPixmaps(int size) : side(size) {}

// Kinds never asked for are still null, which delete accepts. Pointers from pixmap() end with the
// set, so don't keep them across fontChanged() or createDefaultSet().
CodeEditPixmaps::~CodeEditPixmaps()
{
    for (QPixmap *pixmap : pixmaps)
        delete pixmap;
}

QPixmap *CodeEditPixmaps::pixmap(int kind)
{
    // KindCount is refused as well: it is the length of the table, one past the last valid index.
    if (kind < 0 || kind >= KindCount)
        return nullptr;
    if (!pixmaps[kind]) {
        // The slot is filled only after drawing has finished; until then the unique_ptr frees the
        // pixmap if something throws.
        std::unique_ptr<QPixmap> drawn(new QPixmap(side, side));
        // A new QPixmap has undefined content, so it must be cleared before shapes that leave the
        // corners open are drawn.
        drawn->fill(Qt::transparent);
        QPainter painter(drawn.get());
        painter.setRenderHint(QPainter::Antialiasing);
        draw(&painter, kind);
        painter.end();
        pixmaps[kind] = drawn.release();
    }
    return pixmaps[kind];
}

void CodeEditPixmaps::draw(QPainter *painter, int kind)
{
    const qreal s = side;
    // SVG kinds leave here, which is why the switch below has no cases for them.
    if (const char *svg = svgText(kind)) {
        renderSvg(painter, svg, side, QString());
        return;
    }
    switch (kind) {
    case Breakpoint:
    case BreakpointDisabled:
    case BreakpointUnknown:
    case Tracepoint:
    case TracepointDisabled:
    case TracepointUnknown:
        drawBreakpoint(painter, kind);
        break;
    case AddressMark: {
        QColor color = ColorSchemes::instance().currentScheme().entries[ColorScheme::Keyword].color;
        if (!color.isValid())
            color = darkIcons() ? QColor(122, 193, 255) : QColor(0, 0, 128);
        // The centre is moved one pixel right and down. With side 32, m is 17 and the triangle
        // runs from x 13 to its tip at x 21.
        const qreal m = s / 2 + 1;
        const QPointF corners[] = {{m - s / 8, m - s / 7}, {m - s / 8, m + s / 7}, {m + s / 8, m}};
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawPolygon(corners, 3);
        break;
    }
    case ExecutionArrow: {
        // With side 42, b is 21: the arrow spans x 7 to 35, its shaft y 15 to 27 and its head y 6
        // to 36.
        const qreal b = s / 2;
        const QPointF corners[] = {{b - s / 3, b - s / 7}, {b - s / 3, b + s / 7}, {b, b + s / 7}, {b, b + 2.5 * s / 7},
                                   {b + s / 3, b},         {b, b - 2.5 * s / 7},  {b, b - s / 7}};
        const bool dark = darkIcons();
        painter->setPen(QPen(dark ? QColor(224, 224, 224) : QColor(0, 0, 0), 0.5));
        painter->setBrush(dark ? QColor(215, 172, 106) : QColor(255, 255, 0));
        painter->drawPolygon(corners, 7);
        break;
    }
    case SuggestionFunction:
    case SuggestionField:
        drawBox(painter, kind);
        break;
    case SuggestionText:
        drawTextKind(painter);
        break;
    default:
        break;
    }
}

void CodeEditPixmaps::drawBreakpoint(QPainter *painter, int kind)
{
    const qreal s = side;
    // Relies on the enum order: three breakpoint kinds, then the three tracepoint kinds in the
    // same sequence. TracepointDisabled is 4, less Tracepoint 3 gives 1, which is
    // BreakpointDisabled.
    const bool tracepoint = kind >= Tracepoint;
    const int form = tracepoint ? kind - Tracepoint : kind;
    const QColor color = tracepoint
                             ? tracepointGreen
                             : ColorSchemes::instance().currentScheme().entries[ColorScheme::Breakpoint].color;
    // Half the pen lies outside the circle, so the radius leaves room for it. With side 20, r is 8
    // and the pen 2 wide, so the ring reaches 9 from the centre and leaves one pixel free.
    const qreal r = s / 2.5;
    painter->setPen(QPen(color, 0.25 * r));
    painter->setBrush(form == BreakpointDisabled ? QBrush(Qt::NoBrush) : QBrush(color));
    painter->drawEllipse(QRectF(s / 2 - r, s / 2 - r, 2 * r, 2 * r));
    if (form != BreakpointUnknown)
        return;
    // The question mark fills the middle half of the square. With side 32, w is 16 and the origin
    // moves to 8, 8, so the dot at 0.98 w lands at y 23.7.
    const qreal w = s / 2;
    painter->save();
    painter->translate(s / 4, s / 4);
    QPen pen(QTx::contrastingTextColor(color), 0.25 * w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    QPainterPath mark(QPointF(0.14 * w, 0.22 * w));
    // A negative sweep runs clockwise in Qt: from the left end over the top to the right end at
    // 0.91 w, where the curve down to the stem takes over.
    mark.arcTo(QRectF(0.085 * w, 0, 0.825 * w, 0.495 * w), 180, -180);
    mark.cubicTo(QPointF(0.91 * w, 0.45 * w), QPointF(0.5 * w, 0.45 * w), QPointF(0.5 * w, 0.7 * w));
    painter->drawPath(mark);
    // The round cap turns this single point into a dot as wide as the pen.
    painter->drawPoint(QPointF(0.5 * w, 0.98 * w));
    painter->restore();
}

void CodeEditPixmaps::drawBox(QPainter *painter, int kind)
{
    const qreal s = side;
    const bool function = kind == SuggestionFunction;
    const qreal g = 0.15 * s, e = s - 2 * g;
    // These insets turn one hexagon into two boxes. With side 20, e is 14: a function gets a 0.7,
    // b 7, c 0, d 3.5, an upright cube; a field gets a 0, b 4.2, c 0.7, d 4.9, a flatter, slanted
    // one.
    const qreal a = (function ? 0.05 : 0) * e, b = (function ? 0.5 : 0.3) * e, c = (function ? 0 : 0.05) * e,
                d = (function ? 0.25 : 0.35) * e;
    QColor color = function ? (darkIcons() ? QColor(145, 89, 210) : QColor(104, 53, 169)) : suggestionBlue;
    const QPointF corners[] = {{e - b, c}, {e - a, d}, {e - a, e - d}, {b, e - c}, {a, e - d}, {a, d}};
    painter->save();
    painter->translate(g, g);
    painter->setPen(QPen(color, 0.06 * e, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    QColor fill = color;
    // The pen already took the opaque colour, so only the faces become a faint tint.
    fill.setAlpha(16);
    painter->setBrush(fill);
    painter->drawPolygon(corners, 6);
    // The corner where the three visible faces meet, cut to whole units: 7, 7 for the function
    // above and 4, 9 for the field. Lines to corners 1, 3 and 5 separate the faces.
    const QPointF inner(int(b), int(2 * (d - c) + c));
    for (int corner : {1, 3, 5})
        painter->drawLine(inner, corners[corner]);
    painter->restore();
}

void CodeEditPixmaps::drawTextKind(QPainter *painter)
{
    const qreal s = side;
    const qreal margin = 0.15 * s, e = s - 0.3 * s;
    const int bar = int(e);
    painter->save();
    painter->translate(margin, margin);
    painter->setPen(QPen(Qt::black, 0.06 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawLine(QPointF(0, 0), QPointF(0, bar));
    painter->drawLine(QPointF(bar, 0), QPointF(bar, bar));
    QColor fill = suggestionBlue;
    fill.setAlpha(16);
    painter->setPen(QPen(suggestionBlue, 0.06 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(fill);
    // With side 20, e is 14: the triangle runs from x 2.8 to its tip at x 11.2, between the bars
    // at 0 and 14.
    const QPointF corners[] = {{0.2 * e, 0}, {0.8 * e, 0.5 * e}, {0.2 * e, e}};
    painter->drawPolygon(corners, 3);
    painter->restore();
}

void CodeEditPixmaps::createDefaultSet(int size)
{
    // A second call destroys the former set, so pointers taken from defaultSet() must then be
    // fetched again.
    defaultPixmaps().reset(new CodeEditPixmaps(size));
}

CodeEditPixmaps *CodeEditPixmaps::defaultSet()
{
    return defaultPixmaps().get();
}

CodeEditPixmaps *CodeEditPixmaps::pixmapsFor(int lineHeight, bool ownFont, std::unique_ptr<CodeEditPixmaps> &own)
{
    // A fitting default set wins even for an editor with its own font, so zooming back to the
    // default height needs no extra set. The null check covers calls before createDefaultSet().
    if (defaultSet() && defaultSet()->size() == lineHeight)
        return defaultSet();
    std::unique_ptr<CodeEditPixmaps> &set = ownFont ? own : secondaryPixmaps();
    // Only a missing set is made at lineHeight. If the secondary set was made for 18, a request
    // for 22 gets the 18 set until fontChanged() drops it.
    if (!set)
        set.reset(new CodeEditPixmaps(lineHeight));
    return set.get();
}

void CodeEditPixmaps::fontChanged(int lineHeight, bool ownFont, std::unique_ptr<CodeEditPixmaps> &own)
{
    // Checked whatever ownFont says, so an editor that gives up its zoom also frees the set it no
    // longer fits.
    if (own && own->size() != lineHeight)
        own.reset();
    std::unique_ptr<CodeEditPixmaps> &secondary = secondaryPixmaps();
    // An editor with its own font doesn't draw from the secondary set, so its zooming must not
    // drop the set others share.
    if (!ownFont && secondary && secondary->size() != lineHeight)
        secondary.reset();
}
