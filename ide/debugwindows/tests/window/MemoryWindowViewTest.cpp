// The memory windows without a debug session: the dump view's texts, layout, orders, change marks,
// copying, typing into units, the mouse and the wheel; the memory window's width, range, refresh
// and session logic; the frame buffer formats and view; the memory usage list.
#include <mainwindow/tests/window/MainWindowFixture.h>
#include "ChildElement.h"
#include "RecordingAnswer.h"

#include <debugwindows/FrameBufferFormats.h>
#include <debugwindows/FrameBufferScrollArea.h>
#include <debugwindows/FrameBufferView.h>
#include <debugwindows/FrameBufferWindow.h>
#include <debugwindows/MemoryUsageListView.h>
#include <debugwindows/MemoryUsageWindow.h>
#include <debugwindows/MemoryWindow.h>
#include <debugwindows/MemoryWindowView.h>
#include <hostdebug/HostDebugger.h>
#include <project/StandardProjectSystem.h>

#include <functional>

#include <QFontInfo>
#include <QFontMetrics>

#include <gui/actions/GuiSettings.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/actions/CorvelAction.h>
#include <gui/q3/Q3Action.h>
#include <gui/q3/Q3ActionGroup.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/UsageMeter.h>
#include <gui/q3/Q3ListViewItem.h>
#include <settings/ColorSchemes.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QMetaMethod>
#include <QAction>
#include <QLabel>
#include <QClipboard>
#include <QDomDocument>
#include <QHash>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QStyle>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <ModalSteps.h>
#include <QtPrinters.h>
#include <WindowScreenshot.h>

namespace {
// The width a scroll bar takes in the widget's own style. sizeFor adds it in both directions, so
// the wanted characters and rows still fit when both bars are shown.
int extent(QWidget *widget)
{
    return widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
}
} // namespace

// Drives one view that has no parent, so the unique_ptr is its sole owner. The helpers share one
// geometry: character column 0 starts at x = 3 and row 0 at y = 1, each cell being as wide as a
// blank. A test that changes the font and then works with pixels must take charWidth and
// lineSpacing again, as the painting test does.
class MemoryWindowViewTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        view = std::make_unique<MemoryWindowView>(nullptr, "memory-view");
        // Taken from the view's own font, which need not be the application's. The later pixel
        // positions are multiples of these two numbers.
        QFontMetrics metrics(view->font());
        charWidth = metrics.horizontalAdvance(QLatin1Char(' '));
        lineSpacing = metrics.lineSpacing();
    }

    // A view that shows the number of characters and rows with fixed columns.
    void sizeFor(int characters, int rows)
    {
        // Six pixels are the left margin of 3 that pixelOf also uses and 3 more at the right; one
        // pixel is the top margin. With cells of 8 pixels and a bar of 16, 80 characters give 640
        // + 16 + 6 = 662.
        view->resize(characters * charWidth + extent(view.get()) + 6, rows * lineSpacing + 1 + extent(view.get()));
        view->show();
        // Lets the pending show and resize events arrive, so that a test reads row and column
        // counts laid out for the new size.
        QApplication::processEvents();
    }
    // A dump of the bytes at 0x1000 in units of the size.
    void fill(const std::vector<uint64_t> &values, int unitSize = 1, int columns = 0, uint64_t start = 0x1000)
    {
        // dumpStart takes the unit count by reference and may change it, so it needs a variable.
        // With the non-zero count given here the tests get the units they listed; a count of 0
        // asks the view to choose.
        uint32_t n = uint32_t(values.size());
        view->dumpStart(start, 8, unitSize, n, columns);
        // Addresses advance by the unit size, not by one: in 4-byte units the third value goes to
        // 0x1000 + 2 x 4 = 0x1008.
        for (size_t i = 0; i < values.size(); ++i)
            view->setEntry(start + i * unitSize, values[i]);
        // The entries are already set before this pair. The text of a row does not depend on it:
        // the placeholder test below reads rowText after dumpStart and setEntry alone.
        view->beginUpdate();
        view->endUpdate(MemoryWindowView::RepaintNow);
    }
    // The middle of the character at a position of the unscrolled view.
    QPoint pixelOf(int col, int row) const
    {
        // Aims at the middle of a cell, so that rounding at a border cannot pick the neighbour.
        // With cells of 8 by 16 pixels, column 10 of row 1 is at (3 + 80 + 4, 1 + 16 + 8) = (87,
        // 25). A scrolled view needs another calculation.
        return QPoint(3 + col * charWidth + charWidth / 2, 1 + row * lineSpacing + lineSpacing / 2);
    }
    // The entry the view would write, answered with what the target holds.
    void answerWrites(std::vector<std::pair<uint64_t, uint64_t>> *writes)
    {
        // The signal hands its value over by reference, so a slot can answer with what the target
        // really holds. This one leaves the value alone, which means the write was taken. A
        // connection without a receiver object is direct, so the answer is there when the signal
        // returns. The lambda keeps the bare pointer: the vector must last as long as the test
        // sends keys.
        QObject::connect(view.get(), &MemoryWindowView::entryChanged, [writes](uint64_t address, uint64_t &value) {
            writes->push_back({address, value});
        });
    }

    // Owns the view, which is made anew for each test.
    std::unique_ptr<MemoryWindowView> view;
    int charWidth = 1, lineSpacing = 1;
};

TEST_F(MemoryWindowViewTest, ValuesAreWrittenInTheirBaseAndCellWidth)
{
    // One row is a raw value with its type and unit size, whether it is padded with zeros, the
    // expected text and the expected cell width. Signed types read the top bit of the unit: 0x80
    // in one byte is -128. Widths follow the longest text: a 4-byte octal needs 32 / 3 rounded up,
    // 11 digits, and a 2-byte signed number the 6 characters of -32768. The 8-byte signed cell is
    // 21 wide, so -2 stands after 19 blanks.
    struct Case {
        uint64_t value;
        int type, unit;
        bool pad;
        const char *text;
        int cell;
    } cases[] = {
        {0xFFFF, MemoryWindowView::SignedDecimal, 2, false, "    -1", 6},
        {0x80, MemoryWindowView::SignedDecimal, 1, false, "-128", 4},
        {1, MemoryWindowView::Octal, 4, true, "00000000001", 11},
        {0x3F, MemoryWindowView::Hexadecimal, 1, true, "3F", 2},
        {0xABC, MemoryWindowView::Hexadecimal, 8, true, "0000000000000ABC", 16},
        {5, MemoryWindowView::Binary, 1, true, "00000101", 8},
        {255, MemoryWindowView::UnsignedDecimal, 1, false, "255", 3},
        {7, MemoryWindowView::UnsignedDecimal, 4, false, "         7", 10},
        {uint64_t(-2), MemoryWindowView::SignedDecimal, 8, false, "                   -2", 21},
    };
    for (const Case &c : cases) {
        // The last argument asks for the text to be justified to the cell width. A value without
        // zero padding then gets leading blanks.
        EXPECT_EQ(MemoryWindowView::valueText(c.value, c.type, c.unit, c.pad, true), c.text) << c.text;
        EXPECT_EQ(MemoryWindowView::cellWidthFor(c.type, c.unit), c.cell) << c.text;
    }
    // Without justification the same value comes without its four leading blanks.
    EXPECT_EQ(MemoryWindowView::valueText(0xFFFF, MemoryWindowView::SignedDecimal, 2, false, false), "-1");
    EXPECT_EQ(MemoryWindowView::baseOf(7), 16) << "types above hexadecimal count as hexadecimal";
}

// Compares whole rows, so every blank counts: two after the address, one between units, two
// between groups and two before the text column. Changing any of these gaps breaks the expected
// strings, and also the column numbers other tests work out from them.
TEST_F(MemoryWindowViewTest, RowsGroupEightBytesAndShowTheTextColumn)
{
    // Wide enough for the longest row of this test: 8 + 2 for the address, 48 digits with 7 blanks
    // between them, then 2 + 6 for the text make 73 characters.
    sizeFor(120, 6);
    // Six 4-byte units: a group of two gets one extra blank.
    fill({1, 2, 3, 4, 5, 6}, 4, 6);
    // A group is eight bytes, so it holds 8 / 4 = 2 units.
    EXPECT_EQ(view->groupSize(), 2);
    EXPECT_EQ(view->rowText(0), "00001000  00000001 00000002  00000003 00000004  00000005 00000006  ......");
    // 8-byte units stand in groups of one: neighbours are two blanks apart.
    fill({0x1, 0x2}, 8, 2);
    EXPECT_EQ(view->groupSize(), 1);
    EXPECT_EQ(view->rowText(0), "00001000  0000000000000001  0000000000000002  ..");
    // Mode 1 shows the data alone and mode 2 the text alone; mode 0, set again below, shows both.
    view->setViewMode(1);
    EXPECT_EQ(view->rowText(0), "00001000  0000000000000001  0000000000000002");
    view->setViewMode(2);
    EXPECT_EQ(view->rowText(0), "00001000  ..");
    // In text mode a row is the 8 address digits, 2 blanks and one character for each of the 2
    // units, 12 in all.
    EXPECT_EQ(view->rowWidth(), 2 + 8 + 2);
    // A wide unit's whole value is its character code: high bits make another code (none past
    // the last code point), and a value past 32 bits shows none.
    view->setViewMode(0);
    // Only the first of the four is a printable character. 0xFFFF0041 and 0x00110042 lie past the
    // last code point 0x10FFFF, and 0x100000041 needs 33 bits. Cutting the last one to 32 bits
    // would wrongly show another A.
    fill({0x41, 0xFFFF0041, 0x00110042, 0x100000041}, 8, 4);
    EXPECT_TRUE(view->rowText(0).endsWith("  A...")) << view->rowText(0).toStdString();
    // 0x10041 is a valid code point of its own. Its low 16 bits are 0x41, so a conversion through
    // a 16-bit character would show an A here.
    fill({0x10041}, 4, 1);
    EXPECT_FALSE(view->rowText(0).endsWith("A")) << view->rowText(0).toStdString();
    // A fixed-pitch letter whose ink fills its cell, or at some sizes passes it by a pixel, still
    // shows in wide units.
    QFont font = view->font();
    // Each size sets the view's font and refills one 2-byte unit for every letter. charWidth is
    // not taken again, which does not matter because this loop reads only rowText and no pixels.
    for (int points : {8, 9, 10, 11}) {
        font.setPointSize(points);
        view->setViewFont(font);
        for (QChar letter : QStringLiteral("AMOQTVWXY0468@")) {
            fill({letter.unicode()}, 2, 1);
            EXPECT_TRUE(view->rowText(0).endsWith(QString(letter)))
                << points << " pt: " << view->rowText(0).toStdString();
        }
    }
}

// Column positions are multiples of the width of a blank. A wider character would run into the
// next cell, and a mouse position would no longer lead to the unit drawn there.
TEST_F(MemoryWindowViewTest, TheTextTakesAFixedPitchFontWhoseCharactersFitTheirCells)
{
    // The list font of the desktop may be proportional; the view's cells hold any of its characters.
    const QFontMetrics metrics(view->font());
    // QFontInfo describes the font that was really matched, whereas QFont would only repeat what
    // was asked for.
    EXPECT_TRUE(QFontInfo(view->font()).fixedPitch());
    for (QChar c : QStringLiteral("0123456789ABCDEFWm.")) {
        EXPECT_LE(metrics.horizontalAdvance(c), metrics.horizontalAdvance(QLatin1Char(' '))) << c.toLatin1();
    }
}

