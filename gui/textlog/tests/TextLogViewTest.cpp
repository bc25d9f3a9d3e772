// The text log's columns: the horizontal scroll bar over the widest line, scrolling and bringing
// columns into view, the drawn and blinking cursor in each style, and the size hints.
#include <gui/actions/GuiSettings.h>
#include <gui/textlog/TextView.h>

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The width stays fractional, so callers multiply before they round: at 7.5 pixels, 12 columns
// span 90 pixels and not 84.
qreal characterWidth(const QWidget &widget)
{
    return QFontMetricsF(widget.font()).horizontalAdvance(QLatin1Char(' '));
}

// A row's height as the tests expect it, one pixel more than the font's line spacing. Tests turn
// rows into pixels with it: one and a half heights down is the middle of row 1.
int lineHeight(const QWidget &widget)
{
    return QFontMetrics(widget.font()).lineSpacing() + 1;
}

// Whether every pixel of the rectangle has the colour of its top-left one.
bool isBlank(const QImage &image, const QRect &area)
{
    // bottom() and right() belong to the rectangle, so both loops include them. The rectangle must
    // lie within the image, because QImage::pixel gives no usable colour outside it.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != image.pixel(area.topLeft()))
                return false;
    return true;
}

// Three lines of 5, 300 and 3 characters in a shown log; row 1 is the widest and sets the
// horizontal range.
struct TextLogColumns : ::testing::Test {
    TextLogWidget log;
    int shown = 0;
    void SetUp() override
    {
        log.resize(400, 200);
        log.appendText("short\n" + QString(300, QLatin1Char('x')) + "\nend");
        // Scrolling to a place waits for the first paint, when the view has its size.
        log.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
        log.repaint();
        // The number of columns depends on the platform's font, so the tests state their
        // expectations relative to it. The two bounds keep them meaningful: column 10 fits in the
        // view, and the long line does not.
        shown = log.visibleColumns();
        ASSERT_GT(shown, 10);
        ASSERT_LT(shown, 300);
    }
};

} // namespace

