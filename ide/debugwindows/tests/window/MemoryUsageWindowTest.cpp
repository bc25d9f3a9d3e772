// The memory usage window over the built example: one row per memory segment that the linker's
// segment symbols describe, its sections below it, the ranges as nm and readelf give them, and
// the usage of a segment as the bytes its sections cover; the list's menu shows or hides sections.
#include <debug/tests/window/DebugWindowFixture.h>

#include <debugwindows/MemoryUsageListView.h>
#include <debugwindows/MemoryUsageWindow.h>
#include <debugwindows/MeterListViewItem.h>

#include <gui/menus/CorvelPopupMenu.h>

#include <gui/icons/IconCatalogue.h>

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QRegularExpression>

namespace {
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString range(uint64_t start, uint64_t size)
{
    const QString first = QString::asprintf("%08llx", qulonglong(start));
    return size ? first + '-' + QString::asprintf("%08llx", qulonglong(start + size - 1)) : first;
}
} // namespace

class MemoryUsageWindowTest : public DebugWindowTest
{
protected:
    QString elf() const { return sourceFolder() + "app/Hello Debug/Hello.elf"; }
};

TEST_F(MemoryUsageWindowTest, SegmentsAndTheirSectionsShowTheLinkersRangesAndTheBytesUsed)
{
    // The peers: nm for the linker's segment symbols, readelf for the sections.
    QMap<QString, uint64_t> symbols;
    for (const QString &line : run("arm-none-eabi-nm", {elf()}).split('\n')) {
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        if (fields.size() == 3)
            symbols.insert(fields[2], fields[0].toULongLong(nullptr, 16));
    }
    QMap<QString, QPair<uint64_t, uint64_t>> sections;
    const QRegularExpression sectionLine(R"(\]\s+(\S+)\s+\S+\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+))");
    for (const QString &line : run("arm-none-eabi-readelf", {"-SW", elf()}).split('\n')) {
        const QRegularExpressionMatch match = sectionLine.match(line);
        if (match.hasMatch())
            sections.insert(match.captured(1), {match.captured(2).toULongLong(nullptr, 16),
                                                match.captured(3).toULongLong(nullptr, 16)});
    }
    ASSERT_FALSE(symbols.isEmpty());
    ASSERT_FALSE(sections.isEmpty());

    setSetting("Environment/Size Display Unit", "IEC Units");
    auto *usage = new MemoryUsageWindow("M&emory Usage", QIcon(), "MemoryUsageWindow", arm.get(), "$ide_memory_usage_window");
    usage->resize(400, 600);
    usage->show();
    usage->refresh();
    MemoryUsageListView *list = usage->listView();
    ASSERT_GT(list->childCount(), 0) << "the example's segments";
    int sectionRows = 0;
    for (Q3ListViewItem *item = list->firstChild(); item; item = item->nextSibling()) {
        auto *segment = static_cast<MeterListViewItem *>(item);
        const QString stem = "__" + segment->name + "_segment_";
        ASSERT_TRUE(symbols.contains(stem + "start__")) << segment->name.toStdString();
        const uint64_t start = symbols[stem + "start__"], size = symbols[stem + "end__"] - start;
        EXPECT_EQ(segment->rangeText, range(start, size));
        // The bytes of the sections, overlapping ones once: here none overlap.
        uint64_t used = 0;
        for (Q3ListViewItem *child = item->firstChild(); child; child = child->nextSibling(), ++sectionRows) {
            auto *section = static_cast<MeterListViewItem *>(child);
            const QString name = QString(section->name).remove(" (load image)");
            ASSERT_TRUE(sections.contains(name)) << name.toStdString();
            const uint64_t length = sections[name].second;
            if (section->name == name) {
                EXPECT_EQ(section->rangeText, range(sections[name].first, length));
            }
            EXPECT_TRUE(section->usageText.endsWith(" of " + segment->usageText.section(" of ", 1)))
                << section->usageText.toStdString();
            EXPECT_EQ(section->percentText, QString::asprintf("%.1f%%", double(length * 1000 / size) / 10));
            EXPECT_EQ(section->fullScale, segment->fullScale);
            used += length;
        }
        EXPECT_EQ(segment->hasSections(), item->firstChild() != nullptr);
        EXPECT_EQ(segment->percentText, QString::asprintf("%.1f%%", double(used * 1000 / size) / 10))
            << segment->name.toStdString();
        EXPECT_TRUE(segment->usageText.endsWith(" used"));
        for (const MeterBand &band : segment->bands())
            EXPECT_EQ(band.colour, band.start + band.length <= size ? QColor(Qt::green) : QColor(Qt::red));
    }
    EXPECT_GT(sectionRows, 0);
    saveWindowScreenshot(usage);

    // A rebuild keeps the segments the user opened.
    list->setOpen(list->firstChild(), true);
    usage->refresh();
    EXPECT_TRUE(list->firstChild()->isOpen());
    usage->clear();
    EXPECT_EQ(list->childCount(), 0);
}