TEST_F(MemoryWindowViewTest, AutomaticColumnsAreAPowerOfTwoThatFits)
{
    // Grouping makes the automatic count the largest power of two that fits; without it the count
    // is whatever fits. The setting is given explicitly, so the test does not rest on its default.
    setSetting("Environment/Memory Window/Group Auto Columns", "Yes");
    // Room for 13 one-byte units in data and text: 8 + 2 + 13 x 3 + 2 + 13 characters.
    sizeFor(8 + 3 + 13 * 4 + 1, 4);
    // A column count of 0 asks for automatic columns. The value 0x30 is the digit 0, which makes
    // the text column easy to read.
    fill(std::vector<uint64_t>(16, 0x30), 1, 0);
    // The width has room for 13 units, and 8 is the largest power of two not above 13.
    EXPECT_EQ(view->columnCount(), 8);
    EXPECT_EQ(view->groupSize(), 8);
    EXPECT_EQ(view->rowText(0), "00001000  30 30 30 30 30 30 30 30  00000000");
    setSetting("Environment/Memory Window/Group Auto Columns", "No");
    // Asks for automatic columns again, so that the view counts them under the changed setting.
    view->setColumns(0);
    EXPECT_EQ(view->columnCount(), 13);
    EXPECT_EQ(view->groupSize(), 0) << "ungrouped automatic columns";

    // A resize that changes the automatic count groups the new row.
    setSetting("Environment/Memory Window/Group Auto Columns", "Yes");
    // The width is now 36 characters, with room for 6 units, which goes down to 4.
    sizeFor(8 + 3 + 6 * 4 + 1, 4);
    view->setColumns(0);
    ASSERT_EQ(view->columnCount(), 4);
    // Four one-byte units do not fill a group of eight bytes, so the row is not grouped and the
    // size is 0.
    EXPECT_EQ(view->groupSize(), 0);
    // Only the size changes here, with no call of setColumns. The new count of 8 and its group
    // size must both come from the resize.
    sizeFor(8 + 3 + 13 * 4 + 1, 4);
    EXPECT_EQ(view->columnCount(), 8);
    EXPECT_EQ(view->groupSize(), 8);
}

// The count goes in as 0 and comes back as the number chosen: with five visible rows of four
// columns it would be 20. The test compares with visibleRowCount and not with a literal 5, since
// the room kept for the horizontal bar may show a further row.
TEST_F(MemoryWindowViewTest, AutomaticCountFillsTheVisibleRows)
{
    sizeFor(80, 5);
    uint32_t n = 0;
    view->dumpStart(0x2000, 8, 4, n, 4);
    EXPECT_EQ(n, uint32_t(view->visibleRowCount() * 4)) << "the view chooses when asked with 0";
    EXPECT_EQ(view->unitCount(), int(n));
}

// The bars are placed by the relayout alone: emptying the buffer sets their ranges, and the next
// relayout, here a resize, hides them.
TEST_F(MemoryWindowViewTest, OnlyARelayoutPlacesOrHidesTheScrollBars)
{
    // 64 units in 4 columns are 16 rows, far more than the view can show, so the vertical bar is
    // needed.
    sizeFor(40, 4);
    fill(std::vector<uint64_t>(64, 0), 1, 4);
    auto *bar = view->findChild<QScrollBar *>("memory-view-vertical-bar");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    // Leaves the bar on screen with an empty range, as the next two checks show: hiding it is not
    // part of this call.
    view->clearData();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), 0);
    // One character wider than before, because resizing to the same size would send no resize
    // event and so cause no relayout.
    sizeFor(41, 4);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(MemoryWindowViewTest, AddressOrdersSetTheFirstDisplayedUnit)
{
    sizeFor(80, 6);
    std::vector<uint64_t> values(16);
    // Each unit holds its own offset from 0x1000, so a value tells at once which address it was
    // read from.
    for (int i = 0; i < 16; ++i)
        values[i] = uint64_t(i);
    fill(values, 1, 4);
    // In this order the display runs downwards: display index k stands for address 0x100F - k.
    // Entries are looked up through the same mapping, so index 0 shows the value 15. The stored
    // bytes are not moved, and order 0 brings the old view back.
    view->setAddressOrder(2);
    EXPECT_EQ(view->displayAddress(0), 0x100Fu);
    EXPECT_EQ(view->displayEntry(0).value, 15u);
    EXPECT_EQ(view->displayAddress(15), 0x1000u);
    EXPECT_EQ(view->rowText(0).left(8), "0000100F") << "a descending row starts at its highest address";
    view->setAddressOrder(0);
    EXPECT_EQ(view->displayAddress(0), 0x1000u);
}

// Change marks come from comparing two fills of the same range. A dumpStart at the same address
// keeps the old values for the comparison; one at another address starts without them.
TEST_F(MemoryWindowViewTest, ARefreshOfTheSameRangeMarksOnlyTheMovedUnit)
{
    sizeFor(80, 4);
    fill({1, 2, 3, 4}, 1, 4);
    // The third unit goes from 3 to 9 and the others keep their values, so the mark belongs at
    // index 2 alone.
    fill({1, 2, 9, 4}, 1, 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(bool(view->displayEntry(k).flags & MemoryEntry::Changed), k == 2) << k;
    // A unit the read did not deliver shows the placeholder.
    uint32_t n = 4;
    // Announces four units and delivers one. The other three must not show their values from the
    // earlier fill: they are drawn as two dashes in the data and one in the text. The delivered 1
    // is no printable character and gives a dot.
    view->dumpStart(0x1000, 8, 1, n, 4);
    view->setEntry(0x1000, 1);
    EXPECT_EQ(view->rowText(0), "00001000  01 -- -- --  .---");
    // Another start address forgets the values.
    fill({5, 6, 7, 8}, 1, 4, 0x2000);
    EXPECT_FALSE(view->displayEntry(0).flags & MemoryEntry::Changed);
}

TEST_F(MemoryWindowViewTest, PaintingTakesTheSchemesColoursAndASelectionIsOneBand)
{
    // The three colours differ clearly from each other, so counting pixels of one exact colour
    // tells which role a piece of text was drawn in. The scheme is shared by the whole program and
    // is set back at the end; the test uses no ASSERT, so it always gets there.
    ColorScheme scheme;
    scheme.entries[ColorScheme::Value].color = QColor(0, 0, 200);
    scheme.entries[ColorScheme::ValueChanged].color = QColor(0, 160, 0);
    scheme.entries[ColorScheme::Address].color = QColor(200, 0, 200);
    ColorSchemes::instance().setCurrentScheme(scheme);
    // Glyph stems of a large font cover whole pixels in the pure colour.
    QFont large = view->font();
    large.setPixelSize(32);
    view->setViewFont(large);
    // The fixture took its sizes from the smaller font. Without new ones the pixel ranges below
    // would miss the cells.
    charWidth = QFontMetrics(large).horizontalAdvance(QLatin1Char(' '));
    lineSpacing = QFontMetrics(large).lineSpacing();
    sizeFor(30, 2);
    // Two fills of the same range mark the middle unit, which goes from 0x88 to 0x8E, as changed.
    fill({0x88, 0x88, 0x88}, 1, 3);
    fill({0x88, 0x8E, 0x88}, 1, 3);
    // Counts the pixels of exactly this colour in some cells of the first row. Smoothed glyph
    // edges have mixed colours and do not count, which is why the large font is needed.
    const auto inks = [&](const QImage &image, int cell, int cells, const QColor &colour) {
        int found = 0;
        for (int x = 3 + cell * charWidth; x < 3 + (cell + cells) * charWidth; ++x)
            for (int y = 1; y < 1 + lineSpacing; ++y)
                found += image.pixelColor(x, y) == colour;
        return found;
    };
    QImage image = view->grab().toImage();
    EXPECT_GT(inks(image, 0, 8, QColor(200, 0, 200)), 0) << "the address";
    EXPECT_GT(inks(image, view->dataColumn(0), 2, QColor(0, 0, 200)), 0) << "an unchanged value";
    EXPECT_GT(inks(image, view->dataColumn(1), 2, QColor(0, 160, 0)), 0) << "the changed value";
    // The first digit is 8 before and after, yet the whole unit is drawn in the colour of a
    // change, not just the digit that differs.
    EXPECT_EQ(inks(image, view->dataColumn(1), 2, QColor(0, 0, 200)), 0);

    view->selectAll();
    image = view->grab().toImage();
    const QColor highlight = view->palette().color(QPalette::Highlight);
    // Looks at the middle of the blank after a two-digit cell. The lambda holds the image by
    // reference, so it reads the picture grabbed after selectAll.
    const auto blankAfter = [&](int entry) {
        return image.pixelColor(3 + (view->dataColumn(entry) + 2) * charWidth + charWidth / 2, 1 + lineSpacing / 2);
    };
    EXPECT_EQ(blankAfter(0), highlight) << "the blank between two selected entries";
    EXPECT_EQ(blankAfter(1), highlight);
    EXPECT_NE(blankAfter(2), highlight) << "nothing after the line's last entry";
    saveWindowScreenshot(view.get());
    ColorSchemes::instance().setCurrentScheme(ColorScheme());
}

// copyAll takes the rows as they are shown, with their addresses. copySelection takes the units
// alone, and the area the cursor stands in decides whether they are copied as numbers or as
// characters.
TEST_F(MemoryWindowViewTest, CopyingGivesTheRowsOrTheSelection)
{
    sizeFor(80, 4);
    fill({0x41, 0x42, 0x43}, 1, 2);
    view->copyAll();
    // Every row ends with a newline. The second row has one unit instead of two and is not filled
    // up: its text follows two blanks after the 43.
    EXPECT_EQ(QApplication::clipboard()->text(), "00001000  41 42  AB\n00001002  43  C\n");
    view->setViewType(MemoryWindowView::UnsignedDecimal);
    view->selectAll();
    ASSERT_TRUE(view->hasSelection());
    EXPECT_EQ(view->selectionLow(), 0x1000u);
    view->copySelection();
    // The row break between 66 and 67 becomes one blank like the others, and the three-character
    // cells lose their leading blanks.
    EXPECT_EQ(QApplication::clipboard()->text(), "65 66 67") << "decimal values are not justified";

    // From the text column: one character a unit, of its whole value, without a printability test.
    fill({0x00010041, 0x7F, 0, 0x100000042}, 4, 4);
    // The click puts the cursor into the text column, area 2. Without it the selection would be
    // copied as numbers.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, pixelOf(view->textColumn(0), 0));
    ASSERT_EQ(view->cursorArea(), 2);
    view->selectAll();
    view->copySelection();
    // This code point lies above 0xFFFF and takes two QChars in a QString, so it cannot be written
    // as a single QChar.
    const char32_t linearB = 0x10041;
    // The control character 0x7F is copied as it is. The unit holding 0 and the one that needs
    // more than 32 bits each give a dot.
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUcs4(&linearB, 1) + QChar(0x7F) + "..");
}

// In the hexadecimal and binary bases a key replaces one digit and is written at once through
// entryChanged. The view then shows the value that comes back, and the cursor goes to the next
// digit or, after the last one, to the next unit.
TEST_F(MemoryWindowViewTest, TypingDigitsWritesTheUnitAndMovesOn)
{
    sizeFor(80, 4);
    std::vector<std::pair<uint64_t, uint64_t>> writes;
    answerWrites(&writes);
    fill({0x3F, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70}, 1, 4);
    // The second argument is the digit inside the unit, counted from the left. Digit 1 of 3F is
    // the F, so typing A gives 3A.
    view->moveCursor(0, 1);
    QTest::keyClick(view.get(), Qt::Key_A);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], std::make_pair(uint64_t(0x1000), uint64_t(0x3A)));
    EXPECT_EQ(view->displayEntry(0).value, 0x3Au);
    EXPECT_EQ(view->cursorIndex(), 1);
    EXPECT_EQ(view->cursorDigit(), 0);

    // Binary: a 2 is no digit; a 1 on the last digit of a row's last unit goes to the next row.
    view->setViewType(MemoryWindowView::Binary);
    // Digit 7 is the lowest bit. Unit 3 holds 0x30, which is 00110000, so a 1 there makes 0x31. It
    // is also the last unit of the row, so the cursor must go on to unit 4 in the next row.
    view->moveCursor(3, 7);
    QTest::keyClick(view.get(), Qt::Key_2);
    // The refused key writes nothing, and the next check shows that the cursor did not move
    // either: the 1 still lands on the same digit.
    EXPECT_EQ(writes.size(), 1u);
    QTest::keyClick(view.get(), Qt::Key_1);
    EXPECT_EQ(writes.back(), std::make_pair(uint64_t(0x1003), uint64_t(0x31)));
    EXPECT_EQ(view->cursorIndex(), 4);
    EXPECT_EQ(view->cursorDigit(), 0);

    // A target that keeps its old value: the view shows what was read back.
    QObject::disconnect(view.get(), &MemoryWindowView::entryChanged, nullptr, nullptr);
    QObject::connect(view.get(), &MemoryWindowView::entryChanged, [](uint64_t, uint64_t &value) { value = 0x40; });
    view->setViewType(MemoryWindowView::Hexadecimal);
    // Unit 4 already holds 0x40. Typing 7 into its first digit asks for 0x70, the answer is 0x40
    // again, and so the unit counts as unchanged.
    view->moveCursor(4, 0);
    QTest::keyClick(view.get(), Qt::Key_7);
    EXPECT_EQ(view->displayEntry(4).value, 0x40u);
    EXPECT_FALSE(view->displayEntry(4).flags & MemoryEntry::Changed);
}

