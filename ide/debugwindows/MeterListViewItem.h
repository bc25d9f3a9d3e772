#pragma once
// A row of the memory usage window: a segment or a section placed in it, with a meter of the
// bytes it covers (green inside the segment, red past its end), its address range, a usage text
// and the percentage of the segment.
#include <gui/lists/CorvelListViewItem.h>
#include <gui/lists/UsageMeter.h>

#include <vector>

// A coloured stretch of the meter: its start from the segment's start and its length, in bytes.
struct MeterBand {
    uint64_t start;
    uint64_t length;
    QColor colour;
};

class MeterListViewItem : public CorvelListViewItem
{
public:
    MeterListViewItem(const QString &name, const QString &rangeText, const QString &usageText,
                      const QString &percentText, uint64_t fullScale, Q3ListView *parent, Q3ListViewItem *after);
    MeterListViewItem(const QString &name, const QString &rangeText, const QString &usageText,
                      const QString &percentText, uint64_t fullScale, Q3ListViewItem *parent, Q3ListViewItem *after);

    void addBand(const MeterBand &band) { meterBands.push_back(band); }
    const std::vector<MeterBand> &bands() const { return meterBands; }
    // A segment row with section rows; its text moves right for the open/closed mark.
    void setHasSections(bool on) { sections = on; }
    bool hasSections() const { return sections; }

    const QString name, rangeText, usageText, percentText;
    const uint64_t fullScale;

    void setup() override;
    // Column 0 follows the column, not the text, so that the meter never widens it.
    int width(const QFontMetrics &fm, const Q3ListView *view, int column) const override;
    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;

private:
    std::vector<MeterBand> meterBands;
    bool sections = false;
};
