/*
 * Measures how full each memory segment of a program is and paints the result as a row of meters.
 * collectMemorySegments gathers the segments in address order, summarize pairs them with the
 * sections that lie in them and keeps that order, and paintCell draws the entries added to the row
 * from left to right. Offsets in an entry count from the start of its segment, so the meters need
 * no absolute addresses. The collected segments belong to the caller, while the entries hold plain
 * values and can outlive segments and sections.
 */
#include "MemorySummaryListViewItem.h"

#include <base/core/SizeTexts.h>
#include <settings/EnvironmentSettings.h>
#include <gui/lists/UsageMeter.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3ListView.h>
#include <settings/ObjectFileInformation.h>
#include <base/memmap/MemoryMap.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <memory>

// Splits a range at the segment's end: offset 0xc0 and length 0x80 in a segment of 0x100 bytes
// give 0x40 green bytes at 0xc0 and 0x40 red ones at 0x100. A length of zero adds nothing.
void MemorySummaryEntry::addRange(uint64_t offset, uint64_t length, uint64_t segmentSize)
{
    // Checked before the subtraction below, which is unsigned and would wrap for an offset past
    // the end.
    if (offset < segmentSize) {
        const uint64_t inside = std::min(length, segmentSize - offset);
        if (inside)
            ranges.push_back({offset, inside, Qt::green});
        if (length > inside)
            ranges.push_back({offset + inside, length - inside, Qt::red});
    } else if (length) {
        ranges.push_back({offset, length, Qt::red});
    }
}

MemorySummaryListViewItem::MemorySummaryListViewItem(Q3ListView *parent, Q3ListViewItem *after)
    : CorvelListViewItem(parent, after)
{
}

std::vector<MemorySummaryEntry> MemorySummaryListViewItem::summarize(const std::vector<SegmentInformation *> &segments,
                                                                     const std::vector<SectionInformation *> &sections)
{
    std::vector<MemorySummaryEntry> entries;
    for (const SegmentInformation *segment : segments) {
        MemorySummaryEntry entry;
        entry.name = segment->name();
        // Going through uint32_t first keeps a size with its top bit set positive when it is
        // widened: 0x80000000 stays 2 GB.
        entry.size = uint64_t(uint32_t(segment->size()));
        const uint64_t segmentUsed = uint64_t(uint32_t(segment->used()));
        std::vector<SectionInformation *> within;
        segment->sectionsWithin(sections, std::max(entry.size, segmentUsed), within);
        // The sections put into `within` are owned here, so they are freed at the end of each turn
        // of the loop; the entry must take values from them, not pointers.
        std::vector<std::unique_ptr<SectionInformation>> copies(within.begin(), within.end());
        std::sort(copies.begin(), copies.end(),
                  [](const auto &a, const auto &b) { return a->start() < b->start(); });
        if (copies.empty()) {
            entry.addRange(0, segmentUsed, entry.size);
        } else {
            entry.used = 0;
            for (const auto &section : copies) {
                const uint64_t length = uint64_t(uint32_t(section->size()));
                // The whole length counts, including what runs past the end, so `used` can exceed
                // `size`.
                entry.used += length;
                entry.addRange(section->start() - segment->start(), length, entry.size);
            }
        }
        if (!entry.ranges.empty() && entry.used != 0)
            entries.push_back(entry);
    }
    return entries;
}

QString MemorySummaryListViewItem::usedText(const MemorySummaryEntry &entry, int unitSystem)
{
    return formatByteSize(uint32_t(entry.used), unitSystem, true) + QStringLiteral(" of ") +
           formatByteSize(uint32_t(entry.size), unitSystem, true) + QStringLiteral(" used");
}

void MemorySummaryListViewItem::updateHeight()
{
    // Outside a list there is no font to measure. The 37 pixels besides the two text lines are 3
    // above the name, 3 below it, 25 for the meter, 3 below that and 3 under the label, so they
    // must change together with the positions in paintCell.
    if (listView())
        setHeight(2 * QFontMetrics(listView()->font()).height() + 37);
}