TEST_F(TextLogColumns, ALongLineGivesAHorizontalRangeAndScrollingMovesTheLeftColumn)
{
    EXPECT_EQ(log.maximumWidth(), 301) << "a column more for the cursor after the end";
    // With 50 columns shown the range ends at 251, where the view holds columns 251 to 300, the
    // last of them for the cursor.
    EXPECT_EQ(log.horizontalBar()->maximum(), 301 - shown);
    EXPECT_EQ(log.horizontalBar()->pageStep(), shown);

    log.horizontalBar()->setValue(10);
    EXPECT_EQ(log.leftColumn(), 10);
    // A point at the start of the text area is the left column's cell.
    EXPECT_EQ(log.positionAt(QPoint(2, lineHeight(log) * 3 / 2)), TextPosition(10, 1));

    // An angle delta of 120 is one wheel notch, so -240 is two notches to the right, and the left
    // column goes from 10 to 12: one column a notch.
    QWheelEvent sideways(QPointF(50, 50), QPointF(log.mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(-240, 0),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&log, &sideways);
    EXPECT_EQ(log.leftColumn(), 12);

    // Past the end the column stops one beyond the bar's range, and the bar's clamping keeps it.
    log.setLeftColumn(500);
    EXPECT_EQ(log.leftColumn(), 301 - shown + 1);
    EXPECT_EQ(log.horizontalBar()->value(), 301 - shown);
    log.setLeftColumn(-5);
    EXPECT_EQ(log.leftColumn(), 0);
}

TEST_F(TextLogColumns, RowsAreDrawnFromTheLeftColumnAndDraggingPastTheEdgeScrolls)
{
    // Only pixels of the same grab are compared with each other, so the check needs no knowledge
    // of the colours drawn.
    const QRect firstRow(0, 0, log.contentsRect().width(), lineHeight(log));
    EXPECT_FALSE(isBlank(log.grab().toImage(), firstRow));
    // "short" lies left of column 10, so its row shows nothing.
    log.setLeftColumn(10);
    EXPECT_TRUE(isBlank(log.grab().toImage(), firstRow));

    log.setLeftColumn(0);
    // Both points are at the middle of row 1, the long line; the second is 20 pixels beyond the
    // right edge, where a drag has to scroll to reach more text.
    const QPoint inside(20, lineHeight(log) * 3 / 2), outside(log.contentsRect().right() + 20, inside.y());
    QMouseEvent press(QEvent::MouseButtonPress, inside, log.mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&log, &press);
    // For a move, Qt names no button as the cause but lists those held down; without the left
    // button there it would not be a drag.
    QMouseEvent move(QEvent::MouseMove, outside, log.mapToGlobal(outside), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&log, &move);
    // Waiting runs the event loop, so scrolling that goes on while the mouse rests outside the
    // view gets its turns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.leftColumn() > 5; }));
    // No release event is sent, so the selection is ended by hand.
    log.stopMouseSelection();
}

TEST_F(TextLogColumns, TheWidestLineFollowsAppendsRemovalsAndTabs)
{
    // The text continues the last line, "end", making it 23 characters, and the tabs start a
    // fourth line. Neither is wider than the 300 characters of row 1.
    log.appendText(QString(20, QLatin1Char('y')) + "\n\t\tz");
    EXPECT_EQ(log.maximumWidth(), 301);
    // Of the four lines only "short" remains: 5 characters and the cursor's column give 6. The
    // width must shrink when the widest line goes.
    log.removeLastLines(3);
    EXPECT_EQ(log.maximumWidth(), 6);
    // Tabs advance to multiples of 8, so "z" stands at column 16 and ends at 17; with the cursor's
    // column that is 18.
    log.appendText("\n\t\tz");
    EXPECT_EQ(log.maximumWidth(), 18);
    EXPECT_EQ(log.horizontalBar()->maximum(), 0);

    log.setLeftColumn(40);
    log.clear();
    // Without lines there is no extra column for the cursor either, and the view returns to column
    // 0 from wherever it was.
    EXPECT_EQ(log.maximumWidth(), 0);
    EXPECT_EQ(log.leftColumn(), 0);
}

TEST_F(TextLogColumns, EnsureVisibleBringsAFarColumnIntoView)
{
    // Column 250 with a length of 1 ends at 251, which becomes the right edge: with 50 columns
    // shown, the left column is 201.
    log.ensureVisible(TextPosition(250, 1), 1);
    EXPECT_EQ(log.leftColumn(), 251 - shown);
    // A column already in view scrolls nothing; one left of the view becomes the left column.
    log.ensureVisible(TextPosition(240, 1), 1);
    EXPECT_EQ(log.leftColumn(), 251 - shown);
    log.ensureVisible(TextPosition(5, 0), 1);
    EXPECT_EQ(log.leftColumn(), 5);

    // A found match far to the right is shown with its whole length.
    log.clear();
    log.appendText(QString(200, QLatin1Char('-')) + "NEEDLE");
    // The 200 dashes and 6 letters put the cursor at column 206, and its own cell ends at 207.
    EXPECT_EQ(log.leftColumn(), 207 - shown) << "appending at the end shows the cursor after the text";
    log.setLeftColumn(0);
    QRegExp needle("NEEDLE");
    ASSERT_TRUE(log.findFrom(TextPosition(0, 0), needle, false, false));
    // The match covers columns 200 to 205, so its end at 206 meets the right edge, one column less
    // than the cursor needed.
    EXPECT_EQ(log.leftColumn(), 206 - shown);
}

namespace {

// A log that is never shown, with its cursor in an empty part of row 0, so that the pixels read
// there belong to the cursor or the background.
struct TextLogCursor : ::testing::Test {
    TextLogWidget log;
    QPoint cell;
    void SetUp() override
    {
        log.resize(400, 200);
        log.appendText("abc");
        // The event is sent straight to the log, so the tests do not depend on the window system
        // giving it the focus.
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(&log, &in);
        // Clear of the glyphs, which may be wider than a column in a fallback font.
        log.setCursorPosition(TextPosition(12, 0));
        // The text starts 2 pixels from the left edge. With a character width of 7.5, column 12
        // starts at 2 + 90 = 92.
        cell = QPoint(int(2 + 12 * characterWidth(log)), 0);
    }
    // Each call renders the log anew, so a change of style or phase shows in the next reading.
    QRgb pixel(int dx, int dy) { return log.grab().toImage().pixel(cell + QPoint(dx, dy)); }
    QRgb text() const { return log.palette().text().color().rgb(); }
    bool cellIsBlank()
    {
        // Three cells wide from the cursor's column on, a whole row high, so that drawing which
        // reaches beyond the first cell is noticed too.
        return isBlank(log.grab().toImage(), QRect(cell, QSize(int(characterWidth(log)) * 3, lineHeight(log))));
    }
};

} // namespace

TEST_F(TextLogCursor, EachStyleIsDrawnAtTheCursor)
{
    // Two heights and two offsets tell the styles apart: an underline colours the bottom but not
    // the middle, a block and a bar colour the middle, and a bar ends before the fourth pixel.
    const int middle = lineHeight(log) / 2, bottom = lineHeight(log) - 1;
    const QRgb background = log.terminalColor(9, false).rgb();
    // With equal colours the comparisons below could not tell a drawn cursor from a missing one.
    ASSERT_NE(text(), background);
    EXPECT_EQ(log.cursorStyle(), TextLogWidget::UnderlineCursor);
    EXPECT_EQ(pixel(1, bottom), text());
    EXPECT_EQ(pixel(1, middle), background);

    log.setCursorStyle(TextLogWidget::BlockCursor);
    EXPECT_EQ(pixel(1, middle), text());

    log.setCursorStyle(TextLogWidget::BarCursor);
    EXPECT_EQ(pixel(1, middle), text());
    EXPECT_EQ(pixel(3, middle), background);

    log.setCursorStyle(TextLogWidget::NoCursor);
    EXPECT_EQ(pixel(1, middle), background);
    EXPECT_EQ(pixel(1, bottom), background);
}

TEST_F(TextLogCursor, ProgressDotsCountUpAfterThreeSeconds)
{
    log.setCursorStyle(TextLogWidget::ProgressDotsCursor);
    // Choosing the style starts the phase at -2, so two blinks pass with nothing drawn and the
    // third, reaching 1, shows the first dot.
    EXPECT_EQ(log.cursorPhase(), -2);
    log.blinkCursor();
    log.blinkCursor();
    EXPECT_TRUE(cellIsBlank());
    log.blinkCursor();
    EXPECT_EQ(log.cursorPhase(), 1);
    EXPECT_FALSE(cellIsBlank());
    // Three more blinks lead from 1 back to 0, so the phase wraps around and does not grow to 4.
    log.blinkCursor();
    log.blinkCursor();
    log.blinkCursor();
    EXPECT_EQ(log.cursorPhase(), 0);
}

TEST_F(TextLogCursor, TheCursorBlinksOnlyWithFocusAndOutsideAMouseSelection)
{
    // Qt reports a flash time of zero or less when cursors should not blink; the waits for a
    // change of phase would then run into their time limit.
    if (QApplication::cursorFlashTime() <= 0)
        GTEST_SKIP() << "the platform keeps cursors steady";
    EXPECT_EQ(log.cursorPhase(), 1);
    // Here the phase has to change by itself while the event loop runs, unlike below, where the
    // test calls blinkCursor.
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.cursorPhase() == 0; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.cursorPhase() == 1; }));

    // A selection in progress hides the cursor at once, and a blink that still arrives must not
    // bring it back. Ending the selection shows it without waiting for the next blink.
    log.startSelection(TextPosition(0, 0), TextPosition(0, 0), TextLogWidget::SelectCharacters);
    EXPECT_EQ(log.cursorPhase(), 0);
    log.blinkCursor();
    EXPECT_EQ(log.cursorPhase(), 0);
    log.stopMouseSelection();
    EXPECT_EQ(log.cursorPhase(), 1);

    // Losing the focus follows the same rule: phase 0 immediately, and a late blink changes
    // nothing.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&log, &out);
    EXPECT_EQ(log.cursorPhase(), 0);
    log.blinkCursor();
    EXPECT_EQ(log.cursorPhase(), 0);
}

