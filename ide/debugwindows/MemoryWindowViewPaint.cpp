// The memory view's tool tips and painting.
#include "MemoryWindowView.h"

#include "MemoryToolTipRows.h"

#include <mainwindow/WindowLookups.h>

#include <gui/paint/FillStyle.h>
#include <settings/ColorSchemes.h>

#include <QPainter>
#include <QPaintEvent>
#include <QToolTip>
#include <algorithm>

// Tool tips ------------------------------------------------------------------------------------

QString MemoryWindowView::toolTipText(const QPoint &pixel, QRect &rect) const
{
    // The rectangle stays empty unless the end of the method finds text to show and a visible
    // place for it.
    rect = QRect();
    // Undoes the offsets used for drawing, three pixels at the left and one at the top, then adds
    // the scroll position. With charWidth 8 and firstColumn 10, x = 27 gives (27 - 3) / 8 + 10 =
    // column 13.
    const int col = (pixel.x() - 3) / charWidth + firstColumn, row = (pixel.y() - 1) / lineSpacing + firstRow;
    MemoryHit hit;
    if (!hitTest(col, row, hit) || !hit.valid)
        return QString();
    const uint64_t a = displayAddress(hit.index);
    const MemoryEntry &entry = displayEntry(hit.index);
    QString valuePart;
    // A hit off a cell, or an entry without the Valid flag, gets no value table but can still get
    // the selection text below.
    if (hit.onCell && (entry.flags & MemoryEntry::Valid)) {
        // The mode completes the settings key that switches a line on; the label is what the tip
        // shows. The justified flag is passed to valueText twice, first in the place where
        // paintEvent passes zeroPad, so the two decimal forms pass false for both.
        static const struct {
            const char *mode, *label;
            int type;
            bool justified;
        } formats[] = {{"Binary", "binary", Binary, true},
                       {"Octal", "octal", Octal, true},
                       {"Decimal", "decimal", SignedDecimal, false},
                       {"Unsigned Decimal", "unsigned", UnsignedDecimal, false},
                       {"Hexadecimal", "hexadecimal", Hexadecimal, true}};
        QString rows;
        for (const auto &f : formats)
            if (windowSettingOn(
                    (QByteArray("Environment/Debugger/Extended Tooltip Display Mode/") + f.mode).constData()))
                rows += tipTableRow(QLatin1String(f.label),
                                    valueText(entry.value, f.type, unitSize, f.justified, f.justified));
        // With no format switched on, the address heading is dropped too. The empty valuePart then
        // lets the selection text alone decide the rectangle.
        if (!rows.isEmpty())
            valuePart = QStringLiteral("<center><b>&nbsp;&nbsp;&nbsp;<u>") + addressText(a) +
                        QStringLiteral("</u>&nbsp;&nbsp;&nbsp;</b></center><p><table border=\"0\" cellpadding=\"0\" "
                                       "cellspacing=\"0\">") +
                        rows + QStringLiteral("<tr><td/><td/></tr></table></p>");
    }
    QString selectionPart;
    if (selection.exists()) {
        // Widens the selection to whole units: the lower end goes down to a unit's first byte, the
        // upper end up to a unit's last byte. The masks need unitSize to be a power of two. With
        // unitSize 4, an anchor of 0x1006 and an end of 0x1001 give 0x1000 to 0x1007, shown as 8
        // bytes.
        const uint64_t lo = std::min(selection.anchor, selection.end) & ~uint64_t(unitSize - 1);
        const uint64_t hi = std::max(selection.anchor, selection.end) | uint64_t(unitSize - 1);
        // With one-byte units, hi is itself the address of the last selected unit. A hit beside
        // that unit's cell then counts as outside the selection, while one on the cell counts as
        // inside.
        if (lo <= a && a <= hi && (a != hi || hit.onCell))
            selectionPart = QStringLiteral("<center><b>&nbsp;&nbsp;&nbsp;<u>") + addressText(lo) +
                            QStringLiteral("</u> to <u>") + addressText(hi) +
                            QStringLiteral("</u>&nbsp;&nbsp;&nbsp;</b></center><p><table border=\"0\" "
                                           "cellpadding=\"0\" cellspacing=\"0\"><tr><td width=\"100%\" "
                                           "align=\"center\"><i>") +
                            QString::number(qulonglong(hi - lo + 1)) +
                            QStringLiteral(" bytes selected</i></td></tr><tr><td/><td/></tr></table></p>");
    }
    // A cell whose start is scrolled out of sight has no rectangle on screen.
    const auto characters = [this](int c, int r, int n) {
        if (c < firstColumn || c >= firstColumn + visibleColumns || r < firstRow || r >= firstRow + visibleRows)
            return QRect();
        // The reverse of the pixel conversion at the top. QRect includes its bottom right point,
        // so the area reaches one pixel into the next column and row.
        return QRect(QPoint(3 + (c - firstColumn) * charWidth, 1 + (r - firstRow) * lineSpacing),
                     QPoint(3 + (c - firstColumn + n) * charWidth, 1 + (r - firstRow + 1) * lineSpacing));
    };
    const int i = hit.index % columns, r = hit.index / columns;
    // A value tip holds for the whole cell, or for the one character in the text area. A tip with
    // only selection text holds for the single character under the pointer, so moving on asks
    // again and the text can end where the selection does.
    if (!valuePart.isEmpty())
        rect = hit.inText ? characters(textColumn(i), r, 1) : characters(dataColumn(i), r, cellChars);
    else if (!selectionPart.isEmpty())
        rect = characters(col, row, 1);
    return valuePart + selectionPart;
}

