/*
 * Turns register elements into rows with RegisterDiagramLayout, keeps them in `entries` and paints
 * from there. setDocument() replaces the rows, sorts them by source line and sizes the scrolled
 * contents; drawContents() then paints the rows near the exposed area through drawEntry().
 * syncToLine() searches `entries` by bisection and so depends on that sorting, while
 * layoutRegisters() by itself only appends.
 */
#include "DatasheetPane.h"

#include <base/memmap/RegisterDiagramLayout.h>
#include <base/memmap/RegisterDiagramMetrics.h>
#include <base/xml/XMLElement.h>
#include <gui/icons/TextPixmap.h>
#include <gui/paint/FillStyle.h>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <iterator>

namespace {

// Entries this far beyond the exposed rectangle are still drawn, so that edges repaint whole.
constexpr int kMargin = 40;

// Measures in the pane's own fonts: register names in the heading font, field names in the cell font.
class PaneMetrics : public RegisterDiagramMetrics
{
public:
    // Built from nameFont and fieldFont, the fonts drawEntry() paints with; layout and painting
    // have to use the same ones for the texts to fit their cells.
    PaneMetrics(const QFont &heading, const QFont &cell) : heading(heading), cell(cell) {}
    int headingLineSpacing() const override { return heading.lineSpacing(); }
    int cellTextWidth(const QString &text) const override { return cell.horizontalAdvance(text); }

private:
    QFontMetrics heading, cell;
};
} // namespace

DatasheetPane::DatasheetPane(QWidget *parent, const char *name, Qt::WindowFlags flags)
    : Q3ScrollView(parent, name, flags), bitNumberFont(font().family(), 6),
      fieldFont(QStringLiteral("Arial,helvetica,Courier New,courier"), 9), nameFont(QStringLiteral("Arial,helvetica"), 10)
{
    setFrameShape(NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHScrollBarMode(AlwaysOn);
    setVScrollBarMode(AlwaysOn);
    // Both surfaces get the Base colour that drawContents() also clears with, so no differently
    // coloured areas show around the diagram.
    for (QWidget *surface : {static_cast<QWidget *>(this), viewport()}) {
        surface->setBackgroundRole(QPalette::Base);
        surface->setAutoFillBackground(true);
    }
}

// The old rows go first because layoutRegisters() appends. `position` starts at the layout's first
// position, is moved on past each register, and at the end gives the height of the contents. The
// sort is stable, so rows of the same line keep their layout order.
void DatasheetPane::setDocument(const XMLElement *first)
{
    entries.clear();
    const PaneMetrics metrics(nameFont, fieldFont);
    int position = RegisterDiagramLayout(metrics).startPosition();
    layoutRegisters(first, position);
    // Following the editor's line looks the entries up by line.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RegisterDiagramRow &a, const RegisterDiagramRow &b) { return a.line < b.line; });
    resizeContents(RegisterDiagramLayout::kContentsWidth, RegisterDiagramLayout::contentsHeight(position));
    // Needed on its own: a new document may have the same size as the old one, and then resizing
    // need not cause a repaint.
    viewport()->update();
}

void DatasheetPane::layoutRegisters(const XMLNode *first, int &position)
{
    const PaneMetrics metrics(nameFont, fieldFont);
    RegisterDiagramLayout layout(metrics);
    layout.layoutRegisters(first, position);
    // The rows are moved out of the local layout, which is dropped afterwards. They are not sorted
    // in here, so a caller other than setDocument() must keep `entries` in line order for
    // syncToLine().
    entries.insert(entries.end(), std::make_move_iterator(layout.rows.begin()), std::make_move_iterator(layout.rows.end()));
}

void DatasheetPane::clear()
{
    entries.clear();
    resizeContents(RegisterDiagramLayout::kContentsWidth, 0);
    viewport()->update();
}

void DatasheetPane::syncToLine(int line)
{
    auto at = std::lower_bound(entries.begin(), entries.end(), line,
                               [](const RegisterDiagramRow &entry, int l) { return entry.line < l; });
    if (at == entries.end())
        return;
    if (at->line != line) {
        if (at == entries.begin())
            return;
        --at;
    }
    // Leaves 10 pixels above the entry; the scroll bar clamps the value at its ends.
    verticalScrollBar()->setValue(at->top - 10);
}

void DatasheetPane::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *bar = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Home: bar->setValue(bar->minimum()); break;
    case Qt::Key_End: bar->setValue(bar->maximum()); break;
    case Qt::Key_Up: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    default: break;
    }
    // Keys without a case are accepted as well, so none is passed on to the parent widget.
    event->accept();
}