TEST(TextLogSizes, TheLogAsksForFortyColumnsAndTheViewForItsLongestLine)
{
    TextLogWidget log;
    // The expected sizes are built from the log's own scroll bars and font, since both differ
    // between platforms. The height, 25 rows and the horizontal bar, also serves for the view
    // below.
    const int scrollBar = log.verticalBar()->width();
    const int rows = log.horizontalBar()->height() + 25 * lineHeight(log);
    EXPECT_EQ(log.sizeHint(), QSize(int(scrollBar + 40 * characterWidth(log)), rows));
    // The cast selects QWidget's cursor(), which is the mouse pointer and not the text cursor.
    EXPECT_EQ(static_cast<QWidget &>(log).cursor().shape(), Qt::IBeamCursor) << "before the mouse first moves over it";

    TextView view;
    // The 70 characters outweigh the tabbed line, where "z" ends at column 9, so 71 columns are
    // asked for.
    view.appendText("one\n" + QString(70, QLatin1Char('w')) + "\n\tz");
    EXPECT_EQ(view.cursorStyle(), TextLogWidget::NoCursor);
    EXPECT_EQ(view.sizeHint(), QSize(int(scrollBar + 71 * characterWidth(view)), rows)) << "the longest line and a column";
}

// Runs of one rendition are drawn at their columns: in a proportional font a coloured run would
// overlap the text before it or leave a gap.
TEST(TextLogSizes, TextIsSetInAFixedPitchFontSoRunsKeepToTheirCells)
{
    TextLogWidget log;
    const QFontMetricsF metrics(log.font());
    EXPECT_TRUE(QFontInfo(log.font()).fixedPitch()) << log.font().family().toStdString();
    // "i" and "W" differ most in proportional fonts, so equal widths show a fixed pitch. The
    // spaces below check that widths add up without rounding, which the placing of columns relies
    // on.
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("WWWW")));
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("    ")), 4 * characterWidth(log));

    // The shared list font, the application's monospace font setting, gives family and size.
    const QFont saved = *listViewFont();
    setListViewFont(QFont(log.font().family(), 17));
    TextLogWidget sized;
    setListViewFont(saved);
    EXPECT_EQ(sized.font().family(), log.font().family());
    EXPECT_EQ(sized.font().pointSize(), 17);
}