// Answers tool tip requests itself and passes other events to QWidget. The text is looked up from
// the position in the widget, while the tip is placed by the global one. Qt hides the tip once the
// pointer leaves a non-empty rect; an empty text hides a tip left from an earlier place.
bool MemoryWindowView::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    QRect rect;
    const QString text = toolTipText(help->pos(), rect);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, this, rect);
    return true;
}

// Painting ------------------------------------------------------------------------------------

void MemoryWindowView::drawCursorBox(QPainter &painter, int x, int y, int n, bool filled) const
{
    // The filled box marks the position in the active area, the outline its counterpart in the
    // other area. Both change what lies beneath, so callers draw the text afterwards.
    const QColor colour = palette().color(QPalette::Mid);
    if (filled) {
        painter.fillRect(x, y, n * charWidth, lineSpacing, colour);
        return;
    }
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the given width and height. With charWidth 8 and n =
    // 2, a width of 14 covers 15 of the 16 pixels, so the outline stays inside its cells.
    painter.drawRect(x, y, n * charWidth - 2, lineSpacing - 2);
}

// Clears the exposed area, then draws row by row: the address, the data cells and the text
// characters. Within a cell the order is selection, cursor, text, since each layer would cover the
// one before it.
void MemoryWindowView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), palette().color(QPalette::Base));
    // Without entries only the message, if there is one, is drawn. Returning here also keeps the
    // row loop from looking up entries that do not exist.
    if (entries.empty() || count == 0) {
        if (!messageText.isEmpty())
            FillStyle(messageFlag ? 0xF10 : 0xF21)
                .paintText(&p, messageText, font(), rect(), Qt::AlignCenter, -1, 15, 10, 7, 0);
        return;
    }
    p.setFont(font());
    // The colour scheme's entries win where the user set them.
    const ColorScheme &scheme = ColorSchemes::instance().currentScheme();
    // An invalid colour in the scheme means that none is set, so the fallback is used. The address
    // falls back to the disabled text colour, not to the normal one.
    const auto schemeColour = [&scheme](ColorScheme::Entry entry, const QColor &fallback) {
        const QColor colour = scheme.entries[entry].color;
        return colour.isValid() ? colour : fallback;
    };
    const QColor valueColour = schemeColour(ColorScheme::Value, palette().color(QPalette::Text));
    const QColor changedColour = schemeColour(ColorScheme::ValueChanged, QColor(Qt::red));
    const QColor dimColour = palette().color(QPalette::Disabled, QPalette::Text);
    const QColor addressColour = schemeColour(ColorScheme::Address, dimColour);
    const bool selected = selection.exists();
    const uint64_t low = selectionLow(), high = selectionHigh();
    // Rounding low down to a unit's start takes in a unit that the selection enters halfway. With
    // unitSize 4 and a selection from 0x1002 to 0x1005, the units at 0x1000 and 0x1004 are
    // selected and the one at 0x1008 is not.
    const auto isSelected = [&](int k) {
        const uint64_t a = displayAddress(k);
        return selected && a >= (low & ~uint64_t(unitSize - 1)) && a <= high;
    };
    // Columns scrolled off to the left get a negative x and are cut off by the painter, so the
    // loops need no test for them.
    const auto xOf = [&](int col) { return 3 + (col - firstColumn) * charWidth; };
    for (int line = 0; line < visibleRows; ++line) {
        const int row = firstRow + line;
        const int first = row * columns;
        if (first >= count)
            break;
        const int y = 1 + line * lineSpacing;
        // Rows outside the exposed rectangle are skipped before their entries are looked up and
        // formatted.
        if (y > event->rect().bottom() || y + lineSpacing < event->rect().top())
            continue;
        // The last row may be short: with count 20 and 16 columns, the second row starts at entry
        // 16 and has n = 4.
        const int n = std::min(columns, count - first);
        p.setPen(addressColour);
        p.drawText(xOf(0), y + ascent, addressText(displayAddress(first)));
        for (int i = 0; i < n; ++i) {
            const int k = first + i;
            const MemoryEntry &entry = displayEntry(k);
            // Area 1 is the data cells and area 2 the text characters; with area 0 no cursor is
            // drawn.
            const bool cursorHere = cursorShown && k == curIndex && area != 0;
            // Mode 1 draws only the data cells, mode 2 only the text characters, other modes both.
            if (mode != 2) {
                const int x = xOf(dataColumn(i));
                // While a decimal number is being typed, the cell shows the typed text in place of
                // the value from memory, aligned right as the value would be.
                const bool editing = decimalEntry && area == 1 && k == curIndex && !editText.isEmpty();
                const QString text = editing ? editText.rightJustified(cellChars, zeroPad ? QLatin1Char('0') : QLatin1Char(' '))
                                     : (entry.flags & MemoryEntry::Valid) ? valueText(entry.value, type, unitSize, zeroPad, true)
                                                                          : placeholder;
                if (area == 1 && isSelected(k)) {
                    // A selection reads as one band: the blanks between its entries are filled too.
                    const bool bandGoesOn = i + 1 < n && isSelected(k + 1);
                    // With cells of two characters that start three columns apart, a selected cell
                    // fills three columns if its right neighbour in the row is selected too, and
                    // otherwise two.
                    const int cells = bandGoesOn ? dataColumn(i + 1) - dataColumn(i) : cellChars;
                    p.fillRect(x, y, cells * charWidth, lineSpacing, palette().color(QPalette::Highlight));
                }
                if (cursorHere) {
                    // Decimal entry works on the whole number, so the box spans the cell;
                    // otherwise it covers just the digit at curDigit. With the cursor in the text
                    // area, the cell gets an outline only.
                    if (area == 2 || decimalEntry)
                        drawCursorBox(p, x, y, cellChars, area == 1);
                    else
                        drawCursorBox(p, x + curDigit * charWidth, y, 1, true);
                }
                // The first match wins: selected, being typed, not valid, changed, plain. A
                // changed value inside the selection therefore takes the highlight text colour and
                // stays readable on the band.
                p.setPen(area == 1 && isSelected(k)                 ? palette().color(QPalette::HighlightedText)
                         : editing                                  ? changedColour
                         : !(entry.flags & MemoryEntry::Valid)      ? dimColour
                         : (entry.flags & MemoryEntry::Changed)     ? changedColour
                                                                    : valueColour);
                p.drawText(x, y + ascent, text);
            }
            if (mode != 1) {
                const int x = xOf(textColumn(i));
                // The highlight follows the active area: the same units are not filled in the data
                // cells while area is 2.
                if (area == 2 && isSelected(k))
                    p.fillRect(x, y, charWidth, lineSpacing, palette().color(QPalette::Highlight));
                if (cursorHere)
                    drawCursorBox(p, x, y, 1, area == 2);
                p.setPen(area == 2 && isSelected(k)             ? palette().color(QPalette::HighlightedText)
                         : !(entry.flags & MemoryEntry::Valid)  ? dimColour
                         : (entry.flags & MemoryEntry::Changed) ? changedColour
                                                                : valueColour);
                p.drawText(x, y + ascent, unitCharacter(entry, false));
            }
        }
    }
}
