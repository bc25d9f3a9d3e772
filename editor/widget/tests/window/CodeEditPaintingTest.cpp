// What the editor draws, sampled at a few pixels of each view's screenshot: line numbers, the
// caret, the selection, the current line, fold markers, squiggles, row fills and scroll-bar marks;
// and that an edit repaints every row it changes, and little more.
#include "CodeEditWidgetSupport.h"
#include "KeptBreakpoints.h"

#include <buffer/CodeEditLineAnnotation.h>
#include <view/CodeEditScrollBar.h>
#include <view/CodeEditView.h>
#include <widget/SourceLineDebugger.h>
#include <input/CodeEditHost.h>

#include <settings/ColorSchemes.h>
#include <WindowScreenshot.h>

#include <QImage>
#include <QMap>
#include <QTest>
#include <QPaintEvent>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cstring>
#include <functional>

namespace {

// Pixels are mostly compared for exact equality, so the roles have clearly different colours and
// one sample tells what was painted there. A new role needs a colour that none of these uses.
const QColor caretRed(255, 0, 0);
const QColor blockGreen(0, 200, 0);
const QColor selectionBlue(0, 0, 230);
const QColor cursorLineYellow(250, 250, 120);
const QColor foldPurple(150, 0, 150);
const QColor errorOrange(255, 120, 0);
const QColor numberGrey(90, 90, 90);
const QColor numberHighlight(20, 20, 200);
const QColor background(255, 255, 255);

// Gives the painting tests a known colour scheme, a picture of the first view and the geometry to
// find a row or column in it. A test samples the picture where a mark must be and, as a control,
// where it must not be.
class CodeEditPaintingTest : public CodeEditWidgetTest
{
protected:
    void SetUp() override
    {
        // The current scheme belongs to a shared instance and outlives the test, so it is kept
        // here and put back in TearDown(). Tests may therefore change the scheme without restoring
        // it themselves.
        saved = ColorSchemes::instance().currentScheme();
        ColorScheme scheme;
        scheme.entries[CodeEdit::EditorBackgroundEntry].color = background;
        scheme.entries[CodeEdit::EditorTextEntry].color = Qt::black;
        scheme.entries[CodeEdit::InsertCursorEntry].color = caretRed;
        scheme.entries[CodeEdit::OverwriteCursorEntry].color = blockGreen;
        scheme.entries[CodeEdit::EditorSelectionEntry].color = selectionBlue;
        scheme.entries[CodeEdit::CursorLineEntry].color = cursorLineYellow;
        scheme.entries[CodeEdit::FoldRuleEntry].color = foldPurple;
        // Both fold entries get the same purple, so a test need not know whether a fold rule is
        // drawn highlighted.
        scheme.entries[CodeEdit::FoldRuleHighlightEntry].color = foldPurple;
        scheme.entries[CodeEdit::ErrorEntry].color = errorOrange;
        scheme.entries[CodeEdit::LineNumberEntry].color = numberGrey;
        scheme.entries[CodeEdit::LineNumberHighlightEntry].color = numberHighlight;
        // Set before the base class sets up, so that anything reading the current scheme there
        // already gets the test's colours.
        ColorSchemes::instance().setCurrentScheme(scheme);
        CodeEditWidgetTest::SetUp();
        // A steady caret is shown in every picture.
        edit->insertCaretStyle = CodeEdit::BarCaret;
        edit->overwriteCaretStyle = CodeEdit::BlockCaret;
    }
    void TearDown() override { ColorSchemes::instance().setCurrentScheme(saved); }