namespace {
// A hundred lines in a view of about ten rows that stays where it is put.
struct TextLogHundredRows : ::testing::Test {
    TextLogWidget log;
    void SetUp() override
    {
        // Without automatic scrolling the appended lines leave the top row at 0, where the tests
        // start.
        log.setAutoScroll(false);
        log.resize(300, 10 * lineHeight(log));
        // The text ends in a line break, so the log has 101 lines, the last one empty.
        for (int i = 0; i < 100; ++i)
            log.appendText(QStringLiteral("line %1\n").arg(i));
        log.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    }
};
} // namespace

TEST_F(TextLogHundredRows, AVerticalMoveIsToldBeforeTheTopRowAndTheBarChange)
{
    ASSERT_EQ(log.topLine(), 0);
    // Each move as told: the new column and row, then the top row and the bar's value at that moment.
    QVector<QVector<int>> moves;
    QObject::connect(&log, &TextLogWidget::contentsMoving, [&](int column, int row) {
        moves.append({column, row, log.topLine(), log.verticalBar()->value()});
    });
    // The second call asks for the row already at the top and must not be told again.
    log.setTopLine(10);
    log.setTopLine(10);
    EXPECT_EQ(moves, (QVector<QVector<int>>{{0, 10, 0, 0}})) << "told once, before anything moved";
    EXPECT_EQ(log.verticalBar()->value(), 10);
    // Dragging the bar moves it first, but the log's rows still follow the telling.
    log.verticalBar()->setValue(20);
    // The bar already stands at 20 while the log's top row is still 10, so a listener can compute
    // the distance from the top row but not from the bar.
    EXPECT_EQ(moves.value(1), (QVector<int>{0, 20, 10, 20}));
    EXPECT_EQ(log.topLine(), 20);
    log.setTopLine(-5);
    // The row told is the clamped one, 0 and not -5; likewise the last row below and not 50 more.
    EXPECT_EQ(moves.value(2), (QVector<int>{0, 0, 20, 20}));
    const int last = log.verticalBar()->maximum();
    log.setTopLine(last + 50);
    EXPECT_EQ(moves.value(3), (QVector<int>{0, last, 0, 0}));
    EXPECT_EQ(log.topLine(), last);
    EXPECT_TRUE(log.isAtEnd());
    // Four moves in all: to 10, to 20, to 0 and to the last row. Neither the repeated call nor the
    // clamping told an extra one.
    EXPECT_EQ(moves.size(), 4);
}