// A decimal digit does not stand for fixed bits, so typed digits are collected in an edit buffer
// and the whole number is written after each accepted key. The cursor stays on the unit until
// something ends the number.
TEST_F(MemoryWindowViewTest, DecimalUnitsAreTypedIntoAnEditBuffer)
{
    sizeFor(80, 4);
    std::vector<std::pair<uint64_t, uint64_t>> writes;
    answerWrites(&writes);
    fill({0, 7, 0, 0}, 1, 4);
    view->setViewType(MemoryWindowView::UnsignedDecimal);
    view->moveCursor(0, 0);
    for (Qt::Key key : {Qt::Key_2, Qt::Key_5, Qt::Key_6})
        QTest::keyClick(view.get(), key);
    // The keys give 2, then 25, then 256. The last exceeds the 255 of a byte, so it is refused
    // whole: nothing is written and the buffer keeps 25.
    ASSERT_EQ(writes.size(), 2u) << "256 does not fit a byte";
    EXPECT_EQ(writes[0].second, 2u);
    EXPECT_EQ(writes[1].second, 25u);
    EXPECT_EQ(view->editBuffer(), "25");
    EXPECT_EQ(view->cursorIndex(), 0) << "the cursor stays while typing a number";

    view->setViewType(MemoryWindowView::SignedDecimal);
    view->moveCursor(1, 0);
    EXPECT_EQ(view->editBuffer(), "") << "a cursor move ends the number";
    // A sign alone counts as 0 and is written as such, which replaces the 7 of this unit.
    QTest::keyClick(view.get(), '-');
    EXPECT_EQ(writes.back(), std::make_pair(uint64_t(0x1001), uint64_t(0)));
    // A signed byte has cells of 4 characters, so the second cell starts at 8 + 2 + 4 + 1 = 15. It
    // shows the buffer and not the stored 0 while the number is being typed.
    EXPECT_EQ(view->rowText(0).mid(15, 4), "   -") << "the cell shows the typed sign";
    QTest::keyClick(view.get(), Qt::Key_5);
    // -5 in one byte is 256 - 5 = 251, which is 0xFB.
    EXPECT_EQ(writes.back().second, 0xFBu);
    EXPECT_EQ(view->rowText(0).mid(15, 4), "  -5");
}

// The edit buffer belongs to an address, not to a cursor index. If it outlived a shift of the
// range, the next digit would be added to a number typed for another unit and written to the wrong
// address.
TEST_F(MemoryWindowViewTest, MovingTheStartAddressEndsTheDecimalNumber)
{
    // One unit a row, so every move below keeps the cursor index while the units under it change.
    sizeFor(80, 4);
    std::vector<std::pair<uint64_t, uint64_t>> writes;
    answerWrites(&writes);
    // The slot below refills the view from the shifted start with these zeros. The shift may be
    // negative: as an unsigned 64-bit number, -1 added to 0x1000 wraps around to 0xFFF.
    const std::vector<uint64_t> zeros(4, 0);
    // The memory window reads the shifted range at once, as it does for these keys.
    QObject::connect(view.get(), &MemoryWindowView::adjustStartAddress,
                     [&](int bytes) { fill(zeros, 1, 1, view->startAddress() + uint64_t(int64_t(bytes))); });
    // Each case names a move, the unit to type into first and the action. The actions capture the
    // locals by reference and run in the loop below, while those still exist.
    const struct Case {
        const char *move;
        int index;
        std::function<void()> act;
    } cases[] = {
        {"Up on the top row", 0, [&] { QTest::keyClick(view.get(), Qt::Key_Up); }},
        {"Return on the last unit", 3, [&] { QTest::keyClick(view.get(), Qt::Key_Return); }},
        {"Page Down on the last page", 3, [&] { QTest::keyClick(view.get(), Qt::Key_PageDown); }},
        {"a new address", 2, [&] { fill(zeros, 1, 1, 0x2000); }},
    };
    for (const Case &c : cases) {
        // Goes back to 0x1000 before each case, since the previous one left the view at another
        // address.
        fill(zeros, 1, 1);
        view->setViewType(MemoryWindowView::UnsignedDecimal);
        view->moveCursor(c.index, 0);
        QTest::keyClick(view.get(), Qt::Key_2);
        ASSERT_EQ(writes.back(), std::make_pair(uint64_t(0x1000 + c.index), uint64_t(2))) << c.move;
        c.act();
        // These two checks make sure the case tests what it should: the range moved and the cursor
        // index did not. With a changed index, an ordinary cursor move could have ended the
        // number.
        ASSERT_NE(view->startAddress(), 0x1000u) << c.move;
        ASSERT_EQ(view->cursorIndex(), c.index) << c.move;
        EXPECT_EQ(view->editBuffer(), "") << c.move;
        QTest::keyClick(view.get(), Qt::Key_1);
        // A buffer that had survived would hold 21 here, and that would be written instead of 1.
        EXPECT_EQ(writes.back(), std::make_pair(view->startAddress() + c.index, uint64_t(1)))
            << c.move << ": the 2 typed at the old address is not part of the new number";
    }
}

// mouseTick is called by hand, so the repeated step of a drag outside the rows runs at known
// moments and the test need not wait for a timer.
TEST_F(MemoryWindowViewTest, DraggingPastTheLastRowMovesTheStartAddressOnlyWithTheSetting)
{
    sizeFor(80, 2);
    fill(std::vector<uint64_t>(8, 0), 1, 4);
    ASSERT_EQ(view->visibleRowCount(), 2);
    QSignalSpy shifts(view.get(), &MemoryWindowView::adjustStartAddress);
    // The pointer moves with the button held, as a drag delivers it.
    const auto moveTo = [&](const QPoint &at) {
        // A move carries no button of its own, hence NoButton, but reports the left one as held.
        // Without the held button it would be plain hovering and no drag.
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(view.get(), &move);
    };
    // Rows count from 0 and two are visible, so row 3 lies below them.
    const QPoint below = pixelOf(view->dataColumn(2), 3);
    QTest::mousePress(view.get(), Qt::LeftButton, {}, pixelOf(view->dataColumn(1), 0));
    moveTo(below);
    view->mouseTick();
    EXPECT_EQ(shifts.count(), 0) << "the press set only the anchor: no selection to extend yet";
    // Unit 2 of row 1 is unit 4 + 2 = 6, address 0x1006. The selection now exists, which the later
    // ticks need.
    moveTo(pixelOf(view->dataColumn(2), 1));
    view->mouseTick();
    ASSERT_TRUE(view->hasSelection());
    EXPECT_EQ(view->selectionHigh(), 0x1006u);

    setSetting("Environment/Memory Window/Selecting Modifies Start Address", "No");
    // Row 3 has no units. With the setting off, the selection just ends at the last one, unit 7 at
    // 0x1007.
    moveTo(below);
    view->mouseTick();
    EXPECT_EQ(shifts.count(), 0);
    EXPECT_EQ(view->selectionHigh(), 0x1007u) << "the selection runs to the last entry";
    setSetting("Environment/Memory Window/Selecting Modifies Start Address", "Yes");
    view->mouseTick();
    // Asks for at least one shift and looks at the first only. Nothing answers the signal here, so
    // the range stays the same and a further tick would ask for the same move again.
    ASSERT_GE(shifts.count(), 1);
    EXPECT_EQ(shifts.takeFirst().at(0).toInt(), 4) << "one row further on";
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, below);
}

// The view does not read memory. When a move leaves the range, it asks its owner through
// adjustStartAddress for a shift in bytes. Here only the spy listens, so the same eight units stay
// in place throughout.
TEST_F(MemoryWindowViewTest, MovingPastTheRangeShiftsTheStartAddress)
{
    sizeFor(80, 4);
    fill(std::vector<uint64_t>(8, 0), 1, 4);
    QSignalSpy shifts(view.get(), &MemoryWindowView::adjustStartAddress);
    // The last digit of the last unit, so that Right must go on to a unit that is not there yet.
    view->moveCursor(7, 1);
    QTest::keyClick(view.get(), Qt::Key_Right);
    ASSERT_EQ(shifts.count(), 1);
    EXPECT_EQ(shifts.takeFirst().at(0).toInt(), 4);
    // The cursor goes on to the unit at 0x1008. After a shift by 4 the range starts at 0x1004, so
    // that unit has index 4 and not 8.
    EXPECT_EQ(view->cursorIndex(), 8 - 4);
    view->moveCursor(0, 0);
    QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_EQ(shifts.takeFirst().at(0).toInt(), -4);
    // Page Up in the first page with the view at its top moves by a page of rows.
    QTest::keyClick(view.get(), Qt::Key_PageUp);
    EXPECT_EQ(shifts.takeFirst().at(0).toInt(), -4 * view->visibleRowCount());
    // In a descending order the signs swap.
    view->setAddressOrder(1);
    // Down still means the next row on the screen, but that row now holds lower addresses, so the
    // shift is -4 instead of 4.
    view->moveStartAddressDownLine();
    EXPECT_EQ(shifts.takeFirst().at(0).toInt(), -4);
}

// Follows the cursor area through the clicks: 0 is no unit, 1 the data column and 2 the text
// column. An earlier click leaves the anchor that a later Shift+click extends from.
TEST_F(MemoryWindowViewTest, ClicksSetTheCursorAndTheSelection)
{
    sizeFor(80, 4);
    fill({1, 2, 3, 4, 5, 6, 7, 8}, 1, 4);
    // A Shift+click with no anchor is a plain click.
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::ShiftModifier, pixelOf(view->dataColumn(1), 0));
    EXPECT_FALSE(view->hasSelection());
    EXPECT_EQ(view->cursorIndex(), 1);
    EXPECT_EQ(view->cursorArea(), 1);
    // Points at the second digit of unit 2 in row 1, which is unit 6. With the anchor left on unit
    // 1 by the click before, the selection runs from 0x1001 to 0x1006, both ends included.
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::ShiftModifier, pixelOf(view->dataColumn(2) + 1, 1));
    ASSERT_TRUE(view->hasSelection());
    EXPECT_EQ(view->selectionLow(), 0x1001u);
    EXPECT_EQ(view->selectionHigh(), 0x1006u);
    // The text column takes the cursor there.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, pixelOf(view->textColumn(3), 0));
    EXPECT_EQ(view->cursorArea(), 2);
    EXPECT_EQ(view->cursorIndex(), 3);
    QTest::keyClick(view.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(view->cursorArea(), 1) << "Ctrl+E goes to the data column";

    // Data only: right of the last cell is no unit; Ctrl+E stays in the data column.
    view->setViewMode(1);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, pixelOf(view->dataColumn(0), 0));
    QTest::keyClick(view.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(view->cursorArea(), 1);
    // The last cell is two characters wide, so a position four characters after its start lies
    // clearly to the right of it. Such a click also takes the cursor away.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, pixelOf(view->dataColumn(3) + 4, 0));
    EXPECT_EQ(view->cursorArea(), 0);
    EXPECT_FALSE(view->hasSelection());
    view->setViewMode(2);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, pixelOf(view->textColumn(0), 0));
    QTest::keyClick(view.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(view->cursorArea(), 2) << "text only keeps the text column";
    saveWindowScreenshot(view.get());
}