int MemorySummaryListViewItem::width(const QFontMetrics &fm, const Q3ListView *view, int column) const
{
    return column == 0 ? 252 : CorvelListViewItem::width(fm, view, column);
}

void MemorySummaryListViewItem::paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int)
{
    QPalette palette = cg.palette();
    palette.setCurrentColorGroup(cg.group());
    p->fillRect(0, 0, width, height(), palette.color(QPalette::Base));
    const int n = int(list.size());
    // Leaves 16 pixels at either side and 10 between meters: a width of 252 with two entries gives
    // (252 - 20 - 22) / 2 = 105, so the meters start at 16 and 131 and end at 236. `n` is an int
    // so that a narrow column gives a result of zero or less, which skips the drawing.
    const int col = n ? (width - 10 * n - 22) / n : 0;
    if (column == 0 && n > 0 && col > 0) {
        const QFontMetrics metrics(listView()->font());
        const int unitSystem = EnvironmentSettings::sizeDisplayUnit();
        const bool styled = !qApp->styleSheet().isEmpty();
        int x = 16;
        for (const MemorySummaryEntry &entry : list) {
            const QString label = usedText(entry, unitSystem);
            const QString percent = usagePercentText(entry.used, entry.size);
            p->setPen(palette.color(QPalette::Text));
            p->drawText(x, metrics.ascent() + 3, elideText(entry.name, metrics, col));
            p->setPen(palette.color(styled ? QPalette::Text : QPalette::Shadow));
            const int line = metrics.height() + metrics.ascent() + 34;
            const int percentX = x + col - metrics.horizontalAdvance(percent);
            // With less than two spaces left between label and percentage, both are joined into
            // one text and cut as one, so they cannot overlap.
            if (x + metrics.horizontalAdvance(label) + 2 * metrics.horizontalAdvance(QLatin1Char(' ')) > percentX) {
                p->drawText(x, line, elideText(label + QStringLiteral("  ") + percent, metrics, col));
            } else {
                p->drawText(x, line, label);
                p->drawText(percentX, line, percent);
            }
            std::vector<UsageBand> bands;
            for (const UsageRange &range : entry.ranges)
                bands.push_back({double(range.offset), double(range.length), range.colour});
            paintUsageMeter(p, x, metrics.height() + 6, col, 25, int(std::max(entry.used, entry.size)), bands);
            x += col + 10;
        }
    }
    if (itemAbove()) {
        p->setPen(palette.color(QPalette::Button));
        p->drawLine(0, 0, width - 1, 0);
    }
}

bool collectMemorySegments(ObjectFileInterface *file, ProjectElement *element, const QString &configuration,
                           std::vector<SegmentInformation *> &segments)
{
    if (!file)
        return false;
    std::vector<SegmentInformation *> reported;
    file->segmentUsage(reported);
    for (const SegmentInformation *segment : reported)
        segments.push_back(new SegmentInformation(*segment));
    // A program without the linker's segment symbols: the regions of the project's memory map.
    StandardProjectSystem *system = element ? element->projectSystem : nullptr;
    // The test is on the caller's vector, so segments it held before the call also keep the memory
    // map from being read. The map is freed after the loop, hence new objects built from its
    // regions.
    if (segments.empty() && system)
        if (std::unique_ptr<MemoryMap> map{system->loadMemoryMap(element, configuration, nullptr)})
            for (const MemoryMapElement *region : map->memorySegments(false))
                segments.push_back(new SegmentInformation(QString::fromUtf8(region->attribute("name")), QString(),
                                                          region->start(), int(uint32_t(region->size())), 0));
    std::sort(segments.begin(), segments.end(),
              [](const SegmentInformation *a, const SegmentInformation *b) { return a->start() < b->start(); });
    return true;
}