TEST_F(TextLogHundredRows, AMarkedLineIsBroughtJustIntoViewOnlyWhenAsked)
{
    // Bringing a line into view needs the size that the view has from its first paint.
    log.repaint();
    const int rows = log.contentsRect().height() / lineHeight(log);
    ASSERT_GT(rows, 2);
    log.setMarkedLine(log.line(50), false);
    EXPECT_EQ(log.topLine(), 0);
    log.setMarkedLine(log.line(60), true);
    EXPECT_EQ(log.markedLine(), log.line(60));
    // With 10 rows the top becomes 51, and rows 51 to 60 are shown: the least scrolling that
    // reaches a line below the view.
    EXPECT_EQ(log.topLine(), 61 - rows) << "the last row shows it";
    log.setMarkedLine(log.line(30), true);
    EXPECT_EQ(log.topLine(), 30) << "the first row shows it";
    log.setTopLine(25);
    log.setMarkedLine(log.line(30), true);
    EXPECT_EQ(log.topLine(), 25) << "the same line again changes nothing";
    log.setMarkedLine(log.line(25), true);
    EXPECT_EQ(log.topLine(), 25) << "a line in view stays where it is";
}

TEST(TextLogRows, ALogFilledBeforeItIsShownOpensAtItsEnd)
{
    // Both settings run through the same steps; only a log that scrolls automatically may open at
    // its end.
    for (const bool autoScroll : {true, false}) {
        TextLogWidget log;
        log.setAutoScroll(autoScroll);
        log.resize(300, 10 * lineHeight(log));
        for (int i = 0; i < 100; ++i)
            log.appendText(QStringLiteral("line %1\n").arg(i));
        EXPECT_EQ(log.topLine(), 0) << "nothing scrolls before the view has its size";
        log.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
        log.repaint();
        EXPECT_EQ(log.topLine(), autoScroll ? log.verticalBar()->maximum() : 0) << autoScroll;
        // With an empty range both settings would give 0, and the comparisons would not tell them
        // apart.
        ASSERT_GT(log.verticalBar()->maximum(), 0);
        // Shown at its end, it follows further text.
        log.appendText("more\n");
        EXPECT_EQ(log.topLine(), autoScroll ? log.verticalBar()->maximum() : 0) << autoScroll;
    }
}

