/*
 * Lays out and paints a list row with a name and address range on top, a usage meter below, and a
 * usage text with a percentage at the bottom. The texts are fixed at construction, while bands and
 * the sections flag are added later and read at painting. The height set in setup and the offsets
 * used in paintCell describe the same layout, so a change to one needs the same change in the
 * other.
 */
#include "MeterListViewItem.h"

#include <gui/icons/IconCatalogue.h>
#include <gui/paint/FillStyle.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3ListView.h>

#include <QApplication>
#include <QPainter>

#include <algorithm>

// Makes a top-level row of the list, placed after the given sibling.
MeterListViewItem::MeterListViewItem(const QString &name, const QString &rangeText, const QString &usageText,
                                     const QString &percentText, uint64_t fullScale, Q3ListView *parent,
                                     Q3ListViewItem *after)
    : CorvelListViewItem(parent, after), name(name), rangeText(rangeText), usageText(usageText),
      percentText(percentText), fullScale(fullScale)
{
    setText(0, name);
}

// Makes a row nested under another item, as a section is under its segment.
MeterListViewItem::MeterListViewItem(const QString &name, const QString &rangeText, const QString &usageText,
                                     const QString &percentText, uint64_t fullScale, Q3ListViewItem *parent,
                                     Q3ListViewItem *after)
    : CorvelListViewItem(parent, after), name(name), rangeText(rangeText), usageText(usageText),
      percentText(percentText), fullScale(fullScale)
{
    setText(0, name);
}

void MeterListViewItem::setup()
{
    // The base class comes first, so that the height set below is the one that lasts.
    CorvelListViewItem::setup();
    if (!listView())
        return;
    const int font = QFontMetrics(listView()->font()).height();
    // With a font height of 15 the row is 58 pixels high, or 41 without a usage text. The meter
    // ends at pixel 38 and the usage line runs from 41 to 55.
    setHeight(usageText.isEmpty() ? font + 26 : 2 * font + 28);
}

int MeterListViewItem::width(const QFontMetrics &fm, const Q3ListView *view, int column) const
{
    if (column != 0 || !view)
        return CorvelListViewItem::width(fm, view, column);
    return view->columnWidth(0) - (sections ? 20 : 68);
}

void MeterListViewItem::paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment)
{
    if (column != 0) {
        CorvelListViewItem::paintCell(p, cg, column, width, alignment);
        return;
    }
    // Makes colour lookups without a group use the group that the list passed in.
    QPalette palette = cg.palette();
    palette.setCurrentColorGroup(cg.group());
    const QRect cell(0, 0, width, height());
    if (isHoverItem() && !themeStyleSheetActive) {
        FillStyle hover(27);
        hover.setBorderColor(FillStyle::Left | FillStyle::Right, QColor());
        hover.paint(p, cell, true, 0);
    } else {
        p->fillRect(cell, palette.brush(isHoverItem() ? QPalette::Highlight : QPalette::Base));
    }
    const QFontMetrics metrics = p->fontMetrics();
    // Rows with sections start their text at 50, just past the segment icon at 8 to 23 and the
    // open mark at 40 to 49.
    const int fh = metrics.height(), x0 = sections ? 50 : 2, twoSpaces = 2 * metrics.horizontalAdvance(QLatin1Char(' '));
    if (sections) {
        const QPixmap segment = catalogueIcon("MemorySegment").pixmap(16, 16);
        p->drawPixmap(8, (height() - segment.height()) / 2, segment);
        if (childCount() > 0)
            p->drawPixmap(40, height() - 14, catalogueIcon(isOpen() ? "MemorySectionsOpen" : "MemorySectionsClosed").pixmap(10, 10));
    }
    const QColor textColour = palette.color(QPalette::Text);
    const QColor detailColour = themeStyleSheetActive ? textColour : palette.color(QPalette::Shadow);
    // A second text on the line of a first: right-aligned before the margin, never over the first.
    const auto drawAfter = [&](const QString &text, int firstWidth, int top, int bottom) {
        if (text.isEmpty())
            return;
        // In a cell 300 wide, a text of 100 starts at 180. If the first text with its gap reaches
        // to 210, the second starts there and is elided to the 70 pixels left before the margin.
        const int x = std::max(firstWidth + twoSpaces + x0, width - 20 - metrics.horizontalAdvance(text));
        p->drawText(QRect(QPoint(x, top), QPoint(width - 21, bottom)), Qt::AlignLeft | Qt::AlignTop,
                    elideText(text, metrics, width - 20 - x));
    };
    const QString shownName = elideText(name, metrics, width - x0);
    p->setPen(textColour);
    p->drawText(QRect(QPoint(x0, 2), QPoint(width - 21, fh + 1)), Qt::AlignLeft | Qt::AlignTop, shownName);
    p->setPen(detailColour);
    drawAfter(rangeText, metrics.horizontalAdvance(shownName), 2, fh + 1);
    std::vector<UsageBand> shown;
    shown.reserve(meterBands.size());
    for (const MeterBand &band : meterBands)
        shown.push_back({double(band.start), double(band.length), band.colour});
    // The scale is passed as an int, so a larger fullScale is capped before the cast instead of
    // overflowing.
    paintUsageMeter(p, x0, fh + 4, width - 70, 20, int(std::min<uint64_t>(fullScale, INT32_MAX)), shown);
    p->setPen(detailColour);
    const QString shownUsage = elideText(usageText, metrics, width - x0 - 20);
    p->drawText(QRect(QPoint(x0, fh + 26), QPoint(width - 21, 2 * fh + 25)), Qt::AlignLeft | Qt::AlignTop, shownUsage);
    // Shares the usage line, for which setup leaves no room when usageText is empty; a percentage
    // needs a usage text to be seen.
    drawAfter(percentText, metrics.horizontalAdvance(shownUsage), fh + 26, 2 * fh + 25);
}
