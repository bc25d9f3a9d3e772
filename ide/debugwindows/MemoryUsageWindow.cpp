#include "MemoryUsageWindow.h"

#include "MemoryUsageListView.h"
#include "MeterListViewItem.h"

#include <buildlog/MemorySummaryListViewItem.h>
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/MainWindowGlobals.h>

#include <base/core/ProductInformation.h>
#include <base/core/SizeTexts.h>
#include <base/loadfile/MemorySegmentList.h>
#include <settings/EnvironmentSettings.h>
#include <gui/q3/Q3Header.h>
#include <project/StandardProjectSystem.h>
#include <settings/ObjectFileInformation.h>

#include <QBoxLayout>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {
QString addressText(uint64_t address)
{
    return QString::asprintf(addressFormat(), address);
}

QString rangeText(uint64_t start, uint64_t size)
{
    return size ? addressText(start) + QLatin1Char('-') + addressText(start + size - 1) : addressText(start);
}

// The bytes the sections cover: their ranges merged as they are added, overlapping and adjacent
// ones into one, then summed.
uint64_t coveredBytes(const std::vector<std::unique_ptr<SectionInformation>> &sections)
{
    MemorySegmentList covered;
    for (const auto &section : sections) {
        const uint64_t size = uint32_t(section->size());
        if (size)
            covered.addReadWrite(section->start(), section->start() + size - 1, true);
    }
    return covered.totalSize(false);
}

// Green for the part inside the segment, red for what runs past its end.
void addBands(MeterListViewItem *row, uint64_t offset, uint64_t length, uint64_t segmentSize)
{
    MemorySummaryEntry bands;
    bands.addRange(offset, length, segmentSize);
    for (const UsageRange &range : bands.ranges)
        row->addBand({range.offset, range.length, range.colour});
}
} // namespace

MemoryUsageWindow::MemoryUsageWindow(const QString &caption, const QIcon &icon, const char *windowName,
                                     QWidget *parent, const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, windowName, parent, name, flags)
{
    list = new MemoryUsageListView(this);
    list->addColumn(QStringLiteral("Gauge"));
    list->header()->hide();
    list->header()->setStretchEnabled(true, 0);
    list->setOverlayText(QStringLiteral("No usage information"), 0xF21, -1);
    contentLayout()->addWidget(list, 0);
}

QString MemoryUsageWindow::defaultDockSite(const QString &perspective)
{
    return perspective == QLatin1String("Standard") ? QStringLiteral("*DockRightTop") : QStringLiteral("DockRightTop");
}

void MemoryUsageWindow::clear()
{
    list->clear();
}

void MemoryUsageWindow::refresh()
{
    contents.invalidate();
}

void MemoryUsageWindow::updateIfStale()
{
    contents.updateIfStale();
}

void MemoryUsageWindow::showEvent(QShowEvent *event)
{
    CorvelDockWindow::showEvent(event);
    updateIfStale();
}

void MemoryUsageWindow::rebuild()
{
    const int scrolled = list->verticalScrollBar()->value();
    QSet<QString> open;
    for (Q3ListViewItem *row = list->firstChild(); row; row = row->nextSibling())
        if (row->isOpen())
            open.insert(row->text(0));
    StandardProjectSystem *projects = corvelWindow ? corvelWindow->projectSystem() : nullptr;
    ProjectElement *project = projects ? projects->findProject(corvelWindow->activeProjectName()) : nullptr;
    const QString configuration = corvelWindow ? corvelWindow->buildConfiguration() : QString();
    ObjectFileInterface *file = project ? corvelWindow->activeProjectExecutable(true) : nullptr;
    list->setUpdatesEnabled(false);
    list->clear();
    if (file) {
        std::vector<SegmentInformation *> segments;
        std::vector<SectionInformation *> sections;
        collectMemorySegments(file, project, configuration, segments);
        file->sectionUsage(sections);
        const int units = EnvironmentSettings::sizeDisplayUnit();
        MeterListViewItem *previous = nullptr;
        for (const SegmentInformation *segment : segments) {
            const uint64_t size = uint32_t(segment->size());
            const uint64_t scale = std::max<uint64_t>(size, uint32_t(segment->used()));
            std::vector<SectionInformation *> within;
            segment->sectionsWithin(sections, scale, within);
            std::vector<std::unique_ptr<SectionInformation>> placed(within.begin(), within.end());
            std::sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a->start() < b->start(); });
            const uint64_t used = coveredBytes(placed);
            const QString sizeText = formatByteSize(uint32_t(size), units, false);
            auto *row = new MeterListViewItem(
                segment->name(), rangeText(segment->start(), size),
                formatByteSize(uint32_t(used), units, true) + QStringLiteral(" of ") + sizeText + QStringLiteral(" used"),
                usagePercentText(used, size), scale, list, previous);
            previous = row;
            MeterListViewItem *previousSection = nullptr;
            for (const auto &section : placed) {
                const uint64_t offset = section->start() - segment->start(), length = uint32_t(section->size());
                addBands(row, offset, length, size);
                row->setHasSections(true);
                auto *sectionRow = new MeterListViewItem(
                    section->name(), rangeText(section->start(), length),
                    formatByteSize(uint32_t(length), units, true) + QStringLiteral(" of ") + sizeText +
                        QStringLiteral(" used"),
                    usagePercentText(length, size), scale, row, previousSection);
                addBands(sectionRow, offset, length, size);
                previousSection = sectionRow;
            }
            row->setOpen(open.contains(row->text(0)));
        }
        qDeleteAll(segments);
        corvelWindow->deleteObjectFileInterface(file);
    }
    list->verticalScrollBar()->setValue(scrolled);
    list->setUpdatesEnabled(true);
    list->triggerUpdate();
}
