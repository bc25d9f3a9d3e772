// The datasheet pane's drawing of registers: name boxes, access badges, bit cells with their
// ticks, and only the entries near the exposed rectangle.
#include <base/memmap/MemoryMap.h>
#include <gui/find/DatasheetPane.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Opens the pane's painting to the tests and repeats the font arithmetic they need to find pixels,
// so the expected positions follow the platform's font metrics instead of fixed numbers.
class DrawnPane : public DatasheetPane
{
public:
    // The contents painted into an image, with the exposed rectangle given.
    QImage draw(const QRect &exposed, QSize size = QSize(1100, 400))
    {
        QImage image(size, QImage::Format_RGB32);
        // Magenta marks what was never painted. A pixel still magenta after drawing was not
        // touched at all, which is different from one filled with the base colour.
        image.fill(Qt::magenta);
        QPainter painter(&image);
        // The painter is not translated, so contents coordinates and image coordinates are the
        // same and an entry's top can be used directly as an image y.
        drawContents(&painter, exposed.x(), exposed.y(), exposed.width(), exposed.height());
        return image;
    }
    QColor base() const { return palette().color(QPalette::Base); }
    int nameWidth(const QString &name) const { return QFontMetrics(nameFont).horizontalAdvance(name); }
    // The cells start one line of the name font below the entry's top, under the name box.
    int cellTop(const RegisterDiagramRow &entry) const { return entry.top + QFontMetrics(nameFont).lineSpacing(); }
};

// Builds a row by hand instead of through layoutRegisters, so the tests control each position.
// Cells are 30 pixels wide and the first starts at x 20, so column n covers 20 + 30·n to 49 +
// 30·n.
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
    // With no bits, only name boxes and badges are drawn. Both spellings, Read/Write and
    // ReadWrite, must count as unrestricted.
    pane.entries = {entry("CTRL", "Read/Write", 10, 0), entry("STATUS", "ReadOnly", 100, 0),
                    entry("DATA", "ReadWrite", 200, 0)};
    const QImage image = pane.draw(QRect(0, 0, 1100, 400));
    EXPECT_EQ(image.pixelColor(5, 5), pane.base()) << "the exposed rectangle takes the base colour";
    EXPECT_NE(image.pixelColor(22, 15), pane.base()) << "inside the name box";
    for (const RegisterDiagramRow &row : pane.entries) {
        // The box grows with the name, so the sampled x does too. Half the font height below the
        // entry's top puts the point level with the middle of the name line.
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
    // A span is stored at the highest bit of its cell and counts the bits down from there:
    // spans[7] = 3 covers bits 7, 6 and 5. Bit 4 starts a span without a name, which makes it a
    // gap. The spans 3 + 3 + 2 add up to the 8 bits of the row.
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
    // Both pixels lie in the same pixel row, so a fill that changes from top to bottom cannot make
    // them differ; only a tick can.
    EXPECT_NE(image.pixelColor(4 * 30 + 10, bottom - 1), image.pixelColor(4 * 30 + 14, bottom - 1)) << "a tick";
    EXPECT_NE(image.pixelColor(5 * 30 + 10, bottom - 1), image.pixelColor(5 * 30 + 14, bottom - 1)) << "a tick";
    EXPECT_EQ(image.pixelColor(4 * 30 + 10, bottom - 6), image.pixelColor(4 * 30 + 14, bottom - 6))
        << "ticks are 4 pixels high";
    // Bit 0 is column 7 and covers x 230 to 259, so x 250 is inside the last cell and x 270 is
    // past the end of the row.
    EXPECT_NE(image.pixelColor(8 * 30 + 10, top + 5), pane.base()) << "the row ends with bit 0";
    EXPECT_EQ(image.pixelColor(8 * 30 + 30, top + 5), pane.base());
}

TEST(DatasheetPaneDrawing, EntriesFarFromTheExposedRectangleAreSkipped)
{
    DrawnPane pane;
    // The exposed rectangle ends at y 200. NEAR starts 30 pixels below it and FAR 100 pixels
    // below, yet both fit the 400-pixel image, so a missing FAR was skipped and not clipped.
    pane.entries = {entry("NEAR", "", 230, 0), entry("FAR", "", 300, 0)};
    const QImage image = pane.draw(QRect(0, 0, 1100, 200));
    EXPECT_NE(image.pixelColor(22, 235), Qt::magenta) << "within 40 pixels below: drawn";
    EXPECT_EQ(image.pixelColor(22, 305), Qt::magenta) << "further: not painted at all";
}