// A view has no rows to scroll before it is first laid out; after that the same size shows as
// many rows as its font allows, also after the font changes.
TEST(TextLogRows, RowsAreCountedFromTheFirstResizeAndAgainForANewFont)
{
    TextLogWidget log;
    // The bar's height is added so that ten whole rows remain above it. Qt holds back the resize
    // event of a hidden widget until it is shown, so the log has no row count yet.
    log.resize(300, 10 * lineHeight(log) + log.horizontalBar()->height());
    for (int i = 0; i < 100; ++i)
        log.appendText(QStringLiteral("line %1\n").arg(i));
    EXPECT_EQ(log.visibleColumns(), -1);
    log.setTopLine(10);
    EXPECT_EQ(log.topLine(), 0) << "nothing to scroll before the first resize";
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    EXPECT_EQ(log.verticalBar()->pageStep(), 10);
    // The conversion cuts off the fraction, so a column that is only partly visible does not
    // count.
    EXPECT_EQ(log.visibleColumns(), int((log.contentsRect().width() - log.textLeft()) / characterWidth(log)));
    log.setFilterBoxVisible(true);
    ASSERT_LT(log.contentsRect().height() / lineHeight(log), 10) << "the header takes rows";
    EXPECT_EQ(log.verticalBar()->pageStep(), log.contentsRect().height() / lineHeight(log));

    QFont larger = log.font();
    // pointSize() is -1 for a font whose size was set in pixels, so that kind is doubled in
    // pixels.
    if (larger.pointSize() > 0)
        larger.setPointSize(2 * larger.pointSize());
    else
        larger.setPixelSize(2 * larger.pixelSize());
    log.setTextFont(larger);
    ASSERT_GT(lineHeight(log), log.contentsRect().height() / 10);
    EXPECT_EQ(log.verticalBar()->pageStep(), log.contentsRect().height() / lineHeight(log));
    // The hundred lines end in a line break, which makes 101. With 4 rows shown, for example, the
    // top row may go up to 97.
    EXPECT_EQ(log.verticalBar()->maximum(), 101 - log.contentsRect().height() / lineHeight(log))
        << "the last rows stay in reach";
}

// Making the pane smaller grows the range under a view that follows its output: it must go on
// following, while a view the user scrolled back stays where it is.
TEST(TextLogRows, AFollowingViewKeepsFollowingAfterItsPaneShrinks)
{
    TextLogWidget log;
    log.resize(300, 20 * lineHeight(log));
    log.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    for (int i = 0; i < 100; ++i)
        log.appendText(QStringLiteral("line %1\n").arg(i));
    ASSERT_EQ(log.topLine(), log.verticalBar()->maximum());
    const int before = log.verticalBar()->maximum();
    // Going from 20 rows to 8 raises the maximum by about 12, so a top row left unchanged would no
    // longer be at the end.
    log.resize(300, 8 * lineHeight(log));
    // Lets changes of layout that were queued by the resize take effect before the bar is read.
    QApplication::processEvents();
    ASSERT_GT(log.verticalBar()->maximum(), before) << "the smaller pane shows fewer rows";
    EXPECT_TRUE(log.isAtEnd());
    EXPECT_EQ(log.topLine(), log.verticalBar()->maximum()) << "the last line stays in view";
    log.appendText("more\n");
    EXPECT_EQ(log.topLine(), log.verticalBar()->maximum()) << "the new line comes into view";

    log.verticalBar()->setValue(5);
    EXPECT_FALSE(log.isAtEnd());
    log.appendText("and more\n");
    EXPECT_EQ(log.topLine(), 5) << "a view scrolled back stays put";
    log.setTopLine(log.verticalBar()->maximum());
    log.appendText("last\n");
    EXPECT_EQ(log.topLine(), log.verticalBar()->maximum()) << "back at the end, it follows again";
    log.setTopLine(5);
    // The log is cleared while scrolled back to row 5, so being at the end must come from clearing
    // and not from the earlier position.
    log.clear();
    EXPECT_TRUE(log.isAtEnd()) << "an emptied log starts at its end";
}

// A point rounds to the nearest column boundary, also left of the text and with a character
// width that is not a whole number of pixels.
TEST(TextLogRows, APointLeftOfTheTextRoundsToTheNearestColumn)
{
    TextLogWidget log;
    QFont font = log.font();
    // Tries sizes in quarter points until the width has a fraction; if the first font already has
    // one, the loop does not run.
    for (qreal size = 7; size < 20 && characterWidth(log) == std::floor(characterWidth(log)); size += 0.25) {
        font.setPointSizeF(size);
        log.setTextFont(font);
    }
    const qreal width = characterWidth(log);
    if (width == std::floor(width))
        GTEST_SKIP() << "no font size here gives a fractional character width";
    log.resize(300, 100);
    log.appendText("abc");
    const int left = log.contentsRect().left() + log.textLeft(), y = log.contentsRect().top() + 2;
    // At a width of 7.5, points 1 to 3 pixels left are less than half a cell away and belong to
    // column 0; rounding down would give -1. A point 8 pixels left is a whole cell away and gives
    // -1.
    for (int x = 1; x < width / 2; ++x)
        EXPECT_EQ(log.positionAt(QPoint(left - x, y)).x(), 0) << x << " pixels left, width " << width;
    EXPECT_EQ(log.positionAt(QPoint(left - int(std::ceil(width)), y)).x(), -1) << "a whole cell left";
}