void DatasheetPane::drawContents(QPainter *p, int clipx, int clipy, int clipw, int cliph)
{
    p->fillRect(clipx, clipy, clipw, cliph, palette().color(QPalette::Base));
    FillStyle field(0xF1C);
    field.setTextColor(QColor(64, 64, 64));
    FillStyle gap(0xF21);
    // Gaps take the border colour of the fields, so the outline of a register row looks the same
    // across both.
    gap.setBorderColor(FillStyle::AllSides, field.borderColor(FillStyle::Left));
    // The order is by line and not by position, so every entry is tested. With clipy 500, cliph
    // 100 and an entry height of 30, tops from 430 to 640 are drawn.
    for (const RegisterDiagramRow &entry : entries)
        if (entry.top >= clipy - entry.height - kMargin && entry.top <= clipy + cliph + kMargin)
            drawEntry(p, entry, field, gap);
}

void DatasheetPane::drawEntry(QPainter *p, const RegisterDiagramRow &entry, const FillStyle &field,
                              const FillStyle &gap)
{
    p->setFont(nameFont);
    const QFontMetrics nameMetrics(nameFont);
    const int nameWidth = nameMetrics.horizontalAdvance(entry.name);
    // A QRect made from two points includes both, so the box is nameWidth + 40 wide: 20 pixels on
    // each side of the centred name.
    const QRect nameBox(QPoint(20, entry.top), QPoint(nameWidth + 59, entry.top + nameMetrics.height() + 1));
    field.paint(p, nameBox, true, 0);
    p->setPen(field.textColor());
    p->drawText(nameBox, Qt::AlignCenter, entry.name);

    // Only access that differs from plain read and write gets a badge; an empty access gets none
    // either.
    if (!entry.access.isEmpty() && entry.access != QLatin1String("ReadWrite") &&
        entry.access != QLatin1String("Read/Write")) {
        QFont badgeFont = nameFont;
        badgeFont.setPointSize(int(nameFont.pointSize() * 0.8));
        const QPixmap badge = makeTextPixmap(FillStyle(0xF01), entry.access, badgeFont, 5, 0, 7);
        p->drawPixmap(nameWidth + 70, entry.top + (nameMetrics.height() - badge.height()) / 2, badge);
    }

    // A register without bits shows just its name and badge.
    if (entry.bitCount <= 0)
        return;
    const int top = entry.top + nameMetrics.lineSpacing();
    // entry.height is the height of the bit cells alone, without the name line above them.
    const int bottom = top + entry.height - 1;
    const int w = entry.cellWidth;
    const QFontMetrics numberMetrics(bitNumberFont);
    // `v` counts columns from the left and `n` is the bit number there, highest first; a field's
    // data is stored at its highest bit. With 32 bits and spans[31] of 8, the first cell covers
    // bits 31 to 24, then v becomes 8 and n becomes 23.
    for (int v = 0; v < entry.bitCount;) {
        const int n = entry.bitCount - 1 - v;
        // A span of 0 counts as one bit, otherwise the loop would never advance.
        const int s = std::max(1, entry.spans[n]);
        // The right edge of a cell is the left edge of the next one, so neighbours share a border
        // line.
        const QRect cell(QPoint(v * w + 20, top), QPoint((v + s) * w + 20, bottom));
        const FillStyle style = entry.bitNames[n].isEmpty() ? gap : field;
        style.paint(p, cell, true, 0);
        p->setPen(style.borderColor(FillStyle::Bottom));
        for (int k = v + 1; k < v + s; ++k)
            p->drawLine(k * w + 10, bottom - 4, k * w + 10, bottom);

        p->setFont(fieldFont);
        p->setPen(style.textColor());
        // With cells 20 wide, a one-bit field takes a name of up to 10 pixels across; a wider name
        // is turned by 90 degrees.
        if (entry.textWidths[n] + 9 < w * s) {
            p->drawText(cell, Qt::AlignCenter | Qt::TextHideMnemonic, entry.bitNames[n]);
        } else {
            p->save();
            // The origin moves to the cell's centre, so the turned rectangle has width and height
            // swapped and lies around (0, 0). restore() puts the painter upright again for the bit
            // numbers.
            p->translate(cell.center());
            p->rotate(90);
            const QRect turned(-cell.height() / 2, -cell.width() / 2, cell.height(), cell.width());
            p->drawText(turned, Qt::AlignCenter | Qt::TextHideMnemonic, entry.bitNames[n]);
            p->restore();
        }

        p->setFont(bitNumberFont);
        // Moved down so that one line of the number font ends at the cell's bottom, and 2 pixels
        // in from the left.
        QRect number = cell.translated(2, entry.height - numberMetrics.lineSpacing());
        p->drawText(number, Qt::AlignLeft | Qt::AlignTop, QString::number(n));
        if (s > 1) {
            // Undoes the 2 pixels and goes 2 further, which insets the low bit number equally from
            // the right edge.
            number.translate(-4, 0);
            p->drawText(number, Qt::AlignRight | Qt::AlignTop | Qt::TextHideMnemonic, QString::number(n - s + 1));
        }
        v += s;
    }
}