// Three settings of the wheel are compared: plain, with Shift and with Ctrl. An angle of 120 is
// one notch, and a positive one turns away from the user.
TEST_F(MemoryWindowViewTest, TheWheelMovesTheStartAddressUnlessShiftIsHeld)
{
    setSetting("Environment/Memory Window/Scroll Wheel Modifies Start Address", "Yes");
    sizeFor(80, 4);
    // Eight units are two rows in a view of four. There is nothing to scroll, so a wheel turn can
    // show an effect only through the start address.
    fill(std::vector<uint64_t>(8, 0), 1, 4);
    QSignalSpy shifts(view.get(), &MemoryWindowView::adjustStartAddress);
    const QPoint at(10, 10);
    QWheelEvent up(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &up);
    ASSERT_EQ(shifts.count(), 1);
    // Four lines of four one-byte units are 16 bytes, and turning up makes the shift negative.
    EXPECT_EQ(shifts.takeFirst().at(0).toInt(), -4 * 4) << "four lines a notch";
    QWheelEvent shifted(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ShiftModifier,
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &shifted);
    EXPECT_EQ(shifts.count(), 0);
    // With Ctrl a notch turns a page; past the last row it moves the start address by one.
    QWheelEvent pageDown(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ControlModifier,
                         Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &pageDown);
    ASSERT_EQ(shifts.count(), 1);
    EXPECT_EQ(shifts.takeFirst().at(0).toInt(), view->visibleRowCount() * 4);
    // The same events are sent again with the setting off, so the setting is the only difference.
    setSetting("Environment/Memory Window/Scroll Wheel Modifies Start Address", "No");
    QApplication::sendEvent(view.get(), &up);
    QApplication::sendEvent(view.get(), &pageDown);
    EXPECT_EQ(shifts.count(), 0);
}

// The wheel over the vertical scroll bar scrolls as it does over the dump, also past its ends.
TEST_F(MemoryWindowViewTest, TheWheelOverTheScrollBarIsTheViewsWheel)
{
    setSetting("Environment/Memory Window/Scroll Wheel Modifies Start Address", "Yes");
    sizeFor(80, 4);
    // 160 units are 40 rows against about four visible ones, which brings up the bar and leaves
    // room to scroll.
    fill(std::vector<uint64_t>(4 * 40, 0), 1, 4);
    auto *bar = view->findChild<QScrollBar *>("memory-view-vertical-bar");
    ASSERT_TRUE(bar && bar->isVisible());
    QSignalSpy shifts(view.get(), &MemoryWindowView::adjustStartAddress);
    const QPoint at = bar->rect().center();
    // Delivered as the window system delivers a wheel: to the bar, and what it leaves to the view.
    const auto turn = [&](int delta) {
        // The position is the middle of the bar in the bar's own coordinates. The event passed on
        // below has to be mapped, since the view counts from its own corner.
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
        // An accepted event has been dealt with. Sending it to the view as well would count the
        // notch twice.
        if (wheel.isAccepted())
            return;
        const QPoint onView = bar->mapTo(view.get(), at);
        QWheelEvent passed(onView, view->mapToGlobal(onView), QPoint(), QPoint(0, delta), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &passed);
    };
    turn(-120);
    EXPECT_EQ(bar->value(), 4) << "four lines a notch, as over the dump";
    // Back to the top, so that the next notch upwards has no rows left to scroll and must go to
    // the start address.
    bar->setValue(0);
    turn(120);
    EXPECT_EQ(bar->value(), 0);
    ASSERT_EQ(shifts.count(), 1) << "at the top the start address moves up";
    EXPECT_EQ(shifts.takeFirst().at(0).toInt(), -4 * 4);
}

// An empty view passes a Tab or Backtab focus on, so the keyboard does not stop at nothing.
TEST_F(MemoryWindowViewTest, AnEmptyViewPassesTheFocusOnByTab)
{
    // Uses a view of its own between two line edits, because focus can move on only inside a
    // window with neighbours. The form owns the three widgets.
    QWidget form;
    auto *before = new QLineEdit(&form);
    auto *memory = new MemoryWindowView(&form, "memory-view");
    auto *after = new QLineEdit(&form);
    auto *layout = new QVBoxLayout(&form);
    for (QWidget *each : {static_cast<QWidget *>(before), static_cast<QWidget *>(memory), static_cast<QWidget *>(after)})
        layout->addWidget(each);
    form.show();
    // Keyboard focus belongs to the active window. Without this, focusWidget would not follow the
    // Tab keys.
    QApplication::setActiveWindow(&form);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
    uint32_t n = 4;
    // Announcing the units is enough. None has been given a value, yet the view now counts as
    // filled and takes the focus.
    memory->dumpStart(0x1000, 8, 1, n, 4);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), memory) << "a view with units keeps it";
}

TEST_F(MemoryWindowViewTest, TheToolTipShowsTheUnitInTheChosenBasesAndTheSelection)
{
    // Switches off every base before two are switched on, so the expected rows do not depend on
    // the defaults.
    for (const char *mode : {"Binary", "Octal", "Decimal", "Unsigned Decimal", "Hexadecimal"})
        setSetting((QByteArray("Environment/Debugger/Extended Tooltip Display Mode/") + mode).constData(), "No");
    setSetting("Environment/Debugger/Extended Tooltip Display Mode/Decimal", "Yes");
    setSetting("Environment/Debugger/Extended Tooltip Display Mode/Hexadecimal", "Yes");
    sizeFor(80, 4);
    fill({0xFF, 2, 3, 4}, 1, 4);
    // Hides the fixture's function of the same name. This one keeps to the first row and points
    // one pixel inside the left edge of a cell.
    const auto pixelOf = [&](int col) { return QPoint(3 + col * charWidth + 1, 1 + lineSpacing / 2); };
    QRect rect;
    // The text is the result; the rectangle comes back through the second argument and is the area
    // for which the text holds.
    const QString tip = view->toolTipText(pixelOf(view->dataColumn(0)), rect);
    EXPECT_TRUE(tip.startsWith("<center><b>&nbsp;&nbsp;&nbsp;<u>00001000</u>")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("<b>decimal</b>")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("&nbsp;-1</font>")) << "the decimal row is signed";
    EXPECT_TRUE(tip.contains("&nbsp;FF</font>")) << tip.toStdString();
    EXPECT_FALSE(tip.contains("binary")) << "switched-off bases have no row";
    // Two hexadecimal digits are two cells wide, and one pixel is added since both edges belong to
    // the rectangle.
    EXPECT_EQ(rect.width(), 2 * charWidth + 1) << "the cell of the unit, corners included";
    // Between cells there is no value, but the selection still counts.
    EXPECT_TRUE(view->toolTipText(pixelOf(view->dataColumn(0) + 2), rect).isEmpty());
    view->selectAll();
    const QString selected = view->toolTipText(pixelOf(view->dataColumn(0) + 2), rect);
    EXPECT_TRUE(selected.contains("<u>00001000</u> to <u>00001003</u>")) << selected.toStdString();
    EXPECT_TRUE(selected.contains("4 bytes selected")) << selected.toStdString();
    EXPECT_EQ(rect.width(), charWidth + 1) << "the one hovered character";
    EXPECT_TRUE(view->toolTipText(QPoint(1, 1), rect).isEmpty()) << "the address column has none";

    // Scrolled so that the first cell starts left of the view: its value, but no rectangle.
    view->selectAll();
    sizeFor(12, 4);
    // The value counts characters. Scrolling by one more than the column of the first cell puts
    // the second F at the left edge, so a pointer there is over a cell whose start is out of
    // sight.
    view->hScrollBarValueChanged(view->dataColumn(0) + 1);
    EXPECT_TRUE(view->toolTipText(QPoint(3 + 1, 1 + lineSpacing / 2), rect).contains("&nbsp;FF</font>"));
    EXPECT_TRUE(rect.isNull()) << rect.x();
}

// The memory window's own logic, without a target.
class MemoryWindowLogicTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The fixture keeps a plain pointer and does not delete the window itself. The main window
        // goes in as the last argument.
        memory = new MemoryWindow(QStringLiteral("Memory &1"), "Memory1Window", window.get());
    }
    // Gives nullptr for a name that does not exist. Tests that use the result directly rely on the
    // name check in TheWindowCarriesItsNamesAndDockSite.
    CorvelLineEdit *field(const char *name) { return memory->findChild<CorvelLineEdit *>(QLatin1String(name)); }
    // The frame buffer window as the start-up makes it.
    std::unique_ptr<FrameBufferWindow> makeFrameBuffer()
    {
        // The caller's local unique_ptr owns the window, so it is destroyed at the end of the test
        // body, before the fixture takes the main window down.
        return std::make_unique<FrameBufferWindow>(QStringLiteral("Fra&me Buffer"), QIcon(), "FrameBufferWindow",
                                                   window.get(), "$ide_frame_buffer_window", Qt::WindowFlags());
    }

    MemoryWindow *memory = nullptr;
};