TEST(MemoryUsageListViewMenu, ASegmentWithSectionsOffersToShowOrHideThem)
{
    QWidget window;
    MemoryUsageListView list(&window);
    list.addColumn(QStringLiteral("Gauge"));
    auto *flash = new MeterListViewItem("FLASH", "00000000-0003ffff", "4 KB of 256 KB used", "1.6%", 0x40000, &list, nullptr);
    new MeterListViewItem(".text", "00000000-00000fff", "4 KB of 256 KB", "1.6%", 0x40000, flash, nullptr);
    auto *ram = new MeterListViewItem("RAM", "20000000-20007fff", "0 B of 32 KB used", "0.0%", 0x8000, &list, flash);
    EXPECT_EQ(list.createContextMenu(ram), nullptr) << "a segment without sections";
    EXPECT_EQ(list.createContextMenu(nullptr), nullptr) << "empty space";
    // The gauge column's rows are as wide as the column leaves them, not as their texts.
    list.setColumnWidth(0, 300);
    flash->setHasSections(true);
    EXPECT_EQ(flash->width(list.fontMetrics(), &list, 0), 300 - 20);
    EXPECT_EQ(ram->width(list.fontMetrics(), &list, 0), 300 - 68);

    const auto entries = [&](Q3ListViewItem *row) {
        std::unique_ptr<CorvelPopupMenu> menu(list.createContextMenu(row));
        QStringList texts;
        for (QAction *entry : menu ? menu->actions() : QList<QAction *>())
            texts << entry->text();
        return texts;
    };
    list.setOpen(flash, false);
    EXPECT_EQ(entries(flash), QStringList({"&Show Memory Sections"}));
    list.setOpen(flash, true);
    EXPECT_EQ(entries(flash), QStringList({"&Hide Memory Sections"}));

    // Choosing the entry closes the open row; the next menu offers to show the sections again.
    QTimer::singleShot(50, [] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            menu->setActiveAction(menu->actions().first());
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    list.contextMenuRequested(flash, QPoint(10, 10), 0);
    EXPECT_FALSE(flash->isOpen());
    EXPECT_EQ(entries(flash), QStringList({"&Show Memory Sections"}));
}

// The meter lies under the name line, 20 pixels high and 70 narrower than the cell, after the
// segment icon's room on a segment row: only there does a band change the picture.
TEST(MeterListViewItemPainting, TheMeterSitsUnderTheNameAtTheRowsIndent)
{
    QWidget window;
    MemoryUsageListView list(&window);
    list.addColumn(QStringLiteral("Gauge"));
    auto *flash = new MeterListViewItem("FLASH", "00000000-000000ff", "256 B of 256 B used", "100.0%", 0x100, &list, nullptr);
    new MeterListViewItem(".text", "00000000-000000ff", "256 B of 256 B used", "100.0%", 0x100, flash, nullptr);
    flash->setHasSections(true);
    flash->setup();
    int fh = 0;
    const auto paint = [&] {
        QImage cell(300, flash->height(), QImage::Format_ARGB32);
        cell.fill(Qt::white);
        QPainter painter(&cell);
        flash->paintCell(&painter, QColorGroup(list.palette()), 0, cell.width(), 0);
        fh = painter.fontMetrics().height();
        return cell;
    };
    const QImage empty = paint();
    flash->addBand({0, 0x100, Qt::green});
    const QImage full = paint();
    const auto banded = [&](int x, int y) { return empty.pixel(x, y) != full.pixel(x, y); };
    const int middle = fh + 4 + 10;
    EXPECT_TRUE(banded(60, middle));
    EXPECT_TRUE(banded(270, middle)) << "the meter reaches x0 + width - 70";
    EXPECT_FALSE(banded(285, middle)) << "and ends there";
    EXPECT_FALSE(banded(30, middle)) << "the segment icon's room stays free";
    EXPECT_TRUE(banded(60, fh + 4 + 18)) << "20 pixels high";
    EXPECT_FALSE(banded(60, fh + 4 + 21));

    // A segment row shows the segment icon in its indent, and the open/closed arrow of its sections.
    const auto drawnIn = [&](const QRect &area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (empty.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(drawnIn(QRect(8, (flash->height() - 16) / 2, 16, 16))) << "the segment icon";
    EXPECT_TRUE(drawnIn(QRect(40, flash->height() - 14, 10, 10))) << "the sections' arrow";
}
