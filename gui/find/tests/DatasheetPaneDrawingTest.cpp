// The datasheet pane's drawing of registers: name boxes, access badges, bit cells with their
// ticks, and only the entries near the exposed rectangle.
#include <gui/find/DatasheetPane.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

class DrawnPane : public DatasheetPane
{
public:
    // The contents painted into an image, with the exposed rectangle given.
    QImage draw(const QRect &exposed, QSize size = QSize(1100, 400))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        drawContents(&painter, exposed.x(), exposed.y(), exposed.width(), exposed.height());
        return image;
    }
    QColor base() const { return palette().color(QPalette::Base); }
    int nameWidth(const QString &name) const { return QFontMetrics(nameFont).horizontalAdvance(name); }
    int cellTop(const RegisterDiagramRow &entry) const { return entry.top + QFontMetrics(nameFont).lineSpacing(); }
};

RegisterDiagramRow entry(const QString &name, const QString &access, int top, int bits)
{
    RegisterDiagramRow row;
    row.name = name;
    row.access = access;
    row.top = top;
    row.bitCount = bits;
    row.cellWidth = 30;
    row.height = 30;
    return row;
}

} // namespace

TEST(DatasheetPaneDrawing, NameBoxAndBadgeOnlyForRestrictedAccess)
{
    DrawnPane pane;
    pane.entries = {entry("CTRL", "Read/Write", 10, 0), entry("STATUS", "ReadOnly", 100, 0),
                    entry("DATA", "ReadWrite", 200, 0)};
    const QImage image = pane.draw(QRect(0, 0, 1100, 400));
    EXPECT_EQ(image.pixelColor(5, 5), pane.base()) << "the exposed rectangle takes the base colour";
    EXPECT_NE(image.pixelColor(22, 15), pane.base()) << "inside the name box";
    for (const RegisterDiagramRow &row : pane.entries) {
        const int badgeX = pane.nameWidth(row.name) + 72;
        const bool badge = image.pixelColor(badgeX, row.top + QFontMetrics(pane.nameFont).height() / 2) != pane.base();
        EXPECT_EQ(badge, row.access == "ReadOnly") << row.name.toStdString();
    }
    EXPECT_EQ(image.pixelColor(25, pane.cellTop(pane.entries[0]) + 10), pane.base()) << "no bits, no cells";
}

TEST(DatasheetPaneDrawing, BitCellsRunOfGapsAndTicks)
{
    DrawnPane pane;
    RegisterDiagramRow row = entry("CR", "Read/Write", 0, 8);
    // Bits 7..5 a field EN, bits 4..2 uncovered (one gap cell), bits 1..0 a field M.
    for (int bit : {7, 6, 5})
        row.bitNames[bit] = "EN";
    row.spans[7] = 3;
    row.spans[4] = 3;
    for (int bit : {1, 0})
        row.bitNames[bit] = "M";
    row.spans[1] = 2;
    pane.entries = {row};
    const QImage image = pane.draw(QRect(0, 0, 1100, 400));
    const int top = pane.cellTop(row), bottom = top + row.height - 1;
    // The gap cell holds columns 3 to 5: inner ticks at 4·30+10 and 5·30+10, none at 3·30+10.
    const QColor inGap = image.pixelColor(3 * 30 + 20 + 5, top + 5);
    EXPECT_NE(inGap, pane.base());
    EXPECT_NE(image.pixelColor(4 * 30 + 10, bottom - 1), image.pixelColor(4 * 30 + 14, bottom - 1)) << "a tick";
    EXPECT_NE(image.pixelColor(5 * 30 + 10, bottom - 1), image.pixelColor(5 * 30 + 14, bottom - 1)) << "a tick";
    EXPECT_EQ(image.pixelColor(4 * 30 + 10, bottom - 6), image.pixelColor(4 * 30 + 14, bottom - 6))
        << "ticks are 4 pixels high";
    EXPECT_NE(image.pixelColor(8 * 30 + 10, top + 5), pane.base()) << "the row ends with bit 0";
    EXPECT_EQ(image.pixelColor(8 * 30 + 30, top + 5), pane.base());
}

TEST(DatasheetPaneDrawing, EntriesFarFromTheExposedRectangleAreSkipped)
{
    DrawnPane pane;
    pane.entries = {entry("NEAR", "", 230, 0), entry("FAR", "", 300, 0)};
    const QImage image = pane.draw(QRect(0, 0, 1100, 200));
    EXPECT_NE(image.pixelColor(22, 235), Qt::magenta) << "within 40 pixels below: drawn";
    EXPECT_EQ(image.pixelColor(22, 305), Qt::magenta) << "further: not painted at all";
}