// The view choices are exclusive groups of the window's own toggle commands without keys, each
// in its button's menu and in the context menu; the two switches and the file commands are
// commands of the window too.
TEST_F(MemoryWindowLogicTest, TheViewChoicesAreExclusiveGroupsOfCommands)
{
    QStringList groups;
    QSet<qint64> icons;
    int choices = 0;
    // Direct children only, so groups that belong to widgets inside the window are left out.
    for (auto *group : memory->findChildren<Q3ActionGroup *>(QString(), Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(group->exclusive());
        QStringList texts;
        for (auto *action : group->findChildren<Q3Action *>(QString(), Qt::FindDirectChildrenOnly)) {
            EXPECT_NE(qobject_cast<CorvelAction *>(action), nullptr) << action->text().toStdString();
            EXPECT_FALSE(action->iconSet().isNull()) << action->text().toStdString();
            // The cache key tells icons apart without comparing pictures. Two choices with one
            // icon would leave the set smaller than the count of 5 + 4 + 3 + 4 = 16.
            icons << action->iconSet().cacheKey();
            ++choices;
            EXPECT_TRUE(action->isToggleAction());
            EXPECT_TRUE(action->accel().isEmpty());
            texts << action->text() + "/" + action->menuText();
        }
        groups << texts.join(',');
    }
    // Both the groups and the choices in them must come in this order. Reordering them breaks this
    // list and also the lookups by position below, where Octal is entry 1 and Hexadecimal entry 4.
    EXPECT_EQ(groups, (QStringList{
                          "Binary/&Binary,Octal/&Octal,Unsigned Decimal/&Unsigned Decimal,"
                          "Signed Decimal/&Signed Decimal,Hexadecimal/&Hexadecimal",
                          "8 Bits/&8 Bits,16 Bits/1&6 Bits,32 Bits/&32 Bits,64 Bits/&64 Bits",
                          "View Data and Text/View Data &and Text,View Data Only/View &Data Only,"
                          "View Text Only/View &Text Only",
                          "Addresses Increment From Address/Addresses &Increment From Address,"
                          "Addresses Decrement From Address/Addresses &Decrement From Address,"
                          "Addresses Increment To Address/Addresses I&ncrement To Address,"
                          "Addresses Decrement To Address/Addresses D&ecrement To Address"}));
    EXPECT_EQ(icons.size(), choices) << "every choice has an icon of its own";

    // Octal picked in the base button's menu shows octal and leaves Hexadecimal unticked.
    QMenu *bases = memory->findChild<QToolButton *>("memory-base-button")->menu();
    ASSERT_NE(bases, nullptr);
    // value gives a null pointer for a missing position, so a menu that is too short fails at the
    // check and does not crash.
    QAction *octal = bases->actions().value(1), *hexadecimal = bases->actions().value(4);
    ASSERT_TRUE(octal && hexadecimal);
    EXPECT_TRUE(hexadecimal->isChecked());
    octal->trigger();
    EXPECT_EQ(memory->view()->viewType(), MemoryWindowView::Octal);
    EXPECT_FALSE(hexadecimal->isChecked());
    EXPECT_EQ(memory->findChild<QToolButton *>("memory-base-button")->toolTip(), "Octal");
    // The button takes over the icon of the chosen command along with its text.
    EXPECT_EQ(memory->findChild<QToolButton *>("memory-base-button")->icon().cacheKey(), octal->icon().cacheKey());
    EXPECT_FALSE(memory->findChild<QToolButton *>("memory-refresh-button")->icon().isNull());

    for (const char *name : {"Auto Evaluate", "Access Memory By Display Width"}) {
        auto *action = memory->findChild<Q3Action *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(action->isToggleAction()) << name;
    }
    memory->setAutoEvaluate(true);
    EXPECT_TRUE(memory->findChild<Q3Action *>("Auto Evaluate")->isOn());
    // Counts what is neither a switch nor a group. A group is an action too, so it has to be left
    // out by its class.
    int commands = 0;
    for (auto *action : memory->findChildren<Q3Action *>(QString(), Qt::FindDirectChildrenOnly))
        commands += !action->isToggleAction() && !qobject_cast<Q3ActionGroup *>(action);
    EXPECT_EQ(commands, 16) << "the export and three sets of five file commands";
}

// A click on a choice button, beside its arrow, opens the button's menu.
TEST_F(MemoryWindowLogicTest, AClickOnAChoiceButtonOpensItsMenu)
{
    memory->resize(900, 300);
    memory->show();
    for (const char *name :
         {"memory-base-button", "memory-width-button", "memory-mode-button", "memory-order-button"}) {
        auto *button = memory->findChild<QToolButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        QWidget *opened = nullptr;
        // The timer has to be set before the click. Its slot runs while the click is still being
        // handled with the menu open, notes which popup that is and closes it, so that the click
        // can return.
        QTimer::singleShot(0, [&] {
            opened = QApplication::activePopupWidget();
            if (opened)
                opened->close();
        });
        // Three pixels from the left edge, well away from the arrow, which may have a behaviour of
        // its own.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, button->height() / 2));
        EXPECT_EQ(opened, button->menu()) << name;
    }
}

TEST_F(MemoryWindowLogicTest, TheWindowCarriesItsNamesAndDockSite)
{
    EXPECT_EQ(memory->objectName(), "$ide_memory_window");
    // The dock name identifies one window, while the object name checked above is another string
    // without the number. The default site depends on both the layout and the dock name: of the
    // cases here only Memory1Window in the Debug layout gets the starred one.
    EXPECT_EQ(memory->dockWindowName(), "Memory1Window");
    EXPECT_EQ(memory->defaultDockSite("Debug"), "*DockBottom");
    EXPECT_EQ(memory->defaultDockSite("Standard"), "DockBottom");
    MemoryWindow second(QStringLiteral("Memory &2"), "Memory2Window", window.get());
    EXPECT_EQ(second.defaultDockSite("Debug"), "DockBottom");
    for (const char *name : {"memory-address-line-edit:flat", "memory-size-line-edit:flat", "memory-columns-line-edit:flat"})
        EXPECT_NE(field(name), nullptr) << name;
    EXPECT_EQ(field("memory-size-line-edit:flat")->hintText(), "Auto");
    for (const char *name : {"memory-base-button", "memory-width-button", "memory-mode-button", "memory-order-button",
                             "memory-refresh-button"}) {
        auto *button = memory->findChild<CorvelToolButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->autoRaise()) << name;
    }
    // The whole strip is in the list font, labels and space chooser included.
    const QFont kept = *listViewFont();
    setListViewFont(QFont(QStringLiteral("Monospace"), 17));
    // Made after the font was changed, so it is built with the new one. The fixture's own window
    // already existed and is of no use for this check.
    MemoryWindow styled(QStringLiteral("Memory &3"), "Memory3Window", window.get());
    const auto inListFont = [](const QWidget *widget) {
        return widget->font().family() == listViewFont()->family() &&
               widget->font().pointSizeF() == listViewFont()->pointSizeF();
    };
    EXPECT_TRUE(inListFont(styled.findChild<CorvelLineEdit *>("memory-address-line-edit:flat")));
    for (const QLabel *label : styled.findChildren<QLabel *>()) {
        // Labels ending in a colon and a blank are those of the strip; other labels in the window
        // are not held to the list font.
        if (label->text().endsWith(": ")) {
            EXPECT_TRUE(inListFont(label)) << label->text().toStdString();
        }
    }
    EXPECT_TRUE(inListFont(styled.findChild<QComboBox *>("MemorySpaceCombo:flat")));
    EXPECT_TRUE(inListFont(styled.findChild<QToolButton *>("memory-base-button")));
    *listViewFont() = kept;
}

// The number of columns is converted so that columns times width stays the same: 16 columns of 1
// byte become 4 columns of 4.
TEST_F(MemoryWindowLogicTest, AWidthChangeKeepsTheBytesOfARow)
{
    CorvelLineEdit *columns = field("memory-columns-line-edit:flat");
    columns->setText("16");
    memory->columnsUpdated();
    memory->sizeInBytesSelected(4);
    EXPECT_EQ(columns->text(), "4");
    EXPECT_EQ(memory->dataSize(), 4);
    memory->sizeInBytesSelected(1);
    // Only the text is set, without columnsUpdated. The next width change works from the text in
    // the field: 4 x 1 / 8 gives 0 columns, and the field is emptied.
    columns->setText("4");
    memory->sizeInBytesSelected(8);
    EXPECT_EQ(columns->text(), "") << "less than one column is automatic";
    // setText does not apply the validator, so the text is taken. Whether it would be accepted has
    // to be asked separately.
    columns->setText("300");
    EXPECT_FALSE(columns->hasAcceptableInput()) << "at most 256 columns";
}

TEST_F(MemoryWindowLogicTest, TheColumnsFieldCommitsOnReturnAndOnLosingFocus)
{
    CorvelLineEdit *columns = field("memory-columns-line-edit:flat");
    columns->setText("8");
    QTest::keyClick(columns, Qt::Key_Return);
    EXPECT_EQ(memory->view()->columnCount(), 8);
    columns->setText("4");
    // The window is not shown and has no real focus to lose, so the event is sent by hand.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(columns, &out);
    EXPECT_EQ(memory->view()->columnCount(), 4);
}

// The range depends on the visible rows, so the view is first sized to exactly eight of them, with
// the room for a horizontal bar added.
TEST_F(MemoryWindowLogicTest, ARangeThatEndsAtTheAddressStartsBelowIt)
{
    MemoryWindowView *view = memory->view();
    view->resize(80 * 10, 8 * QFontMetrics(view->font()).lineSpacing() + 1 + extent(view));
    memory->sizeInBytesSelected(4);
    field("memory-columns-line-edit:flat")->setText("4");
    memory->columnsUpdated();
    view->show();
    QApplication::processEvents();
    ASSERT_EQ(view->visibleRowCount(), 8);
    memory->update(SymbolicDebuggerAddress(0x1000));
    EXPECT_EQ(memory->addressText(), "0x1000");
    memory->setAddressOrder(1);
    uint64_t start = 0;
    uint32_t bytes = 0;
    memory->readRange(start, bytes);
    // Eight rows of four 4-byte units are 128 bytes, 0x80. The unit at the address itself is the
    // last one shown, so the start is 0x1000 - 0x80 + 4 = 0xF84.
    EXPECT_EQ(start, 0x0F84u);
    EXPECT_EQ(bytes, 128u);
    memory->setAddressOrder(0);
    memory->readRange(start, bytes);
    EXPECT_EQ(start, 0x1000u);
}

// The question depends on three things: the setting, a size above 4096 bytes and a size edited
// since it was last accepted. sizeChanged marks the edit, and a range that passes clears it.
TEST_F(MemoryWindowLogicTest, ALargeEditedSizeIsConfirmedUntilAccepted)
{
    setSetting("Environment/Memory Window/Confirm Size", "Yes");
    QStringList questions;
    memory->sizeChanged();
    EXPECT_TRUE(memory->checkRange(0x1000, 4096)) << "4096 bytes need no question";
    memory->sizeChanged();
    // One answerer a box: the second box may take the first one's place in memory.
    for (const char *button : {"No", "Yes"}) {
        // The box is modal and blocks checkRange, so the answer has to be ready before the call. A
        // count of one shows that the box came up exactly once.
        ModalSteps steps({recordingAnswer(questions, button)});
        EXPECT_EQ(memory->checkRange(0x1000, 4097), button == std::string("Yes")) << "declined, it asks again";
        EXPECT_EQ(steps.done, 1);
    }
    EXPECT_TRUE(questions.join(' ').contains("You have requested a display of 4097 bytes in Memory 1.")) << questions.join('|').toStdString();
    // No answer is prepared here. A question would mean the accepted size was still marked as
    // edited.
    EXPECT_TRUE(memory->checkRange(0x1000, 4097)) << "an unedited size asks nothing";
    setSetting("Environment/Memory Window/Confirm Size", "No");
    // Marks the size as edited again, so that only the setting can be the reason for the missing
    // question.
    memory->sizeChanged();
    EXPECT_TRUE(memory->checkRange(0x1000, 100000));
}

TEST_F(MemoryWindowLogicTest, AnAddressWithASpaceNameIsSplitAtTheColon)
{
    memory->setSizeText("16");
    // QString() is null and the literal below is empty but not null. update treats the two
    // differently, so a caller must not swap one for the other.
    memory->update(QStringLiteral("&buffer:Flash"), QString());
    EXPECT_EQ(memory->addressText(), "&buffer");
    EXPECT_EQ(memory->sizeText(), "16") << "a null size keeps the size";
    memory->update(QStringLiteral("&buffer"), QStringLiteral(""));
    EXPECT_EQ(memory->sizeText(), "") << "an empty size clears it";
}

TEST_F(MemoryWindowLogicTest, TheRefreshPeriodRunsTheTimer)
{
    auto *button = memory->findChild<QToolButton *>("memory-refresh-button");
    ASSERT_NE(button, nullptr);
    memory->setRefreshPeriod(1000);
    EXPECT_TRUE(memory->refreshTimer().isActive());
    EXPECT_EQ(memory->refreshTimer().interval(), 1000);
    EXPECT_EQ(button->toolTip(), "Refresh Every Second");
    memory->setRefreshPeriod(0);
    EXPECT_FALSE(memory->refreshTimer().isActive());
    EXPECT_EQ(button->toolTip(), "Refresh");
    // A delayed refresh is one shot; a period chosen afterwards repeats.
    memory->delayedRefresh();
    EXPECT_TRUE(memory->refreshTimer().isSingleShot());
    // A delayed refresh leaves the timer in single-shot mode. Choosing a period has to undo that,
    // or the window would refresh once after two seconds and then stop.
    memory->setRefreshPeriod(2000);
    EXPECT_FALSE(memory->refreshTimer().isSingleShot());
    EXPECT_EQ(memory->refreshTimer().interval(), 2000);
}

