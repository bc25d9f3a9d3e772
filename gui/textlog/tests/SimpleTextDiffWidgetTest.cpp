// The row-for-row difference view: marked runs within differing rows, rows for the longer list,
// stepping through the differing rows with a stop at none, the views scrolling together, and the
// marks drawn in the scheme's red without covering the text beside them.
#include "TextLogTexts.h"
#include "WindowScreenshot.h"

#include <gui/textlog/SimpleTextDiffWidget.h>
#include <gui/textlog/TextView.h>
#include <settings/ColorSchemes.h>

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace {
// Start and end of a marked run as they stand in the row texts, so the expected rows can be put
// together from plain pieces.
const QString red = QStringLiteral("\33[31m"), off = QStringLiteral("\33[0m");

struct SimpleTextDiff : ::testing::Test {
    SimpleTextDiffWidget widget{"left", "right"};
    void SetUp() override { widget.resize(500, 300); }
    // The selected row of each view, -1 when nothing is selected.
    std::pair<int, int> selectedRows()
    {
        // The row is the y of the selection's start. It counts only when some text is selected, so
        // a cleared selection reads as -1 whatever position it started from.
        auto row = [](TextLogWidget *view) { return view->selectedText().isEmpty() ? -1 : view->selectionStart().y(); };
        return {row(widget.leftView), row(widget.rightView)};
    }
};
} // namespace

TEST_F(SimpleTextDiff, RowsPairLinesByPositionAndMarkTheRunsThatDiffer)
{
    struct Case {
        QString left, right, leftRow, rightRow;
    };
    // Texts are compared position by position. In "abc" against "xbz" the middle "b" agrees, so
    // each side gets two marked runs. Where one text ends early, as "ab" against "abcd", the
    // shorter side still gets an empty run, red directly followed by off. The last case checks
    // that characters outside Latin-1 are marked whole.
    const Case cases[] = {
        {"same", "same", "same", "same"},
        {"abc", "xbz", red + "a" + off + "b" + red + "c" + off, red + "x" + off + "b" + red + "z" + off},
        {"", "tail", red + off, red + "tail" + off},
        {"ab", "abcd", "ab" + red + off, "ab" + red + "cd" + off},
        {"a\u2192\u4f60", "a\u2192\u597d", "a\u2192" + red + "\u4f60" + off, "a\u2192" + red + "\u597d" + off},
    };
    SimpleTextDiffWidget pairs(QStringLiteral("Left"), QStringLiteral("Right"));
    for (const Case &c : cases) {
        QString leftRow, rightRow;
        // One widget takes all the cases, so its list of differing rows keeps growing. The size
        // before the call shows whether this pair added a row.
        const size_t differing = pairs.differentRows.size();
        pairs.appendLinePair(c.left, c.right, leftRow, rightRow);
        EXPECT_EQ(leftRow, c.leftRow) << c.left.toStdString();
        EXPECT_EQ(rightRow, c.rightRow) << c.right.toStdString();
        EXPECT_EQ(pairs.differentRows.size() - differing, c.left != c.right ? 1u : 0u) << c.left.toStdString();
    }
    EXPECT_EQ(pairs.rowCount, 5);
    EXPECT_EQ(pairs.differentRows, (std::vector<int>{1, 2, 3, 4}));

    // Three lines against five: five rows, the last two facing empty left texts.
    widget.append({"a", "b", "c"}, {"a", "B", "c", "d", ""});
    EXPECT_EQ(widget.rowCount, 5);
    EXPECT_EQ(widget.differentRows, (std::vector<int>{1, 3}));
    // Row 3 has no left line and faces "d", so it holds an empty marked run. Row 4 faces an empty
    // line with a missing one; both texts are empty, so it counts as equal and is not in the list
    // {1, 3}.
    EXPECT_EQ(texts(*widget.leftView), (QStringList{"a", red + "b" + off, "c", red + off, ""}));
    EXPECT_EQ(texts(*widget.rightView), (QStringList{"a", red + "B" + off, "c", red + "d" + off, ""}));
    // A later call adds rows below, numbered on.
    widget.append({"x"}, {"y"});
    EXPECT_EQ(widget.rowCount, 6);
    EXPECT_EQ(widget.differentRows.back(), 5);
    EXPECT_EQ(widget.leftView->lineText(5), red + "x" + off);
}

