#pragma once
// The row that ends a successful build of a program in the build log: one usage meter for each
// memory segment, with its name, how many bytes its sections use and the share of the segment.
#include <gui/lists/CorvelListViewItem.h>

#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

class ObjectFileInterface;
class ProjectElement;
class SegmentInformation;

struct UsageRange {
    uint64_t offset;
    uint64_t length;
    QColor colour;
};

struct MemorySummaryEntry {
    QString name;
    uint64_t size = 0;
    uint64_t used = 0;
    std::vector<UsageRange> ranges;

    // The part inside the segment in green, whatever runs past its end in red.
    void addRange(uint64_t offset, uint64_t length, uint64_t segmentSize);
};

class MemorySummaryListViewItem : public CorvelListViewItem
{
public:
    MemorySummaryListViewItem(Q3ListView *parent, Q3ListViewItem *after);

    void addEntry(const MemorySummaryEntry &entry) { list.push_back(entry); }
    const std::vector<MemorySummaryEntry> &entries() const { return list; }
    // The entries of the segments with the sections that lie in each.
    static std::vector<MemorySummaryEntry> summarize(const std::vector<SegmentInformation *> &segments,
                                                     const std::vector<class SectionInformation *> &sections);
    // The label and percentage texts of an entry as the row draws them.
    static QString usedText(const MemorySummaryEntry &entry, int unitSystem);

    void updateHeight() override;
    int width(const QFontMetrics &fm, const Q3ListView *view, int column) const override;
    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;

private:
    std::vector<MemorySummaryEntry> list;
};

// The segments the object file reports, else the regions of the project's memory map (nothing used),
// sorted by start address; the caller owns them. False only without a file.
bool collectMemorySegments(ObjectFileInterface *file, ProjectElement *element, const QString &configuration,
                           std::vector<SegmentInformation *> &segments);