namespace {
// The box around the pixels of a row span that differ from the first pixel of their row: the ink
// on a cell whose gradient runs from top to bottom.
QRect ink(const QImage &image, const QRect &area)
{
    // Starts null and stays null when there is no ink; uniting a null rectangle with a pixel gives
    // just that pixel. The area's left column must be plain background, because ink there would
    // make the rest of its row count as ink.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != image.pixel(area.left(), y))
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

// A name that fits its cell is written across it, one that does not is turned to read downwards;
// a cell of several bits shows its highest and lowest bit numbers, a one-bit cell its own only.
TEST(DatasheetPaneDrawing, FieldNamesTurnWhenTheyDoNotFitAndNumbersMarkTheEnds)
{
    DrawnPane pane;
    RegisterDiagramRow row = entry("SR", "Read/Write", 0, 32);
    // Tall enough for the long name to be read downwards in a cell only 30 pixels wide.
    row.height = 120;
    row.bitNames[31] = "OVERRUNERROR";
    row.spans[31] = 1;
    // The row is made without the layout, so the width of each name is supplied here, measured in
    // the same font as the field names.
    row.textWidths[31] = QFontMetrics(pane.fieldFont).horizontalAdvance(row.bitNames[31]);
    for (int bit = 16; bit <= 30; ++bit)
        row.bitNames[bit] = "COUNT";
    row.spans[30] = 15;
    row.textWidths[30] = QFontMetrics(pane.fieldFont).horizontalAdvance("COUNT");
    // Bits 15 to 0 have no name and form one gap; 1 + 15 + 16 make up the 32 bits.
    row.spans[15] = 16;
    pane.entries = {row};
    const QImage image = pane.draw(QRect(0, 0, 1100, 400));
    const int top = pane.cellTop(row), bottom = top + row.height - 1;
    const int numbers = QFontMetrics(pane.bitNumberFont).lineSpacing();
    // A template of zero width: adjusted(a, 0, b, 0) covers x from a to b - 1. For example 22 and
    // 48 give 22 to 47, inside the first cell and clear of its edges. The rows leave out the band
    // of bit numbers at the bottom, so that digits are not taken for part of a name.
    const QRect names(0, top + 2, 0, row.height - numbers - 4);

    const QRect turned = ink(image, names.adjusted(22, 0, 22 + 26, 0));
    ASSERT_TRUE(turned.isValid());
    EXPECT_GT(turned.height(), 2 * turned.width()) << "the long name reads downwards";
    // COUNT's cell covers columns 1 to 15, x 50 to 499; the area keeps two pixels away from both
    // edges.
    const QRect across = ink(image, names.adjusted(52, 0, 50 + 15 * 30 - 2, 0));
    ASSERT_TRUE(across.isValid());
    EXPECT_GT(across.width(), across.height()) << "the short name is written across its cell";
    EXPECT_EQ(ink(image, names.adjusted(22 + 16 * 30, 0, 18 + 32 * 30, 0)), QRect()) << "a gap has no name";

    // The band of bit numbers, ending two pixels above the cell's last row so that the bottom edge
    // does not count as ink.
    const QRect band(0, bottom - numbers + 1, 0, numbers - 2);
    EXPECT_TRUE(ink(image, band.adjusted(22, 0, 30, 0)).isValid()) << "bit 31 at the left";
    EXPECT_FALSE(ink(image, band.adjusted(40, 0, 47, 0)).isValid()) << "a one-bit cell has one number";
    EXPECT_TRUE(ink(image, band.adjusted(22 + 16 * 30, 0, 30 + 16 * 30, 0)).isValid()) << "the gap's bit 15";
    // Bit 0 ends the last column at x 979, so its number is looked for at x 968 to 976, against
    // the right edge.
    EXPECT_TRUE(ink(image, band.adjusted(20 + 32 * 30 - 12, 0, 20 + 32 * 30 - 3, 0)).isValid()) << "and its bit 0";
}

TEST(DatasheetPaneLayout, RegistersAppendBelowThePositionAndADocumentStartsAfresh)
{
    MemoryMap map(nullptr);
    ASSERT_TRUE(map.loadText("<Root><Register name='B' size='4'/><Register name='A' size='1'/></Root>"));
    DatasheetPane pane;
    const int spacing = QFontMetrics(pane.nameFont).lineSpacing();
    int position = 100;
    pane.layoutRegisters(map.root, position);
    ASSERT_EQ(pane.entries.size(), 2u);
    // The first entry leaves two name lines and 20 pixels below the given position. The position
    // is passed by reference and comes back as the last pixel row of the last entry, so a further
    // call continues from there.
    EXPECT_EQ(pane.entries[0].top, 100 + 2 * spacing + 20);
    EXPECT_EQ(position, pane.entries[1].top + pane.entries[1].height - 1);
    pane.layoutRegisters(map.root, position);
    EXPECT_EQ(pane.entries.size(), 4u);

    // The four entries from the two calls above must be replaced, not added to. The first entry
    // then sits at y 10 and 40 pixels stay free below the last one.
    pane.setDocument(map.root);
    ASSERT_EQ(pane.entries.size(), 2u);
    EXPECT_EQ(pane.entries[0].top, -10 + 20);
    EXPECT_EQ(pane.contentsHeight(), pane.entries[1].top + pane.entries[1].height - 1 + 40);
}