TEST_F(SimpleTextDiff, SteppingCyclesThroughTheDifferingRowsWithAStopAtNone)
{
    // Rows 1 and 3 differ, so the stops in order are 1, 3, none and then 1 again; stepping back
    // takes the same round the other way.
    widget.append({"a", "b", "c", "d"}, {"a", "B", "c", "D"});
    QApplication::processEvents();
    // The queued first step shows the first differing row.
    EXPECT_EQ(selectedRows(), std::make_pair(1, 1));
    widget.locateNextDifferentLine();
    EXPECT_EQ(selectedRows(), std::make_pair(3, 3));
    widget.locateNextDifferentLine();
    EXPECT_EQ(selectedRows(), std::make_pair(-1, -1));
    widget.locateNextDifferentLine();
    EXPECT_EQ(selectedRows(), std::make_pair(1, 1));
    widget.locatePreviousDifferentLine();
    EXPECT_EQ(selectedRows(), std::make_pair(-1, -1));
    widget.locatePreviousDifferentLine();
    EXPECT_EQ(selectedRows(), std::make_pair(3, 3));

    // Without differing rows the only stop is none, so steps in either direction must leave both
    // selections empty.
    SimpleTextDiffWidget equal("left", "right");
    equal.append({"a", "b"}, {"a", "b"});
    for (int step = 0; step < 3; ++step) {
        step % 2 ? equal.locatePreviousDifferentLine() : equal.locateNextDifferentLine();
        EXPECT_TRUE(equal.leftView->selectedText().isEmpty() && equal.rightView->selectedText().isEmpty());
    }
}

TEST_F(SimpleTextDiff, TheViewsScrollTogether)
{
    // With 200 rows in a widget 300 pixels high, rows 120 and 40 can both become the top line.
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines.append(QString::number(i));
    widget.append(lines, lines);
    widget.show();
    QApplication::processEvents();
    // Each view is scrolled once, to show that the link works in both directions.
    widget.rightView->setTopLine(120);
    EXPECT_EQ(widget.leftView->topLine(), 120);
    widget.leftView->setTopLine(40);
    EXPECT_EQ(widget.rightView->topLine(), 40);
}

TEST_F(SimpleTextDiff, MarkedRunsAreRedAndKeepToTheirColumns)
{
    // The current scheme is shared by the whole process. The test sets its own red so the pixel
    // check does not depend on a default, and puts a plain scheme back at the end.
    ColorScheme scheme;
    scheme.entries[ColorScheme::Error].color = QColor(0xdd, 0, 0);
    ColorSchemes::instance().setCurrentScheme(scheme);
    widget.append({"0000: 11 22 33"}, {"0000: 11 2F 33"});
    widget.show();
    QApplication::processEvents();
    // The queued first step has just selected the only differing row. One more step reaches the
    // stop at none, so no selection fill lies over the colours being checked.
    widget.locateNextDifferentLine();
    saveWindowScreenshot(&widget);
    const QImage image = widget.rightView->grab().toImage();
    const QRect text = widget.rightView->contentsRect();
    // Kept as a fraction, because a rounded width would shift the later columns by several pixels.
    const qreal cell = QFontMetricsF(widget.rightView->font()).horizontalAdvance(QLatin1Char(' '));
    const int height = QFontMetrics(widget.rightView->font()).lineSpacing();
    // Columns 0-8 ("0000: 11 ") are plain, column 10 ("F") is red, columns 11-13 plain again.
    auto redIn = [&](int firstColumn, int lastColumn) {
        // Stays a pixel inside the outer edges, so that smoothed edges of neighbouring characters
        // do not count. For column 10 that is from 10 cells plus one pixel to 11 cells less one.
        for (int x = int(text.left() + firstColumn * cell) + 1; x < int(text.left() + (lastColumn + 1) * cell) - 1; ++x)
            for (int y = text.top(); y < text.top() + height; ++y) {
                const QColor pixel = image.pixelColor(x, y);
                // The scheme's red of 0xdd is 221, well above 150, so partly blended pixels of the
                // character count as well.
                if (pixel.red() > 150 && pixel.green() < 90 && pixel.blue() < 90)
                    return true;
            }
        return false;
    };
    EXPECT_FALSE(redIn(0, 8));
    EXPECT_TRUE(redIn(10, 10));
    EXPECT_FALSE(redIn(11, 13));
    ColorSchemes::instance().setCurrentScheme(ColorScheme());
}