TEST(TextLogRows, HiddenLinesAreSkippedBetweenLineIndexesAndRows)
{
    TextLogWidget log;
    log.appendText("a one\nb\nc one\nd\ne one");
    EXPECT_FALSE(log.hasHiddenLines());
    // Without a filter both directions return their argument, even beyond the five lines.
    EXPECT_EQ(log.lineIndexOfRow(7), 7);
    EXPECT_EQ(log.visualRow(7), 7);
    log.setFilterText("one");
    ASSERT_TRUE(log.hasHiddenLines());
    const struct {
        int line, row;
    } rows[] = {{0, 0}, {2, 1}, {4, 2}, {5, 3}, {7, 5}};
    for (const auto &r : rows)
        EXPECT_EQ(log.visualRow(r.line), r.row) << r.line;
    EXPECT_EQ(log.visualRow(3), 2) << "a hidden line counts the shown lines before it";
    const struct {
        int row, line;
    } lines[] = {{0, 0}, {1, 2}, {2, 4}, {3, 5}, {4, 6}};
    for (const auto &l : lines)
        EXPECT_EQ(log.lineIndexOfRow(l.row), l.line) << l.row;
    EXPECT_EQ(log.visualPosition(TextPosition(3, 4)), QPoint(3, 2));
}

TEST(TextLogSizes, TheLeftMarginMakesRoomForLineIconsAndFollowsTheFont)
{
    TextLogWidget log;
    EXPECT_EQ(log.textLeft(), 2);
    log.setShowLineIcons(true);
    const int height = lineHeight(log);
    // The margin is one and a half rows in whole pixels: a height of 17 gives 17 + 8 = 25.
    EXPECT_EQ(log.textLeft(), height + height / 2);
    QFont larger = log.font();
    larger.setPointSize(larger.pointSize() * 2);
    log.setTextFont(larger);
    EXPECT_EQ(log.font(), larger);
    EXPECT_EQ(log.textLeft(), lineHeight(log) + lineHeight(log) / 2);
    EXPECT_GT(log.textLeft(), height + height / 2);
    log.setShowLineIcons(false);
    EXPECT_EQ(log.textLeft(), 2);
}

namespace {
// Lines that begin with "!" carry a red marker.
class MarkedLine : public TextLogWidgetLine
{
public:
    using TextLogWidgetLine::TextLogWidgetLine;
    // An invalid QColor stands for a line without a marker.
    QColor markerColor() const override { return text().startsWith('!') ? QColor(Qt::red) : QColor(); }
    const QPixmap *icon() const override
    {
        // One picture serves the lines of the class and lives until the program ends, so the
        // returned pointer stays valid. It is made at the first call, because a QPixmap needs the
        // running application.
        static const QPixmap blue = [] {
            QPixmap square(8, 8);
            square.fill(Qt::blue);
            return square;
        }();
        return text().startsWith('!') ? &blue : nullptr;
    }
};

class MarkedLog : public TextLogWidget
{
public:
    // The log makes its lines through this method, so appended text becomes lines with markers and
    // icons.
    TextLogWidgetLine *createLine(const QString &text, TextAttributes attributes) override
    {
        return new MarkedLine(text, attributes);
    }
};
} // namespace