// The "Auto &Refresh" submenu the memory and frame buffer windows share: its entry starts or stops
// the window's timer and marks itself alone.
TEST_F(MemoryWindowLogicTest, TheAutoRefreshSubmenuRunsTheWindowsTimer)
{
    const auto owned = makeFrameBuffer();
    FrameBufferWindow &frames = *owned;
    // Holds the timers by reference, so the same steps run on both windows and each check reads
    // the live timer.
    const struct {
        QWidget *window;
        QTimer &timer;
        const char *button;
    } windows[] = {{memory, memory->refreshTimer(), "memory-refresh-button"},
                   {&frames, frames.refreshTimer(), "frame-buffer-refresh"}};
    // The order matters: the entries are triggered by position, where 0 stops the timer and 3
    // stands for two seconds.
    const QStringList periods = {"No Auto Refresh",         "Refresh Twice a Second",      "Refresh Every Second",
                                 "Refresh Every Two Seconds", "Refresh Every Three Seconds", "Refresh Every Four Seconds",
                                 "Refresh Every Five Seconds", "Refresh Every Ten Seconds",   "Refresh Every Minute"};
    for (const auto &each : windows) {
        const std::string name = each.window->metaObject()->className();
        auto *submenu = each.window->findChild<QMenu *>("memory-refresh-menu");
        auto *button = each.window->findChild<QToolButton *>(each.button);
        ASSERT_TRUE(submenu && button) << name;
        QStringList texts, checked;
        // Reads the menu again on each call. Collecting every ticked entry, and not just the
        // expected one, shows that the previous tick was taken away.
        const auto look = [&] {
            texts.clear();
            checked.clear();
            for (QAction *entry : submenu->actions()) {
                texts << entry->text();
                if (entry->isChecked())
                    checked << entry->text();
            }
        };
        look();
        EXPECT_EQ(texts, periods) << name;
        EXPECT_EQ(checked, QStringList("No Auto Refresh")) << name;
        submenu->actions().value(3)->trigger();
        look();
        EXPECT_EQ(checked, QStringList("Refresh Every Two Seconds")) << name;
        EXPECT_TRUE(each.timer.isActive()) << name;
        EXPECT_FALSE(each.timer.isSingleShot()) << name;
        EXPECT_EQ(each.timer.interval(), 2000) << name;
        EXPECT_EQ(button->toolTip(), "Refresh Every Two Seconds") << name;
        submenu->actions().value(0)->trigger();
        look();
        EXPECT_EQ(checked, QStringList("No Auto Refresh")) << name;
        EXPECT_FALSE(each.timer.isActive()) << name;
        EXPECT_EQ(button->toolTip(), "Refresh") << name;
    }
    EXPECT_EQ(frames.refreshPeriod(), 0);
}

TEST_F(MemoryWindowLogicTest, TheContextMenuOffersNoFileCommandsWithoutATarget)
{
    memory->resize(400, 300);
    memory->show();
    // The menu does not block: sendEvent returns with it open, so the entries can be read
    // afterwards and the test has to close it itself.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), memory->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(memory, &event);
    int fileCommands = 0;
    // Looks only into submenus, where the three sets of five file commands are. Commands standing
    // directly in the menu are not counted.
    for (QAction *entry : memory->contextMenu()->actions())
        if (QMenu *submenu = entry->menu())
            for (QAction *action : submenu->actions())
                if (action->text().endsWith("File") || action->text().contains("Hex File")) {
                    ++fileCommands;
                    EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
                }
    EXPECT_EQ(fileCommands, 15);
    memory->contextMenu()->close();
}

TEST_F(MemoryWindowLogicTest, TheContextMenuHidesTheSharedCommandsKeysOnlyWhileItIsOpen)
{
    // The menu's entries are the commands themselves, as the shared Copy and Select All are.
    QAction *shared = memory->contextMenu()->actions().value(0);
    ASSERT_NE(shared, nullptr);
    // Gives the command a key of its own, so the test has something to lose whatever the command
    // had before.
    shared->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    // The full list is kept and compared after closing. Hiding the keys means changing the shared
    // command, and one that was not restored would have lost its keys in the main window too.
    const QList<QKeySequence> keys = shared->shortcuts();
    memory->resize(400, 300);
    memory->show();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), memory->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(memory, &event);
    EXPECT_TRUE(shared->shortcuts().isEmpty()) << "the open menu shows no keys";
    memory->contextMenu()->close();
    EXPECT_EQ(shared->shortcuts(), keys) << "the command keeps its keys everywhere else";
}

// Each child element is the record of one program. Restoring reads them all and applies the first
// to the window; saving stores the window's present state and writes that record first.
TEST_F(MemoryWindowLogicTest, TheSessionKeepsOneElementPerProgram)
{
    QDomDocument document;
    QDomElement root = document.createElement("Memory1");
    // Gives only some attributes. The missing viewType must become hexadecimal, which differs from
    // the 0 that the unreadable one in the third record gives.
    appendChildElement(root, "MemoryWindow",
                       {{"name", "first"}, {"addressText", "&buffer"}, {"dataSize", "2"}, {"columnsText", "8"}});
    appendChildElement(root, "MemoryWindow", {{"name", "second"}, {"viewType", "0"}});
    appendChildElement(root, "MemoryWindow", {{"name", "third"}, {"viewType", "hex"}});
    memory->restoreSession(document, root, QString());
    ASSERT_EQ(memory->states().all().size(), 3u);
    EXPECT_EQ(memory->addressText(), "&buffer") << "the first record is applied";
    EXPECT_EQ(memory->dataSize(), 2);
    EXPECT_EQ(memory->view()->viewType(), MemoryWindowView::Hexadecimal) << "no viewType is hexadecimal";
    EXPECT_EQ(memory->states().all()[1]->viewType, 0);
    EXPECT_EQ(memory->states().all()[2]->viewType, 0) << "a base that is not a number reads as 0";

    // Changes the field only. The stored record still has the old address until saveSession takes
    // over the window's state.
    memory->setAddressText("&other");
    QDomElement saved = document.createElement("Memory1");
    memory->saveSession(document, saved, QString());
    const QDomNodeList children = saved.childNodes();
    ASSERT_EQ(children.count(), 3);
    EXPECT_EQ(children.at(0).toElement().attribute("name"), "first");
    EXPECT_EQ(children.at(0).toElement().attribute("addressText"), "&other") << "the current record is stored first";
    EXPECT_EQ(children.at(1).toElement().attribute("name"), "second");
    const QDomNamedNodeMap attributes = children.at(0).attributes();
    // A saved record has its full set of attributes, although the first one was read with just
    // four. A new attribute changes this number.
    EXPECT_EQ(attributes.count(), 11);

    // Drops the records but leaves the window's fields alone, which is why the address is still
    // there at the end.
    memory->clearSession();
    EXPECT_TRUE(memory->states().isEmpty());
    memory->restoreSession(document, document.createElement("Memory1"), QString());
    EXPECT_TRUE(memory->states().isEmpty());
    EXPECT_EQ(memory->addressText(), "&other") << "an empty element changes nothing";
}

TEST_F(MemoryWindowLogicTest, ARestoredRecordChoosesItsAddressSpaceOrNone)
{
    auto *spaces = memory->findChild<CorvelComboBox *>("MemorySpaceCombo:flat");
    ASSERT_NE(spaces, nullptr);
    // Without a target the box is empty, so the names are put in by hand.
    spaces->addItems({"Code", "Data"});
    // The unknown name comes after a valid one, so the -1 shows that the earlier choice was
    // dropped and not just kept. Code then has to be chosen from that empty state.
    for (const auto &[name, index] : std::vector<std::pair<QString, int>>{{"Data", 1}, {"Gone", -1}, {"Code", 0}}) {
        QDomDocument document;
        QDomElement root = document.createElement("Memory1");
        appendChildElement(root, "MemoryWindow", {{"name", "p"}, {"addressSpace", name}});
        // Removes the record of the previous round, so that the restored one is the first and is
        // the one applied.
        memory->clearSession();
        memory->restoreSession(document, root, QString());
        EXPECT_EQ(spaces->currentIndex(), index) << name.toStdString();
        EXPECT_EQ(memory->dataSize(), 1) << "a record without a width keeps the window's";
    }
}

namespace {

// A debugger whose target has named memory spaces.
class SpacesDebugger : public HostDebugger
{
public:
    SpacesDebugger() : HostDebugger(nullptr) {}
    QStringList addressSpaceNames() override { return spaces; }
    // Open to the tests, which change it in the middle of a session to see when the windows ask
    // again.
    QStringList spaces{"code", "data"};
};

// A session of that debugger.
class SpacesSessionWindow : public GCCHostCorvelWindow
{
public:
    using GCCHostCorvelWindow::GCCHostCorvelWindow;
    SymbolicDebuggerInterface *debugger() override { return &spaces; }
    // A plain member, so the debugger lives as long as the window. It is constructed after the
    // base class part and destroyed before it.
    SpacesDebugger spaces;
};

} // namespace

// The memory windows over a debugger whose target has address spaces, in a solution whose one
// project has two configurations: two programs the session switches between.
class AddressSpacesTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Destroys the fixture's usual window first. Passing the new one straight to reset would
        // have it constructed while the old one still existed.
        window.reset();
        auto *session = new SpacesSessionWindow(&macros, QString());
        window.reset(session);
        // Points into the session window and is valid only as long as that window stays.
        debugger = &session->spaces;
        window->openSolution(writeTestFile(work, "s.duz",
                                           "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"s\" target=\"15\" version=\"2\">\n"
                                           "  <configuration Name=\"Debug\"/>\n  <configuration Name=\"Release\"/>\n"
                                           "  <project Name=\"A\">\n    <configuration Name=\"Common\"/>\n  </project>\n"
                                           "</solution>\n"),
                             true);
        // A failed ASSERT in SetUp makes the framework skip the test body, so the tests can use
        // project without checking it.
        ASSERT_NE(window->projectSystem(), nullptr);
        project = window->projectSystem()->findProject(window->projectSystem()->solution, QStringLiteral("A"));
        ASSERT_NE(project, nullptr);
        // A precondition of the tests: the windows keep their choices by program, and two equal
        // names would make a switch between the configurations look like no switch at all.
        ASSERT_NE(window->projectSystem()->debugProjectName(project, "Debug"),
                  window->projectSystem()->debugProjectName(project, "Release"));
    }
    static QStringList items(QComboBox *box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    QTemporaryDir work;
    SpacesDebugger *debugger = nullptr;
    ProjectElement *project = nullptr;
};

// Switches between two programs with the main window's own signals. Each switch asks the debugger
// for its spaces again and then restores the choice that belongs to the program, by name.
TEST_F(AddressSpacesTest, TheMemoryWindowOffersTheSpacesOfEachProgramAndKeepsTheChosenOne)
{
    auto *memory = new MemoryWindow(QStringLiteral("Memory &1"), "Memory1Window", window.get());
    memory->show();
    auto *box = memory->findChild<CorvelComboBox *>("MemorySpaceCombo:flat");
    ASSERT_NE(box, nullptr);
    // The box's parent is checked, because that is what gets hidden as a whole when there is
    // nothing to choose.
    QWidget *container = box->parentWidget();
    emit window->startingDebugger(project, "Debug");
    emit window->switchingDebugger(project, "Release");
    EXPECT_FALSE(container->isHidden());
    EXPECT_EQ(items(box), (QStringList{"code", "data"}));
    // A key press goes the way of a user's choice, which setting the index from code would not.
    QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentText(), "data");

    emit window->switchingDebugger(project, "Debug");
    EXPECT_EQ(box->currentText(), "code") << "the other program had none chosen";
    // Another list in another order. The box showed code just before, so data can only come from
    // the choice remembered for Release.
    debugger->spaces = QStringList{"io", "data", "code"};
    emit window->switchingDebugger(project, "Release");
    EXPECT_EQ(items(box), debugger->spaces) << "the list is asked afresh";
    EXPECT_EQ(box->currentText(), "data") << "the program's space is chosen again";

    debugger->spaces.clear();
    emit window->switchingDebugger(project, "Debug");
    EXPECT_TRUE(container->isHidden()) << "a target of one space shows no choice";
}