    // The suffix names just the saved screenshot of the whole editor. The returned picture is of
    // view 0 alone, so its coordinates start at that view's top left corner, which is what
    // rowTop() and columnLeft() count from.
    QImage shot(const QString &suffix = QString())
    {
        saveWindowScreenshot(edit.get(), suffix);
        return edit->view(0)->grab().toImage();
    }
    // Takes a display row, not a line number: below a collapsed fold the two differ. It holds
    // while the view is not scrolled down.
    int rowTop(int row) const { return row * edit->lineHeight; }
    // The character width may have a fraction, and the product is cut to whole pixels: at a width
    // of 7.5, column 3 starts 22 pixels right of the margin. It assumes that the view is not
    // scrolled sideways.
    int columnLeft(int column) const { return edit->leftMargin() + int(column * edit->averageCharWidth); }
    // Whether any pixel of the rectangle has the colour.
    static bool contains(const QImage &image, const QRect &area, const QColor &colour)
    {
        // QRect's bottom() and right() name the last pixel inside the rectangle, hence the <= in
        // both loops. The colour must match exactly, so pixels blended with their surroundings do
        // not count.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    }

    // Whether anything but the background is drawn in the rectangle.
    static bool inked(const QImage &image, const QRect &area)
    {
        // The rectangle has to lie inside the image. Outside it pixelColor() returns an invalid
        // colour, which differs from the background and would count as ink.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y) != background)
                    return true;
        return false;
    }

    ColorScheme saved;
};

TEST_F(CodeEditPaintingTest, NumberColumnGrowsWithTheLineCount)
{
    setNumberedLines(99);
    // The column is two characters wider than the digits of the last line number: 99 lines give 2
    // + 2, 100 lines give 3 + 2, and 10000 lines give 5 + 2.
    EXPECT_EQ(edit->lineNumberWidth(), 4 * edit->numberCharWidth);
    setNumberedLines(100);
    EXPECT_EQ(edit->lineNumberWidth(), 5 * edit->numberCharWidth);
    setNumberedLines(10000);
    EXPECT_EQ(edit->lineNumberWidth(), 7 * edit->numberCharWidth);
    edit->lineNumberMode = CodeEdit::NoNumbers;
    EXPECT_EQ(edit->lineNumberWidth(), 0);
    EXPECT_EQ(edit->leftMargin(), edit->iconGutterWidth + edit->foldGutterWidth);
}

TEST_F(CodeEditPaintingTest, EveryTenthLineIsNumberedInAViewWithoutFocus)
{
    setNumberedLines(30);
    ScopedSetting mode("Text Editor/Line Number Mode", "Every 10 Lines");
    // With no current view the caret's line gets no special treatment; the check after the loop
    // makes sure that its highlighted number is not drawn in row 0.
    edit->setCurrentView(nullptr);
    const QImage image = shot();
    const QRect numbers(edit->iconGutterWidth, 0, edit->lineNumberWidth(), edit->lineHeight);
    // Rows count from 0, so the lines numbered 10 and 20 are rows 9 and 19. The other rows must be
    // blank, the first one included.
    for (int line = 0; line < 20; ++line)
        EXPECT_EQ(contains(image, numbers.translated(0, rowTop(line)), numberGrey), line == 9 || line == 19) << line;
    EXPECT_FALSE(contains(image, numbers.translated(0, rowTop(0)), numberHighlight));
    edit->selectView(0);
}

TEST_F(CodeEditPaintingTest, CaretBarAndBlockTakeTheirOwnColours)
{
    edit->setLines({"abcdef", "ghijkl"});
    edit->setCaret({1, 3});
    edit->setCaretEnabled(true, edit->caretPosition());
    QImage image = shot("insert");
    const int x = columnLeft(3);
    // These three samples fix the bar's shape: columns x and x + 1 are red, one near the top and
    // one at the bottom of the row, while x + 3 is already outside.
    EXPECT_EQ(image.pixelColor(x, rowTop(1) + 1), caretRed);
    EXPECT_EQ(image.pixelColor(x + 1, rowTop(1) + edit->lineHeight - 1), caretRed);
    EXPECT_NE(image.pixelColor(x + 3, rowTop(1) + 1), caretRed);
    EXPECT_FALSE(contains(image, QRect(x, rowTop(0), 2, edit->lineHeight), caretRed));

    // A block caret is drawn in the overwrite colour even when only its style is a block.
    edit->insertCaretStyle = CodeEdit::BlockCaret;
    image = shot("block");
    // This pixel lay outside the bar in the picture before, so its colour comes from the block.
    EXPECT_EQ(image.pixelColor(x + 3, rowTop(1) + 1), blockGreen);
    // A bar in overwrite mode still takes the insert colour.
    edit->insertCaretStyle = CodeEdit::BarCaret;
    edit->overwriteCaretStyle = CodeEdit::BarCaret;
    edit->setOverwrite(true);
    image = shot("overwrite-bar");
    EXPECT_EQ(image.pixelColor(x, rowTop(1) + 1), caretRed);
    edit->setOverwrite(false);
    edit->caretOff();
    image = shot("off");
    EXPECT_FALSE(contains(image, QRect(x, rowTop(1), 2, edit->lineHeight), caretRed));
}

TEST_F(CodeEditPaintingTest, SelectionAndCurrentLineFillTheirRows)
{
    // At full opacity the selection has exactly the scheme's colour; a lower one would blend it
    // with what lies below, and the comparisons would fail.
    ScopedSetting opacity("Text Editor/Selection Opacity", "100");
    ScopedSetting cursorLine("Text Editor/Highlight Cursor Line", "Yes");
    edit->setLines({"first line", "second line", "third line", "fourth"});
    edit->setCaret({3, 2});
    QImage image = shot("current-line");
    // Column 40 lies beyond the longest of the lines, so no letter can cover the sample, and a hit
    // shows that the fill runs on past the end of the text.
    const int far = columnLeft(40);
    EXPECT_EQ(image.pixelColor(far, rowTop(3) + 1), cursorLineYellow);
    EXPECT_EQ(image.pixelColor(far, rowTop(2) + 1), background);

    // A stream selection takes row 0 from column 6 on, the whole of row 1 and row 2 up to column
    // 5. So column 7 is selected in row 0 but not in row 2.
    edit->setSelection({{0, 6}, {2, 5}, CodeEditSelection::Stream});
    image = shot("selection");
    EXPECT_EQ(image.pixelColor(columnLeft(2), rowTop(0) + 1), background);
    EXPECT_EQ(image.pixelColor(columnLeft(7), rowTop(0) + 1), selectionBlue);
    EXPECT_EQ(image.pixelColor(far, rowTop(1) + 1), selectionBlue);
    EXPECT_EQ(image.pixelColor(columnLeft(3), rowTop(2) + 1), selectionBlue);
    EXPECT_EQ(image.pixelColor(columnLeft(7), rowTop(2) + 1), background);
    // With a selection the caret line is not highlighted.
    EXPECT_EQ(image.pixelColor(far, rowTop(3) + 1), background);
}

TEST_F(CodeEditPaintingTest, CollapsedFoldDrawsAPlusAndSkipsItsBody)
{
    setFoldedSource({"int f()", "{", "  a;", "  b;", "}", "tail();"});
    ASSERT_GT(edit->foldGutterWidth, 0);
    // These formulas repeat the geometry of the painted marker and have to change with it. With a
    // line height of 16 and a fold gutter of 18, s is 12, already even, and q is (12 - 6) / 2 = 3:
    // a sample 3 pixels from the centre c lies on an arm of the sign.
    const int s = qMin(edit->lineHeight, 2 * edit->foldGutterWidth / 3) & ~1;
    const int c = edit->leftMargin() - edit->foldGutterWidth / 2 - 1;
    const int centre = rowTop(1) + edit->lineHeight / 2;
    const int q = (s - qMax(4, s / 4 * 2)) / 2;
    QImage image = shot("expanded");
    // An open fold shows a minus: the horizontal arm is there and the vertical one is not. The
    // same two points are sampled after collapsing, when both must be drawn.
    EXPECT_EQ(image.pixelColor(c - q, centre), foldPurple);
    EXPECT_NE(image.pixelColor(c, centre - q), foldPurple);
    // An open fold runs its rule down to the row's bottom and through the body.
    EXPECT_EQ(image.pixelColor(c, rowTop(1) + edit->lineHeight - 1), foldPurple);
    EXPECT_EQ(image.pixelColor(c, rowTop(2) + 2), foldPurple);

    edit->lines.setCollapsed(1, 0, true);
    edit->visibleLinesChanged();
    image = shot("collapsed");
    EXPECT_EQ(image.pixelColor(c, centre - q), foldPurple);
    EXPECT_EQ(image.pixelColor(c - q, centre), foldPurple);
    EXPECT_EQ(edit->lineOfRow(2), 5);
    // The row after the fold shows "tail();": its text starts with ink.
    EXPECT_TRUE(inked(image, QRect(columnLeft(0), rowTop(2), int(3 * edit->averageCharWidth), edit->lineHeight)));
    EXPECT_FALSE(inked(image, QRect(columnLeft(0), rowTop(3), int(6 * edit->averageCharWidth), edit->lineHeight)));
}

TEST_F(CodeEditPaintingTest, DiagnosticsAreUnderlinedWithAWave)
{
    edit->setLines({"int value = broken;", "next"});
    edit->setCaret({1, 0});
    // Start 12 and length 6 cover the word "broken". The last argument is the severity: 0 is an
    // error here, and the 1 used below is a warning.
    edit->lines.line(0)->setAnnotations(CodeEditLineAnnotation::Diagnostic,
                                         {new CodeEditLineDiagnosticAnnotation(12, 6, "unknown name", 0)});
    const QImage image = shot();
    // The band runs from the baseline to the bottom of the row, below most of each letter, which
    // is where the wave is drawn.
    const QRect band(columnLeft(12), rowTop(0) + edit->ascent, int(6 * edit->averageCharWidth),
                     edit->lineHeight - edit->ascent);
    // Accepts a range around the error colour (255, 120, 0) and not just that value, because
    // pixels at the edge of the wave may be blended with the background.
    auto near = [&](const QRect &area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor p = image.pixelColor(x, y);
                if (p.red() > 200 && p.green() > 60 && p.green() < 180 && p.blue() < 100)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(near(band));
    // Eight columns to the left the band covers columns 4 to 9, where "value" stands without a
    // diagnostic; the next check does the same for the row below.
    EXPECT_FALSE(near(band.translated(-int(8 * edit->averageCharWidth), 0)));
    EXPECT_FALSE(near(band.translated(0, edit->lineHeight)));

    // A warning waves and shows its message only in the scheme's warning colour; without one
    // neither is drawn.
    ScopedSetting inline_("Text Editor/Show Inline Diagnostics", "Yes");
    // "next" ends at column 4 and a square and a blank come before the message, so columns 6 to 8
    // are inside the message when it is drawn.
    const QRect message(columnLeft(6), rowTop(1), int(3 * edit->averageCharWidth), edit->lineHeight);
    edit->lines.line(1)->setAnnotations(CodeEditLineAnnotation::Diagnostic,
                                         {new CodeEditLineDiagnosticAnnotation(0, 4, "unused", 1)});
    // Clear of the caret at the line's start.
    const QRect warningBand(columnLeft(1) + 1, rowTop(1) + edit->ascent, int(3 * edit->averageCharWidth) - 1,
                            edit->lineHeight - edit->ascent);
    QImage warned = shot("no-warning-colour");
    EXPECT_FALSE(inked(warned, warningBand));
    EXPECT_FALSE(inked(warned, message));
    // The scheme is copied, extended and set again, so the colours from SetUp() stay as they are
    // and the warning colour is the one thing that differs between the two pictures.
    ColorScheme scheme = ColorSchemes::instance().currentScheme();
    scheme.entries[CodeEdit::WarningHighlightEntry].color = errorOrange;
    ColorSchemes::instance().setCurrentScheme(scheme);
    warned = shot("warning-colour");
    EXPECT_TRUE(inked(warned, warningBand));
    EXPECT_TRUE(inked(warned, message));
}

// Without the icon gutter the row fill is the only mark of a bookmark or a breakpoint; with it,
// the gutter's icons mark them and the text keeps its background.
TEST_F(CodeEditPaintingTest, BookmarksAndBreakpointsFillTheTextAreaOnlyWithoutTheIconGutter)
{
    KeptBreakpoints breakpoints;
    // The map goes from a line number, counted from 1, to a state, so this enabled breakpoint is
    // in row 1. Line flags count from 0, which puts the bookmark in row 0.
    breakpoints.states = {{2, 1}};
    for (const bool gutterShown : {false, true}) {
        SCOPED_TRACE(gutterShown ? "icon gutter" : "no icon gutter");
        ScopedSetting gutter("Text Editor/Icon Gutter", gutterShown ? "Yes" : "No");
        edit->setLines({"a", "b", "c"});
        edit->lines.setLineFlags(0, CodeEditLine::Bookmark);
        edit->setCaret({2, 0});
        const QImage image = shot(gutterShown ? "gutter" : "no-gutter");
        // SetUp() names no colour for a bookmark or a breakpoint, so the expected fills are
        // written out here. The sample is at column 20, clear of the one-letter text.
        EXPECT_EQ(image.pixelColor(columnLeft(20), rowTop(0) + 1), gutterShown ? background : QColor("#00FFFF"));
        EXPECT_EQ(image.pixelColor(columnLeft(20), rowTop(1) + 1), gutterShown ? background : QColor("#FFC0C0"));
        EXPECT_EQ(image.pixelColor(columnLeft(20), rowTop(2) + 1), background);
        // The gutter's width must follow the setting before the icons are looked at: with a width
        // of 0 iconDrawn() has no pixels to examine and returns false for whatever row it is
        // given.
        ASSERT_EQ(edit->iconGutterWidth > 0, gutterShown);
        const auto iconDrawn = [&](int row) {
            const QColor gutterColour = edit->palette().color(QPalette::Button);
            for (int y = rowTop(row); y < rowTop(row + 1); ++y)
                for (int x = 0; x < edit->iconGutterWidth; ++x)
                    if (image.pixelColor(x, y) != gutterColour)
                        return true;
            return false;
        };
        if (gutterShown) {
            EXPECT_TRUE(iconDrawn(0)) << "the bookmark";
            EXPECT_TRUE(iconDrawn(1)) << "the breakpoint";
            EXPECT_FALSE(iconDrawn(2));
        }
    }
}

// A stopped session that knows the editor's file, with code on the lines it is given.
class StoppedSession : public SourceLineDebugger
{
public:
    explicit StoppedSession(QSet<int> codeLines) : codeLines(std::move(codeLines)) {}
    int debugState() override { return state; }
    QString debuggerFileName(const Path &) override { return QStringLiteral("main.c"); }
    qint64 sourceLineAddress(const Path &, int line) override { return codeLines.contains(line) ? 0x100 + line : -1; }

    // 3 is a stopped session; the test sets 0 to end it.
    int state = 3;
    QSet<int> codeLines;
};

TEST_F(CodeEditPaintingTest, ASessionMarksTheExecutionLineAndTheLinesWithCodeUntilTheTextChanges)
{
    const QColor executionGreen(120, 220, 120);
    ColorScheme scheme = ColorSchemes::instance().currentScheme();
    // Both entries get the same green, so the result does not depend on whether the test's window
    // has the focus.
    scheme.entries[CodeEdit::FocusedExecutionEntry].color = executionGreen;
    scheme.entries[CodeEdit::NonFocusedExecutionEntry].color = executionGreen;
    ColorSchemes::instance().setCurrentScheme(scheme);
    // The session's lines and the located line count from 1: 2 and 3 are "f();" and "g();", in
    // rows 1 and 2, and the execution line is row 1.
    StoppedSession session({2, 3});
    const auto keep = CodeEdit::sourceDebugger;
    // The static hook hands out the address of a local object, so the old hook has to be back in
    // place before the test returns, as the last statement sees to.
    CodeEdit::sourceDebugger = [&] { return &session; };
    edit->setLines({"int a;", "f();", "g();", "// end"});
    edit->setCaret({3, 0});
    edit->setLocatedLine(2);

    const QColor gutter = edit->palette().color(QPalette::Button);
    const auto marked = [&](const QImage &image, int row) {
        for (int y = rowTop(row); y < rowTop(row) + edit->lineHeight; ++y)
            for (int x = 0; x < edit->iconGutterWidth; ++x)
                if (image.pixelColor(x, y) != gutter)
                    return true;
        return false;
    };
    QImage image = shot("stopped");
    EXPECT_EQ(image.pixelColor(columnLeft(20), rowTop(1) + 1), executionGreen);
    for (int row : {0, 2, 3})
        EXPECT_NE(image.pixelColor(columnLeft(20), rowTop(row) + 1), executionGreen) << row;
    // Comparing the four rows as one vector makes a failure print them together. Rows 0 and 3 have
    // no code and so no mark, though the caret is in row 3.
    EXPECT_EQ((std::vector<bool>{marked(image, 0), marked(image, 1), marked(image, 2), marked(image, 3)}),
              (std::vector<bool>{false, true, true, false}))
        << "the arrow on the execution line, the code mark on the other line with code";

    // An edited text no longer matches the program: no marks until it is saved or undone.
    edit->insertTextAtCaret(QStringLiteral("x"));
    image = shot("edited");
    EXPECT_NE(image.pixelColor(columnLeft(20), rowTop(1) + 1), executionGreen);
    EXPECT_FALSE(marked(image, 1));
    // Undoing first makes the text match the program again, so in the next picture the missing
    // execution line can come just from the session's having ended.
    edit->undo();
    session.state = 0;
    image = shot("ended");
    EXPECT_NE(image.pixelColor(columnLeft(20), rowTop(1) + 1), executionGreen);
    CodeEdit::sourceDebugger = keep;
}

TEST_F(CodeEditPaintingTest, VerticalBarMarksErrorsOverBreakpoints)
{
    setNumberedLines(101);
    edit->lines.setLineFlags(50, CodeEditLine::ErrorMark | (1u << 15));
    CodeEditVerticalScrollBar *bar = edit->view(0)->verticalBar();
    QStyleOptionSlider option;
    option.initFrom(bar);
    const QImage image = bar->grab().toImage();
    saveWindowScreenshot(bar);
    // The square is drawn at three quarters opacity over the background.
    bool found = false;
    for (int y = 0; y < image.height() && !found; ++y)
        for (int x = 0; x < image.width() && !found; ++x) {
            const QColor p = image.pixelColor(x, y);
            // Three quarters of (255, 120, 0) over white gives about (255, 154, 64), which these
            // bounds take in with some room for another light background.
            found = p.red() > 230 && p.green() > 110 && p.green() < 170 && p.blue() < 80;
        }
    EXPECT_TRUE(found);
    ScopedSetting errors("Text Editor/Show Errors In Vertical Scroll Bar", "No");
    EXPECT_TRUE(edit->scrollBarMarkerColor(50, edit->lines.line(50)).isValid());
    // The line carries two marks. While errors are shown their colour wins; with errors switched
    // off the breakpoint's colour appears, so the setting hides one mark and not the line's marker
    // altogether.
    EXPECT_EQ(edit->scrollBarMarkerColor(50, edit->lines.line(50)), edit->schemeColor(CodeEdit::BreakpointEntry,
                                                                                       CodeEdit::breakpointLineColour));
}

TEST_F(CodeEditPaintingTest, VerticalBarMarksALineInACollapsedFoldOnTheRowAfterItsHeader)
{
    QStringList lines{"int f()", "{"};
    for (int i = 0; i < 20; ++i)
        lines.append("  a;");
    lines.append("}");
    for (int i = 0; i < 20; ++i)
        lines.append("x;");
    setFoldedSource(lines);
    ASSERT_EQ(edit->lines.line(1)->foldKind(), CodeEditLine::FoldStart);
    edit->lines.setCollapsed(1, 0, true);
    edit->lines.setLineFlags(10, CodeEditLine::ErrorMark);
    CodeEditVerticalScrollBar *bar = edit->view(0)->verticalBar();
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    // The mark's place is reckoned within the groove, so the style is asked for it with the bar's
    // own orientation and range.
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    const QImage image = bar->grab().toImage();
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (p.red() > 230 && p.green() > 110 && p.green() < 170 && p.blue() < 80) {
                // The first matching row stays as the top while the bottom moves on to the last
                // one, so their mean is the middle of the mark.
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
    ASSERT_GE(top, 0) << "a hidden line's error is still marked";
    const int rows = edit->displayRowCount(0);
    const int expected = groove.top() + int(2 * double(groove.height()) / (rows - 1));
    EXPECT_NEAR((top + bottom) / 2.0, expected, 1.5) << "row 2, the first after the fold's header";
}

TEST_F(CodeEditPaintingTest, ClickingRightOfACharactersMiddlePlacesTheCaretAfterIt)
{
    edit->setLines({"abcdef"});
    // The middle of the character at column 2, rounded to a whole pixel by the added 0.5. Two
    // pixels to its right the caret goes to column 3, and two to its left it stays at column 2.
    const int middle = int(edit->leftMargin() + 2.5 * edit->averageCharWidth + 0.5);
    EXPECT_EQ(edit->positionAtPoint(QPoint(middle + 2, 2), 0, 0, false), CodeEditBufferPosition(0, 3));
    EXPECT_EQ(edit->positionAtPoint(QPoint(middle - 2, 2), 0, 0, false), CodeEditBufferPosition(0, 2));
    // The same two clicks must give the same columns with the other way of measuring text;
    // changing fontRendering must not move the caret.
    edit->fontRendering = 2;
    EXPECT_EQ(edit->positionAtPoint(QPoint(middle + 2, 2), 0, 0, false), CodeEditBufferPosition(0, 3));
    EXPECT_EQ(edit->positionAtPoint(QPoint(middle - 2, 2), 0, 0, false), CodeEditBufferPosition(0, 2));
    // columnX() counts from where the text starts, without the left margin that positionAtPoint()
    // has to take off.
    EXPECT_NEAR(edit->columnX(edit->lines.line(0), 4, nullptr, 0), 4 * edit->averageCharWidth, 0.5);
    // Past the end each column is a space wide.
    EXPECT_NEAR(edit->columnX(edit->lines.line(0), 9, nullptr, 0), 9 * edit->averageCharWidth, 0.5);
    // Right of the text a click stays at the line's end, unless virtual space lets it go further.
    const QPoint beyond(edit->leftMargin() + int(9 * edit->averageCharWidth) + 1, 2);
    EXPECT_EQ(edit->positionAtPoint(beyond, 0, 0, false), CodeEditBufferPosition(0, 6));
    // The last argument allows virtual space. The text has 6 characters, so this point in column 9
    // gives column 6 without it and column 9 with it.
    EXPECT_EQ(edit->positionAtPoint(beyond, 0, 0, true), CodeEditBufferPosition(0, 9));
    edit->fontRendering = 0;
    EXPECT_EQ(edit->positionAtPoint(beyond, 0, 0, true), CodeEditBufferPosition(0, 9));
}

TEST_F(CodeEditPaintingTest, ParserLinksBecomeAnnotationsOncePerText)
{
    setFoldedSource({"// see https://example.org/x here"});
    // The picture itself is not used: links are looked for when a line is painted, so a painting
    // has to come before the annotation is read.
    shot();
    CodeEditLine *line = edit->lines.line(0);
    CodeEditLineAnnotation *link = line->findAnnotation(CodeEditLineAnnotation::ParserLink, 10);
    ASSERT_NE(link, nullptr);
    // "// see " takes 7 characters, so the link starts at 7, and the column 10 asked for above
    // lies inside it.
    EXPECT_EQ(link->start, 7);
    EXPECT_EQ(static_cast<CodeEditLineLinkAnnotation *>(link)->url, QUrl("https://example.org/x"));
    EXPECT_TRUE(line->flags & CodeEditLine::LinksFound);
    // New text must take the old link away and have the line searched again, or the earlier
    // address would still be found at column 10.
    edit->lines.setLineText(0, "// no link now");
    shot();
    EXPECT_EQ(edit->lines.line(0)->findAnnotation(CodeEditLineAnnotation::ParserLink, 10), nullptr);
    // A line too long to colour on every repaint still has its links.
    const QString padding(2 * CodeEdit::LongLineLength, QLatin1Char('x'));
    edit->lines.setLineText(0, "// " + padding + " https://example.org/far");
    shot("long");
    // The link starts after "// ", the padding and a blank, at the padding's length plus 4; asking
    // at plus 6 is two characters into it.
    link = edit->lines.line(0)->findAnnotation(CodeEditLineAnnotation::ParserLink, int(padding.size()) + 6);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(static_cast<CodeEditLineLinkAnnotation *>(link)->url, QUrl("https://example.org/far"));
}

} // namespace

namespace {

TEST_F(CodeEditPaintingTest, TiedBracesAreBoxedAndJoined)
{
    ColorScheme scheme = ColorSchemes::instance().currentScheme();
    scheme.entries[CodeEdit::BraceFillEntry].color = QColor(200, 255, 200);
    scheme.entries[CodeEdit::BraceConnectorEntry].color = QColor(0, 120, 0);
    ColorSchemes::instance().setCurrentScheme(scheme);
    edit->setLines({"if (a) {", "    b();", "}"});
    edit->setCaret({1, 0});
    // The ranges cover the brace at column 7 of the first line and the one that opens the last
    // line.
    edit->tieBraces({{{0, 7}, {0, 8}, 0}, {{2, 0}, {2, 1}, 0}});
    ASSERT_TRUE(edit->braceTie.active);
    // The tie keeps the start and end of the first brace and then those of the second, so index 2
    // is where the second brace starts.
    EXPECT_EQ(edit->braceTie.view[2], (CodeEditViewPosition{2, 0}));
    EXPECT_EQ(edit->braceTie.colour, QColor(0, 120, 0));
    const QImage image = shot();
    EXPECT_EQ(image.pixelColor(columnLeft(7) + 2, rowTop(0) + 1), QColor(200, 255, 200));
    EXPECT_EQ(image.pixelColor(columnLeft(7), rowTop(0) + 2), QColor(0, 120, 0));
    // The connector runs down from the first box to the second row's top.
    EXPECT_TRUE(contains(image, QRect(columnLeft(0), rowTop(1), columnLeft(8) - columnLeft(0), edit->lineHeight),
                         QColor(0, 120, 0)));
    edit->tieBraces({});
    EXPECT_FALSE(edit->braceTie.active);
    edit->tieBraces({{{0, 7}, {0, 8}, 0}});
    EXPECT_TRUE(edit->braceTie.active);
    // A brace without a partner is still tied and boxed; the line -1 at index 2 says that there is
    // no second one to join it to.
    EXPECT_EQ(edit->braceTie.buffer[2].line, -1);
}

} // namespace

namespace {

TEST_F(CodeEditPaintingTest, BuildMarksDrawTheirIconsInTheGutter)
{
    edit->setLines({"a", "b", "c"});
    edit->lines.setLineFlags(1, CodeEditLine::ErrorMark);
    edit->lines.setLineFlags(2, CodeEditLine::WarningMark);
    const QImage image = shot();
    const QColor gutter = edit->palette().color(QPalette::Button);
    const auto drawn = [&](int row) {
        for (int y = rowTop(row); y < rowTop(row) + edit->lineHeight; ++y)
            for (int x = 0; x < edit->iconGutterWidth; ++x)
                if (image.pixelColor(x, y) != gutter)
                    return true;
        return false;
    };
    // Row 0 has no mark and serves as the control: it shows that the plain gutter has the colour
    // that drawn() compares with.
    EXPECT_FALSE(drawn(0));
    EXPECT_TRUE(drawn(1));
    EXPECT_TRUE(drawn(2));
    ScopedSetting icons("Text Editor/Diagnostic Icons", "No");
    const QImage without = shot("without-icons");
    // With the setting off the mark stays on the line, but the middle of its gutter cell, where
    // the icon would be, keeps the gutter's colour.
    EXPECT_EQ(without.pixelColor(edit->iconGutterWidth / 2, rowTop(1) + edit->lineHeight / 2), gutter);
}

} // namespace

namespace {

TEST_F(CodeEditPaintingTest, AVeryLongLineKeepsItsColoursWhereverItIsScrolledTo)
{
    ColorScheme scheme = ColorSchemes::instance().currentScheme();
    const QColor commentGreen(0, 160, 0);
    scheme.entries[CodeEditParser::CommentClass].color = commentGreen;
    ColorSchemes::instance().setCurrentScheme(scheme);
    const QString code = QStringLiteral("int x = 1; ");
    QString text = code;
    // The line is code for at least three times the long-line length and then one comment of more
    // than that length. Both parts are thus long enough to fill the view at a place far from where
    // their colour begins.
    while (text.size() < 3 * CodeEdit::LongLineLength)
        text += code;
    text += QStringLiteral("/* ") + QString(3 * CodeEdit::LongLineLength, QLatin1Char('c')) + QStringLiteral(" */");
    setFoldedSource({text, "next"});
    edit->setCaret({1, 0});
    const QRect firstRow(columnLeft(0), rowTop(0), 300, edit->lineHeight);
    CodeEditView *view = edit->view(0);
    view->setLeftColumn(5000);
    QImage image = shot("code");
    EXPECT_TRUE(inked(image, firstRow));
    EXPECT_FALSE(contains(image, firstRow, commentGreen));
    // Far inside the comment its colour carries over from the switch before the shown part.
    view->setLeftColumn(int(text.size()) - 2000);
    image = shot("comment");
    EXPECT_TRUE(contains(image, firstRow, commentGreen));
    // Editing the line colours it again.
    edit->lines.setLineText(0, code + code);
    edit->lines.reparse(edit->parseMode);
    // The new text is 22 characters long, so the view has to go back to the start: at the old
    // offset there would be nothing to see, and the check for a leftover comment colour would
    // prove nothing.
    view->setLeftColumn(0);
    image = shot("edited");
    EXPECT_FALSE(contains(image, firstRow, commentGreen));
}

} // namespace

namespace {

TEST_F(CodeEditPaintingTest, MatchesAndTheCaretLinesDiagnosticAreShown)
{
    ScopedSetting inline_("Text Editor/Show Inline Diagnostics", "Yes");
    ColorScheme scheme = ColorSchemes::instance().currentScheme();
    const QColor findPink(255, 180, 220);
    scheme.entries[CodeEdit::FindHighlightEntry].color = findPink;
    ColorSchemes::instance().setCurrentScheme(scheme);
    edit->setLines({"abc xyz abc", "bad", "other"});
    // The pattern matches columns 0 to 2 and 8 to 10. Columns 1 and 9 are sampled inside the two
    // matches and column 5 between them, so a fill of the whole row would fail.
    edit->highlightPattern = QRegExp("abc");
    edit->lines.line(1)->setAnnotations(CodeEditLineAnnotation::Diagnostic,
                                         {new CodeEditLineDiagnosticAnnotation(0, 3, "broken", 0)});
    edit->setCaret({1, 1});
    QImage image = shot();
    EXPECT_EQ(image.pixelColor(columnLeft(1), rowTop(0) + 1), findPink);
    EXPECT_EQ(image.pixelColor(columnLeft(5), rowTop(0) + 1), background);
    EXPECT_EQ(image.pixelColor(columnLeft(9), rowTop(0) + 1), findPink);
    // After the line: a square, a blank and the message, in the error colour.
    EXPECT_TRUE(contains(image, QRect(columnLeft(5), rowTop(1), int(2 * edit->averageCharWidth), edit->lineHeight),
                         errorOrange));
    edit->setCaret({2, 0});
    image = shot("caret-elsewhere");
    EXPECT_FALSE(contains(image, QRect(columnLeft(5), rowTop(1), int(2 * edit->averageCharWidth), edit->lineHeight),
                          errorOrange));
}

// What an edit leaves on the screen, where only the rows it asked to repaint were painted again,
// against the whole editor painted afresh in the same state: a row the edit changed but did not
// repaint differs. Both pictures are made by the test, so no stored image is compared.
class CodeEditRepaintTest : public CodeEditPaintingTest
{
protected:
    void SetUp() override
    {
        CodeEditPaintingTest::SetUp();
        ColorScheme scheme = ColorSchemes::instance().currentScheme();
        scheme.entries[CodeEditParser::CommentClass].color = commentGreen;
        ColorSchemes::instance().setCurrentScheme(scheme);
        // The scheme was changed after the base class had set the editor up, so the editor reads
        // its settings again before a picture is taken.
        edit->readSettings();
        edit->setFocus();
    }
    // The first row where the screen and a fresh painting differ; -1 when they agree.
    int staleRow()
    {
        // Two turns of the event loop: a re-parse in the view's painting that changes the folds
        // has the bars repainted on the next turn.
        QApplication::processEvents();
        QApplication::processEvents();
        // This picture takes what is on the screen, whereas grab() below has the widget painted
        // anew. Both are converted to the same format so that their rows can be compared byte by
        // byte.
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(edit->winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
        const QImage fresh = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Pictures of different sizes cannot be compared row by row. The -2 keeps this apart from
        // a stale row and still fails a check for -1.
        if (shown.size() != fresh.size())
            return -2;
        for (int y = 0; y < shown.height(); ++y)
            if (memcmp(shown.constScanLine(y), fresh.constScanLine(y), size_t(shown.bytesPerLine())) != 0)
                return y / edit->lineHeight;
        return -1;
    }
    // Counts the paint events of a widget and joins their regions.
    struct PaintSpy : QObject {
        // The spy watches as an event filter, so the widget needs no change. Qt removes the filter
        // when the spy is destroyed at the end of the test.
        explicit PaintSpy(QWidget *w) { w->installEventFilter(this); }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                ++paints;
                region += static_cast<QPaintEvent *>(event)->region();
            }
            // Returning false lets the event go on to the widget, which still paints itself.
            return false;
        }
        int paints = 0;
        QRegion region;
    };

    const QColor commentGreen{0, 150, 0};
};

TEST_F(CodeEditRepaintTest, EveryEditRepaintsTheRowsItChanges)
{
    QStringList source;
    for (int i = 0; i < 12; ++i)
        source << QStringLiteral("int f%1(int a) { return a + %1; }").arg(i);
    struct Case {
        const char *name;
        QStringList lines;
        CodeEditBufferPosition caret;
        std::function<void(CodeEdit &)> edit;
    };
    // 99 lines are one short of a third digit, so the line break in that case widens the number
    // column and shifts the text of the rows above it as well.
    QStringList numbered;
    for (int i = 0; i < 99; ++i)
        numbered << QStringLiteral("x%1").arg(i);
    const Case cases[] = {
        {"a letter", source, {3, 4}, [](CodeEdit &e) { e.insertCharacter('x'); }},
        {"a comment opener colours the lines below", source, {2, 0}, [](CodeEdit &e) { e.insertTextAtCaret("/*"); }},
        {"a brace folds the lines below", source, {5, 0}, [](CodeEdit &e) { e.insertTextAtCaret("{"); }},
        {"a line break moves the rows below", source, {3, 2}, [](CodeEdit &e) { e.insertTextAtCaret("\n"); }},
        {"joining two lines moves the rows up", source, {3, 0},
         [](CodeEdit &e) { e.deleteText({3, int(e.lines.lineText(3).size())}, {4, 0}, true); }},
        {"the hundredth line widens the number column", numbered, {5, 1},
         [](CodeEdit &e) { e.insertTextAtCaret("\n"); }},
        {"undo takes a letter back", source, {3, 4},
         [this](CodeEdit &e) {
             e.insertCharacter('x');
             // Checking here also brings the letter to the screen. Without it the insertion and
             // the undo would be painted together, and a row that undo() failed to repaint would
             // go unnoticed.
             EXPECT_EQ(staleRow(), -1);
             e.undo();
         }},
        {"a letter past the right edge scrolls", {QString(300, QLatin1Char('y'))}, {0, 60},
         [](CodeEdit &e) {
             for (int i = 0; i < 40; ++i)
                 e.insertCharacter('z');
         }},
        {"taking a collapsed fold's brace away shows its body", {"int f()", "{", "  a;", "  b;", "}", "tail();"},
         {1, 1},
         [this](CodeEdit &e) {
             e.lines.setCollapsed(1, 0, true);
             e.visibleLinesChanged();
             // The fold was collapsed by hand and not by an edit, so the repaint is requested
             // here. The check that follows makes sure that the screen is right before the brace
             // is deleted.
             e.requestRepaint();
             EXPECT_EQ(staleRow(), -1);
             e.deleteText({1, 0}, {1, 1}, true);
         }},
        // Last, as the views stay split.
        {"a letter shows in both views", source, {1, 1},
         [](CodeEdit &e) {
             e.splitWindow();
             // Lets the second view appear before the letter is typed; otherwise its first
             // painting would show the letter without any repaint for the edit.
             QApplication::processEvents();
             e.insertCharacter('q');
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setFoldedSource(c.lines);
        edit->setCaret(c.caret);
        // The screen has to be right before the edit, or a row left over from the set-up would be
        // blamed on the case.
        ASSERT_EQ(staleRow(), -1);
        c.edit(*edit);
        EXPECT_EQ(staleRow(), -1);
    }
    saveWindowScreenshot(edit.get());
}

TEST_F(CodeEditRepaintTest, ALetterRepaintsItsRowAndALineBreakTheTextAreaAndTheBar)
{
    QStringList source;
    for (int i = 0; i < 60; ++i)
        source << QStringLiteral("line %1").arg(i);
    setFoldedSource(source);
    edit->setCaret({3, 2});
    QApplication::processEvents();
    CodeEditView *view = edit->view(0);
    // The spies are installed after the pending events have run, so the painting of the set-up is
    // not counted.
    PaintSpy text(view), vertical(view->verticalBar()), horizontal(view->horizontalBar());
    edit->insertCharacter('x');
    QApplication::processEvents();
    // Exactly the caret's row, from the left edge to the scroll bar. One row more or less fails,
    // so this check keeps a letter from repainting too much as well as too little.
    EXPECT_EQ(text.region.boundingRect(), QRect(0, rowTop(3), view->width() - view->barExtent(), edit->lineHeight));
    EXPECT_EQ(vertical.paints + horizontal.paints, 0);

    // The regions add up, so the letter's row is cleared before the line break. The paint counts
    // need no reset, as they were just expected to be 0.
    text.region = QRegion();
    edit->insertTextAtCaret("\n");
    QApplication::processEvents();
    // Breakpoints stay with their line numbers: every line's mark is asked for again.
    EXPECT_EQ(text.region.boundingRect().top(), 0);
    EXPECT_EQ(text.region.boundingRect().bottom(), view->textAreaHeight() - 1);
    // One line more: the marks of the caret and of the lines move along the groove.
    EXPECT_GT(vertical.paints, 0);
}

TEST_F(CodeEditPaintingTest, AMarginClickTogglesABreakpointTheHostKeepsAndEveryStateIsDrawn)
{
    KeptBreakpoints host;
    edit->setLines({"a", "b", "c", "d", "e", "f"});
    const QColor gutter = edit->palette().color(QPalette::Button);
    const auto gutterImage = [&](const QImage &image, int row) {
        return image.copy(0, rowTop(row), edit->iconGutterWidth, edit->lineHeight);
    };
    const auto drawn = [&](const QImage &image, int row) {
        const QImage cell = gutterImage(image, row);
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                if (cell.pixelColor(x, y) != gutter)
                    return true;
        return false;
    };
    ASSERT_GT(edit->iconGutterWidth, 0);
    const QPoint onRow1(edit->iconGutterWidth / 2, rowTop(1) + edit->lineHeight / 2);
    QTest::mouseClick(edit->view(0), Qt::LeftButton, Qt::NoModifier, onRow1);
    EXPECT_EQ(host.states, (QMap<int, int>{{2, 1}})) << "line 2 gets an enabled breakpoint";
    QImage image = shot("set");
    EXPECT_TRUE(drawn(image, 1)) << "the glyph of the new breakpoint";
    EXPECT_FALSE(drawn(image, 0));

    // Every state the breakpoints window gives, the trace kind too, each with a glyph of its own.
    host.states = {{1, 1}, {2, 2}, {3, 3}, {4, 1}};
    host.variants = {4};
    // The host's states were changed directly and not by a click in the editor, so its markers are
    // cleared to have it ask the host again.
    edit->clearBreakpointMarkers();
    image = shot("states");
    QList<QImage> glyphs;
    for (int row = 0; row < 4; ++row) {
        EXPECT_TRUE(drawn(image, row)) << row;
        glyphs << gutterImage(image, row);
    }
    EXPECT_FALSE(drawn(image, 4));
    // Compares each pair of the four cells once, six pairs in all, so two states that share a
    // glyph are named in the failure.
    for (int a = 0; a < glyphs.size(); ++a)
        for (int b = a + 1; b < glyphs.size(); ++b)
            EXPECT_NE(glyphs[a], glyphs[b]) << a << " and " << b << " look alike";

    // A second click removes it, and the margin is blank again.
    QTest::mouseClick(edit->view(0), Qt::LeftButton, Qt::NoModifier, onRow1);
    EXPECT_FALSE(host.states.contains(2));
    EXPECT_FALSE(drawn(shot("removed"), 1));
}

} // namespace