TEST(TextLogScrollBar, MarkersAndTheCursorLineStandAtTheirRowsInTheGroove)
{
    MarkedLog log;
    log.resize(300, 240);
    log.appendText("!a\nb\nc\n!d");
    TextLogWidgetVerticalScrollBar *bar = log.verticalBar();
    // Taken before markers are switched on, to compare the places where none may be drawn.
    const QImage plain = bar->grab().toImage();
    // The style decides where the groove lies between its buttons, so the test describes the bar
    // to it and asks.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.pageStep = bar->pageStep();
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    ASSERT_GT(groove.height(), 20);
    ASSERT_LE(groove.bottom(), bar->height());
    log.setShowScrollBarMarkers(true);
    const QImage marked = bar->grab().toImage();
    // A clear lead of red over the other two channels is enough; the exact shade is not fixed.
    const auto reddish = [](QColor c) { return c.red() > c.green() + 60 && c.red() > c.blue() + 60; };
    const int middle = groove.left() + groove.width() / 2;
    // Row 0 at the groove's top, row 3 (the last of four) at its bottom, nothing between.
    EXPECT_TRUE(reddish(marked.pixelColor(middle, groove.top() + 1)));
    EXPECT_TRUE(reddish(marked.pixelColor(middle, groove.bottom())));

    EXPECT_EQ(marked.pixelColor(middle, groove.center().y()), plain.pixelColor(middle, groove.center().y()));
    EXPECT_EQ(marked.pixelColor(1, groove.top() + 1), plain.pixelColor(1, groove.top() + 1)) << "markers are 5 pixels wide";

    // The cursor's line: one pixel across the bar at its row.
    log.setCursorPosition(TextPosition(0, 1));
    bar->setShowCursorMarker(true);
    const QImage withCursor = bar->grab().toImage();
    // A row's place is its number divided by the shown lines less one: row 1 of four stands a
    // third of the way down, 70 pixels in a groove of 210.
    const int y = groove.top() + int(groove.height() / 3.0);
    EXPECT_EQ(withCursor.pixelColor(0, y), log.terminalColor(8, false));
    EXPECT_EQ(withCursor.pixelColor(bar->width() - 1, y), log.terminalColor(8, false));

    // One shown line gives no scale: neither markers nor the cursor line.
    log.setFilterText("!a");
    ASSERT_EQ(log.visibleLineCount(), 1);
    log.setShowScrollBarMarkers(false);
    const QImage oneLine = bar->grab().toImage();
    log.setShowScrollBarMarkers(true);
    EXPECT_EQ(bar->grab().toImage(), oneLine);
}

TEST(TextLogRows, IconsStandCentredInTheMarginAndTheMarkedLineIsFramedFaintly)
{
    MarkedLog log;
    log.setShowLineIcons(true);
    log.resize(300, 240);
    log.appendText("!a\nb");
    log.setMarkedLine(log.line(1), false);
    const QImage shown = log.grab().toImage();
    const QRect area = log.contentsRect();
    const int height = lineHeight(log), margin = log.textLeft();
    // Despite its name this is the top-left pixel of the centred 8 by 8 icon. With a height of 18
    // the margin is 27, and the icon starts at 9, 5; its last pixel is 7 further on, and 8 further
    // is outside.
    const QPoint centre(area.left() + (margin - 8) / 2, area.top() + (height - 8) / 2);
    EXPECT_EQ(shown.pixelColor(centre), QColor(Qt::blue)) << "at its own size";
    EXPECT_EQ(shown.pixelColor(centre + QPoint(7, 7)), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(centre + QPoint(8, 8)), log.palette().color(QPalette::Base));
    EXPECT_EQ(shown.pixelColor(centre + QPoint(0, height)), log.palette().color(QPalette::Base)) << "the icon row only";
    // The frame: the text colour at a fifth over the base.
    const QColor base = log.palette().color(QPalette::Base), text = log.palette().color(QPalette::Text);
    // The leftmost pixel halfway down row 1 lies on the frame's left side, clear of the text.
    const QColor frame = shown.pixelColor(area.left(), area.top() + height + height / 2);
    // Black on white gives 255 * 0.8 = 204; the tolerance of 3 allows for rounding when the
    // colours are mixed.
    EXPECT_NEAR(frame.red(), base.red() * 0.8 + text.red() * 0.2, 3);
    EXPECT_NEAR(frame.green(), base.green() * 0.8 + text.green() * 0.2, 3);
}