TEST_F(AddressSpacesTest, TheFrameBufferWindowHasTheSpaceBoxOnlyForADebuggerWithSpaces)
{
    // Whether the window gets a box is decided when it is made, by the spaces the debugger names
    // at that moment. The list is already filled before a session starts.
    FrameBufferWindow frames(QStringLiteral("Fra&me Buffer"), QIcon(), "FrameBufferWindow", window.get(),
                             "$ide_frame_buffer_window", Qt::WindowFlags());
    frames.show();
    auto *box = frames.findChild<CorvelComboBox *>("MemorySpaceCombo:flat");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(items(box), (QStringList{"code", "data"}));
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
    emit window->startingDebugger(project, "Debug");
    // keyClick delivers the key to the box directly, so it works although the box takes no focus.
    QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentText(), "data");
    debugger->spaces = QStringList{"io", "data"};
    emit window->switchingDebugger(project, "Release");
    EXPECT_EQ(items(box), debugger->spaces) << "the list is asked afresh";
    // Chosen under Debug and still there under Release: this window carries its choice over to the
    // next program, unlike the memory window.
    EXPECT_EQ(box->currentText(), "data") << "the chosen space stays";

    debugger->spaces.clear();
    // Made after the list was emptied, so neither the box nor its label is created.
    FrameBufferWindow plain(QStringLiteral("Fra&me Buffer"), QIcon(), "FrameBufferWindow", window.get(), "plain",
                            Qt::WindowFlags());
    EXPECT_EQ(plain.findChild<CorvelComboBox *>("MemorySpaceCombo:flat"), nullptr);
    bool labelled = false;
    for (QLabel *label : plain.findChildren<QLabel *>())
        labelled |= label->text() == "Memory: ";
    EXPECT_FALSE(labelled);
}

TEST(FrameBufferFormatsTest, TheConversionsGiveTheImageFormatsLayout)
{
    // Pixels are stored with the low byte first. For BGR565, 1F 00 is 0x001F, and moving the low
    // five bits to the top gives 0xF800, stored as 00 F8. For BGR555, 0x801F loses bit 15 and
    // becomes 0x7C00. In BGR666 the six low bits of 0x00003F move up by 12 to 0x03F000.
    struct Case {
        int format;
        std::vector<uint8_t> in, out;
    } cases[] = {
        {9, {0x1F, 0x00}, {0x00, 0xF8}},               // BGR565 red
        {9, {0xE0, 0x07}, {0xE0, 0x07}},               // BGR565 green stays
        {11, {0x1F, 0x80}, {0x00, 0x7C}},              // BGR555 drops bit 15
        {13, {0x0F, 0xF0}, {0x00, 0x0F}},              // BGR444
        {7, {0x33, 0x22, 0x11, 0x80}, {0x11, 0x22, 0x33, 0x80}},
        {10, {0x3F, 0x00, 0x00}, {0x00, 0xF0, 0x03}},  // BGR666 red
        {12, {0x01, 0x02, 0x03}, {0x03, 0x02, 0x01}},
        {2, {0x12, 0x34}, {0x12, 0x34}},               // RGB565 needs nothing
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> buffer = c.in;
        // One row of one pixel is converted in place: there is no display copy, and the line
        // length is the whole buffer.
        FrameBufferFormats::convert(c.format, buffer.data(), int(buffer.size()), 1, 1, int(buffer.size()), nullptr, 0);
        EXPECT_EQ(buffer, c.out) << FrameBufferFormats::format(c.format).name;
    }
    // Grey levels become RGB444 pixels in the display copy.
    std::vector<uint8_t> grey4 = {0xF0}, shown4(4, 0xEE);
    FrameBufferFormats::convert(15, grey4.data(), 1, 2, 1, 1, shown4.data(), 4);
    EXPECT_EQ(shown4, (std::vector<uint8_t>{0xFF, 0x0F, 0x00, 0x00}));
    // GRAY2 with width 5: two bytes a row in, twelve out of which ten are written.
    const FrameBufferFormat gray2 = FrameBufferFormats::format(16);
    // Five pixels of 2 bits are 10 bits, rounded up to 2 bytes. Each shown pixel takes 2 bytes,
    // and the 10 are rounded up to 12, a multiple of four.
    EXPECT_EQ(FrameBufferFormats::bytesPerLine(gray2.bitsPerPixel, 5), 2);
    EXPECT_EQ(FrameBufferFormats::displayBytesPerLine(gray2, 5), 12);
    // 0xE4 is 11 10 01 00, so the first four pixels have the levels 3, 2, 1 and 0, which become F,
    // A, 5 and 0. The fifth is the top pair of 0xC0, level 3 again. The last two bytes are padding
    // and keep their filler.
    std::vector<uint8_t> grey2 = {0xE4, 0xC0}, shown2(12, 0xEE);
    FrameBufferFormats::convert(16, grey2.data(), 2, 5, 1, 2, shown2.data(), 12);
    EXPECT_EQ(shown2, (std::vector<uint8_t>{0xFF, 0x0F, 0xAA, 0x0A, 0x55, 0x05, 0x00, 0x00, 0xFF, 0x0F, 0xEE, 0xEE}));

    EXPECT_EQ(FrameBufferFormats::bytesPerLine(24, 3), 9);
    EXPECT_EQ(FrameBufferFormats::bytesPerLine(4, 3), 2);
    EXPECT_EQ(FrameBufferFormats::displayBytesPerLine(FrameBufferFormats::format(15), 3), 8);
    EXPECT_EQ(FrameBufferFormats::bytesPerLine(1, 5), 1);
    const QStringList names = FrameBufferWindow::formatNames();
    EXPECT_EQ(names.size(), 19);
    EXPECT_EQ(names.first(), "ARGB32");
    EXPECT_EQ(names.last(), "Mono MSB");
    // The lookups by index, inside the table and past it.
    const struct {
        // The table has the indexes 0 to 18. An index on either side of it gives an empty name and
        // 0 bits and does not read outside the table.
        int index;
        const char *name;
        int bits;
    } lookups[] = {{0, "ARGB32", 32}, {3, "RGB666", 24}, {14, "GRAY8", 8}, {16, "GRAY2", 2}, {17, "Mono LSB", 1},
                   {19, nullptr, 0}, {-1, nullptr, 0}};
    for (const auto &l : lookups) {
        EXPECT_EQ(FrameBufferWindow::frameBufferFormatName(l.index), l.name ? QString(l.name) : QString()) << l.index;
        EXPECT_EQ(FrameBufferWindow::frameBufferBitsPerPixel(l.index), l.bits) << l.index;
    }
}

// Shows the view inside its scroll area, since fitting and the message badge depend on the visible
// part of that area. Only the area is held by a unique_ptr; the view is a plain pointer.
class FrameBufferViewTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        view = new FrameBufferView(nullptr);
        area = std::make_unique<FrameBufferScrollArea>(nullptr, view);
        area->resize(300, 200);
        area->show();
        QApplication::processEvents();
    }
    QPixmap picture(int w, int h)
    {
        QPixmap pixmap(w, h);
        // One solid colour, so that any other colour found in a grab was drawn over the picture.
        pixmap.fill(Qt::red);
        return pixmap;
    }

    FrameBufferView *view = nullptr;
    std::unique_ptr<FrameBufferScrollArea> area;
};

TEST_F(FrameBufferViewTest, TheViewTakesThePictureSizeTimesTheScale)
{
    view->setPixmap(picture(10, 10));
    EXPECT_EQ(view->size(), QSize(10, 10));
    // 10 x 0.04 is 0.4 of a pixel, which is raised to 1.
    view->setScale(0.04);
    EXPECT_EQ(view->size(), QSize(1, 1)) << "never empty";
    view->setScale(1.5);
    EXPECT_EQ(view->size(), QSize(15, 15));
    view->showMessage("Can't read memory");
    EXPECT_TRUE(view->pixmap().isNull());
    EXPECT_EQ(view->size(), area->viewport()->size()) << "the badge is centred in the visible area";
    view->setPixmap(picture(20, 10));
    view->setZoomToFit(true);
    // Fitting ignores the scale and the shape of the picture and fills the visible area; the next
    // step keeps the 20 by 10 shape and so twice the height as width.
    EXPECT_EQ(view->size(), area->viewport()->size());
    view->setKeepAspectRatio(true);
    EXPECT_EQ(view->width(), 2 * view->height());
    view->setScale(-1);
    // A negative factor must not be taken over, as it would give the view a size below zero.
    EXPECT_GT(view->scale(), 0);
}

// The grid is drawn only when a picture pixel is more than two view pixels wide and high.
TEST_F(FrameBufferViewTest, TheGridNeedsCellsWiderThanTwoPixels)
{
    view->setPixmap(picture(100, 100));
    view->setShowGrid(true);
    // Goes along the middle line of the view, which every vertical grid line crosses. A single
    // pixel that is not red is enough.
    const auto gridDrawn = [&](double factor) {
        view->setScale(factor);
        const QImage shown = view->grab().toImage();
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixelColor(x, shown.height() / 2) != QColor(Qt::red))
                return true;
        return false;
    };
    EXPECT_FALSE(gridDrawn(2.0)) << "200 pixels wide: cells of exactly 2";
    EXPECT_TRUE(gridDrawn(2.01)) << "201 pixels wide";
    view->setShowGrid(false);
    EXPECT_FALSE(gridDrawn(2.01));
}

// The grid's pen: the scheme's text colour where the scheme has one, else the view's own.
TEST_F(FrameBufferViewTest, TheGridTakesTheSchemesTextColourElseThePalettes)
{
    // The scheme is shared by the whole program, so the test puts this copy back when it is done.
    const ColorScheme kept = ColorSchemes::instance().currentScheme();
    QPalette palette = view->palette();
    palette.setColor(QPalette::Text, QColor(0x12, 0x34, 0x56));
    view->setPalette(palette);
    // The second round has an invalid colour, which is how a scheme says that it has none. The
    // palette's colour, set apart from any default above, must then come through.
    for (const QColor &schemeColour : {QColor(0x00, 0xC0, 0x00), QColor()}) {
        ColorScheme scheme = kept;
        scheme.entries[ColorScheme::EditorText].color = schemeColour;
        ColorSchemes::instance().setCurrentScheme(scheme);
        EXPECT_EQ(ColorSchemes::textColor(view), schemeColour.isValid() ? schemeColour : QColor(0x12, 0x34, 0x56));
    }
    ColorSchemes::instance().setCurrentScheme(kept);
}

TEST_F(FrameBufferViewTest, ZoomStepsStopAtAFifth)
{
    view->setPixmap(picture(10, 10));
    std::vector<double> seen;
    for (int i = 0; i < 5; ++i) {
        view->zoomOut(1);
        seen.push_back(view->scale());
    }
    // Each step takes off 0.2 until 0.2 is reached, where the fifth step changes nothing. Repeated
    // subtraction leaves small rounding errors, hence the comparison with a tolerance.
    const std::vector<double> expected = {0.8, 0.6, 0.4, 0.2, 0.2};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], 1e-9) << i;
    view->resetScale();
    // Starts from 0.8, so the three notches of the 360 below take off exactly 0.6 and end at the
    // limit.
    view->zoomOut(1);
    // Three notches towards the user with Ctrl held.
    QWheelEvent wheel(QPointF(5, 5), area->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -360), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &wheel);
    EXPECT_NEAR(view->scale(), 0.2, 1e-9);
    view->setZoomToFit(true);
    QWheelEvent in(QPointF(5, 5), area->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &in);
    EXPECT_NEAR(view->scale(), 0.2, 1e-9) << "a fitted view does not zoom";
}

TEST_F(MemoryWindowLogicTest, TheFrameBufferWindowRestoresItsSettings)
{
    const auto owned = makeFrameBuffer();
    FrameBufferWindow &frames = *owned;
    EXPECT_EQ(frames.objectName(), "$ide_frame_buffer_window");
    EXPECT_EQ(frames.defaultDockSite("Debug"), "DockBottom");
    // The window is what its maker names.
    FrameBufferWindow other(QStringLiteral("Pictures"), QIcon(), "PicturesWindow", window.get(), "pictures",
                            Qt::WindowFlags());
    EXPECT_EQ(other.windowTitle(), "Pictures");
    EXPECT_EQ(other.dockWindowName(), "PicturesWindow");
    EXPECT_EQ(other.objectName(), "pictures");
    // Without a debugger an evaluation puts its reason into the view, which also makes the message
    // a sign that a read was tried.
    frames.evaluate();
    EXPECT_EQ(frames.view()->message(), "No target connection");
    QDomDocument document;
    QDomElement root = document.createElement("FrameBuffer");
    // The first record is the one applied to the window. The second, added below without
    // attributes, shows what a missing value is read as.
    appendChildElement(root, "FrameBufferWindow",
                       {{"name", "Hello"}, {"addressText", "&screen"}, {"width", "320"}, {"height", "240"},
                        {"format", "9"}, {"scaleFactor", "1.5"}, {"zoomToFitWindow", "1"}});
    appendChildElement(root, "FrameBufferWindow");
    frames.restoreSession(document, root, QString());
    EXPECT_EQ(frames.addressText(), "&screen");
    EXPECT_EQ(frames.imageWidth(), 320);
    EXPECT_EQ(frames.widthField()->text(), "320");
    EXPECT_EQ(frames.format(), 9);
    EXPECT_DOUBLE_EQ(frames.view()->scale(), 1.5);
    EXPECT_TRUE(frames.zoomToFitAction()->isOn());
    EXPECT_FALSE(frames.zoomInButton()->isEnabled()) << "no zoom buttons while fitting";
    EXPECT_DOUBLE_EQ(frames.states().all()[1]->scaleFactor, 1.0) << "a missing factor shows the picture 1:1";
    QDomElement saved = document.createElement("FrameBuffer");
    frames.saveSession(document, saved, QString());
    ASSERT_EQ(saved.childNodes().count(), 2);
    // As in the memory window, the current state is written as the first record.
    const QDomElement first = saved.firstChildElement();
    EXPECT_EQ(first.attribute("scaleFactor"), "1.5");
    EXPECT_EQ(first.attribute("zoomToFitWindow"), "1");
    EXPECT_EQ(first.attribute("format"), "9");
}

// A restored state that turns "Access Memory By Display Width" over reads through the switch's own
// slot, as a click on it would.
TEST_F(MemoryWindowLogicTest, ARestoredAccessWidthSwitchReadsThroughItsSlot)
{
    const auto owned = makeFrameBuffer();
    FrameBufferWindow &frames = *owned;
    QDomDocument document;
    QDomElement root = document.createElement("FrameBuffer");
    appendChildElement(root, "FrameBufferWindow", {{"name", "Wide"}, {"accessByDisplayWidth", "1"}});
    // Puts a known text there first. Its replacement by the connection message shows that
    // restoring the state tried a read.
    frames.view()->showMessage("before");
    frames.restoreSession(document, root, QString());
    EXPECT_TRUE(frames.accessByDisplayWidthAction()->isOn());
    EXPECT_EQ(frames.view()->message(), "No target connection");
}

// A right click opens the switches and commands, without keys, the first one under the pointer;
// zoom reset leaves fitting and shows the picture 1:1.
TEST_F(MemoryWindowLogicTest, TheFrameBufferMenuHoldsItsSwitchesAndCommands)
{
    // The menu is modal in this window, unlike that of the memory window. What it holds has to be
    // gathered while it is open and compared after it has closed.
    const auto owned = makeFrameBuffer();
    FrameBufferWindow &frames = *owned;
    frames.resize(500, 300);
    frames.show();
    // The strip: its labels in order, the fields and the format box by name, the formats in index order.
    QStringList labels;
    for (QLabel *label : frames.findChildren<QLabel *>())
        if (label->text().endsWith(": "))
            labels << label->text();
    EXPECT_EQ(labels, (QStringList{"Address: ", "Width: ", "Height: ", "Format: "})) << "no address spaces without a debugger";
    for (QLabel *label : frames.findChildren<QLabel *>())
        EXPECT_EQ(label->focusProxy(), label->text() == "Address: " ? frames.findChild<QWidget *>("memory-address-line-edit:flat")
                                                                     : nullptr)
            << label->text().toStdString();
    EXPECT_NE(frames.findChild<CorvelLineEdit *>("memory-address-line-edit:flat"), nullptr);
    EXPECT_EQ(frames.findChild<CorvelLineEdit *>("frame-buffer-width-line-edit:flat"), frames.widthField());
    auto *formats = frames.findChild<QComboBox *>("frame-buffer-format-combobox:flat");
    ASSERT_NE(formats, nullptr);
    EXPECT_EQ(formats->count(), 19);
    EXPECT_EQ(formats->itemText(9), "BGR565");
    EXPECT_EQ(formats->focusPolicy(), Qt::NoFocus);
    // The height field sits 2 pixels after its label, the width field right after its own.
    const auto *row = qobject_cast<QBoxLayout *>(frames.heightField()->parentWidget()->layout()->itemAt(0)->layout());
    ASSERT_NE(row, nullptr);
    // Gives the width of a spacer directly before the field, or 0 if a widget such as the label
    // stands there. A field that is not in the row also gives 0.
    const auto gapBefore = [row](const QWidget *field) {
        const int at = row->indexOf(const_cast<QWidget *>(field));
        QLayoutItem *gap = at > 0 ? row->itemAt(at - 1) : nullptr;
        return gap && gap->spacerItem() ? gap->sizeHint().width() : 0;
    };
    EXPECT_EQ(gapBefore(frames.heightField()), 2);
    EXPECT_EQ(gapBefore(frames.widthField()), 0);
    const struct {
        const char *name, *tip;
    } buttons[] = {{"frame-buffer-zoom-in", "Zoom In"}, {"frame-buffer-zoom-out", "Zoom Out"},
                   {"frame-buffer-refresh", "Refresh"}};
    for (const auto &b : buttons) {
        auto *button = frames.findChild<CorvelToolButton *>(QLatin1String(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_TRUE(button->autoRaise()) << b.name;
        EXPECT_EQ(button->toolTip(), b.tip) << b.name;
    }
    // The slots in their declared order, and nothing else declared.
    const QMetaObject &meta = FrameBufferWindow::staticMetaObject;
    // Starting at the offset leaves out what the base classes declare. Adding, removing or
    // reordering a signal or slot of the window changes this list.
    QStringList declared;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        declared << meta.method(i).methodSignature();
    EXPECT_EQ(declared.join(","),
              "evaluate(),requestEvaluate(),addressSpaceChanged(int),widthChanged(),heightChanged(),"
              "formatChanged(int),zoomReset(),restoreTextSize(),zoomIn(),zoomOut(),"
              "accessByDisplayWidthToggled(bool),keepAspectRatioToggled(bool),showGridToggled(bool),"
              "zoomToFitToggled(bool),setRefreshPeriod(int),refreshTimeout(),copy(),saveAs()");
    // The switches and commands are the window's own Qt 3 actions, named after their texts.
    QHash<QAction *, QString> commandNames;
    for (Q3Action *command : frames.findChildren<Q3Action *>(QString(), Qt::FindDirectChildrenOnly))
        commandNames.insert(command->menuAction(), command->objectName());
    QStringList entries, names;
    bool firstUnderPointer = false;
    QMenu *refreshSubmenu = nullptr;
    const QPoint pointer = frames.mapToGlobal(QPoint(20, 20));
    // Must be set up before the click, since the click does not return until the menu is closed.
    // The lambda fills the locals by reference, and the ASSERT in it leaves only the lambda.
    closeWhenShown([&](QWidget *shown) {
        auto *menu = qobject_cast<QMenu *>(shown);
        ASSERT_NE(menu, nullptr);
        // The geometry is in the menu's coordinates, so the pointer is mapped from the screen into
        // them first.
        firstUnderPointer = menu->actionGeometry(menu->actions().value(0)).contains(menu->mapFromGlobal(pointer));
        for (QAction *action : menu->actions()) {
            entries << (action->isSeparator() ? "|" : action->text());
            if (!action->isSeparator() && !action->menu())
                names << commandNames.value(action);
            EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
            if (action->text() == "Auto &Refresh")
                refreshSubmenu = action->menu();
        }
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 20), pointer);
    QApplication::sendEvent(&frames, &click);
    EXPECT_TRUE(click.isAccepted());
    EXPECT_FALSE(entries.isEmpty()) << "the menu runs modally: it was shown and closed before the click returned";
    EXPECT_EQ(entries.join(","), "Access Memory By Display &Width,Auto &Evaluate,|,Keep Aspect &Ratio,"
                                 "Zoom To &Fit Window,Show &Grid,|,Reset Zoom,Zoom In,Zoom Out,|,Copy,Save As,|,"
                                 "Auto &Refresh");
    EXPECT_EQ(names.join(","), "Access Memory By Display Width,Auto Evaluate,Keep Aspect Ratio,Zoom To Fit Window,"
                               "Show Grid,Reset Zoom,Zoom In,Zoom Out,Copy,Save As");
    EXPECT_TRUE(firstUnderPointer);
    EXPECT_EQ(refreshSubmenu, frames.findChild<QMenu *>("memory-refresh-menu"));

    // Fitting and a scale of 2 are both set, so the reset has two things to undo and the zoom
    // buttons to enable again.
    frames.zoomToFitAction()->setOn(true);
    frames.view()->setScale(2.0);
    frames.zoomReset();
    EXPECT_FALSE(frames.zoomToFitAction()->isOn());
    EXPECT_FALSE(frames.view()->zoomToFit());
    EXPECT_TRUE(frames.zoomInButton()->isEnabled());
    EXPECT_DOUBLE_EQ(frames.view()->scale(), 1.0);
    frames.reset();
    EXPECT_EQ(frames.view()->message(), "No target connection");
}

TEST_F(MemoryWindowLogicTest, AClickOpensAndClosesAMemorySegment)
{
    MemoryUsageWindow usage("M&emory Usage", QIcon(), "MemoryUsageWindow", window.get(), "$ide_memory_usage_window");
    EXPECT_EQ(usage.defaultDockSite("Standard"), "*DockRightTop");
    EXPECT_EQ(usage.defaultDockSite("Debug"), "DockRightTop");
    MemoryUsageListView *list = usage.listView();
    // An item shows its text in a column, so there has to be one before the rows can be clicked.
    list->addColumn("Segment");
    auto *segment = new Q3ListViewItem(list, "FLASH");
    new Q3ListViewItem(segment, ".text");
    ASSERT_FALSE(segment->isOpen());
    usage.resize(300, 200);
    usage.show();
    QApplication::processEvents();
    // The middle of the row and not the sign at its left, so the click reaches the handling of the
    // whole row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->itemRect(segment).center());
    EXPECT_TRUE(segment->isOpen()) << "a click on the row opens it";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->itemRect(segment).center());
    EXPECT_FALSE(segment->isOpen());
    // Calls the handler directly, which lets the test try another button without a real click.
    list->mouseButtonPressed(Qt::LeftButton, segment, QPoint(), 0);
    EXPECT_TRUE(segment->isOpen());
    list->mouseButtonPressed(Qt::RightButton, segment, QPoint(), 0);
    EXPECT_TRUE(segment->isOpen()) << "other buttons do nothing";
    list->mouseButtonPressed(Qt::LeftButton, segment, QPoint(), 0);
    EXPECT_FALSE(segment->isOpen());
    usage.clear();
    EXPECT_EQ(list->childCount(), 0);

    // The share is truncated to tenths, never rounded.
    const struct {
        // 2 / 3 is 66.66 percent and shows as 66.6, where rounding would give 66.7. The last pair
        // shows that large sizes work: 0xFFFFFFFF times 1000 does not fit 32 bits, so the
        // calculation needs a wider type.
        uint32_t used, total;
        const char *text;
    } shares[] = {{1, 3, "33.3%"}, {2, 3, "66.6%"}, {3, 3, "100.0%"}, {0, 3, "0.0%"}, {0xFFFFFFFF, 0xFFFFFFFF, "100.0%"}};
    for (const auto &share : shares)
        EXPECT_EQ(usagePercentText(share.used, share.total), share.text) << share.used << "/" << share.total;
}
