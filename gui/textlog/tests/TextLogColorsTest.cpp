// The colours of text logs follow the current colour scheme: terminal colours and the selection,
// with the plain text view taking its red from the scheme's error colour.
#include <gui/textlog/TextView.h>
#include <settings/ColorSchemes.h>

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

namespace {
// Gives every possible source of a colour a value of its own, so the colour a log returns tells
// where it was taken from.
class TextLogColors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QPalette palette;
        palette.setColor(QPalette::Text, QColor("#020202"));
        palette.setColor(QPalette::Base, QColor("#010101"));
        palette.setColor(QPalette::Highlight, QColor("#030303"));
        log.setPalette(palette);
        view.setPalette(palette);
        // Relies on the sixteen terminal entries following one another from TerminalBlack. Entry i
        // has the red value 0x10 + i, so 0x19 can only be entry 9.
        for (int i = 0; i < 16; ++i)
            scheme.entries[ColorScheme::TerminalBlack + i].color = QColor(0x10 + i, 0, 0);
        apply();
    }
    // The current scheme outlives the fixture, so a plain one is put back for the tests that
    // follow.
    void TearDown() override { ColorSchemes::instance().setCurrentScheme(ColorScheme()); }
    // Tests change the fixture's scheme first and then call this to make the change current.
    void apply() { ColorSchemes::instance().setCurrentScheme(scheme); }

    ColorScheme scheme;
    TextLogWidget log;
    TextView view;
};
} // namespace

TEST_F(TextLogColors, TerminalColorsComeFromTheSchemeAndThePalette)
{
    struct Case {
        int index;
        bool bright;
        QColor log, view;
    };
    scheme.entries[ColorScheme::Error].color = QColor("#ee0000");
    apply();
    // A bright index lies 8 entries further on: 1 becomes entry 9 with 0x19, 7 becomes entry 15
    // with 0x1f. Index 8 is the palette's text colour and 9 its base, the defaults of text and
    // background. An index beyond these, such as 12, falls back to entry 0. Only index 1 differs
    // in the view, bright or not.
    const Case cases[] = {
        {0, false, QColor(0x10, 0, 0), QColor(0x10, 0, 0)},
        {1, false, QColor(0x11, 0, 0), QColor("#ee0000")},
        {1, true, QColor(0x19, 0, 0), QColor("#ee0000")},
        {7, true, QColor(0x1f, 0, 0), QColor(0x1f, 0, 0)},
        {8, true, QColor("#020202"), QColor("#020202")},
        {9, false, QColor("#010101"), QColor("#010101")},
        {12, false, QColor(0x10, 0, 0), QColor(0x10, 0, 0)},
    };
    for (const Case &c : cases) {
        // Asks through the base class, as drawing code there would, so the test depends on the
        // view's override being virtual.
        const TextLogWidget &asLog = view;
        EXPECT_EQ(log.terminalColor(c.index, c.bright), c.log) << c.index << c.bright;
        EXPECT_EQ(asLog.terminalColor(c.index, c.bright), c.view) << c.index << c.bright;
    }
    // A scheme without an error colour leaves the view its terminal red.
    scheme.entries[ColorScheme::Error].color = QColor();
    apply();
    EXPECT_EQ(view.terminalColor(1, false), QColor(0x11, 0, 0));
}

TEST_F(TextLogColors, SelectionIsTheSchemesOrThePalettesHighlight)
{
    // The fixture's scheme sets no selection colour yet, so the palette's highlight stands in.
    EXPECT_EQ(log.selectionColor(), QColor("#030303"));
    scheme.entries[ColorScheme::EditorSelection].color = QColor("#ffeb9c");
    apply();
    EXPECT_EQ(log.selectionColor(), QColor("#ffeb9c"));
    EXPECT_EQ(view.selectionColor(), QColor("#ffeb9c"));
}

// With a selection background index, only runs of that background index take the selection's look.
TEST_F(TextLogColors, ASelectionBackgroundIndexLimitsTheSelectedLookToItsRuns)
{
    scheme.entries[ColorScheme::EditorSelection].color = QColor("#ffeb9c");
    apply();
    // Columns 0 to 3 and 8 to 11 have the default background, columns 4 to 7 background index 7.
    // Columns 1, 5 and 9 below sample one run each.
    view.appendText("aaaa\33[47m    \33[0mcccc");
    view.resize(300, 80);
    view.show();
    view.setSelection(TextPosition(0, 0), TextPosition(12, 0));
    QApplication::processEvents();
    const qreal cell = QFontMetricsF(view.font()).horizontalAdvance(QLatin1Char(' '));
    const int middle = view.contentsRect().top() + 2;
    auto background = [&](int column) {
        // Takes the middle of the column but only two pixels below the top, where the fill shows
        // above the letters. Each call grabs the widget again, so it sees the latest state.
        return view.grab().toImage().pixelColor(int(view.contentsRect().left() + (column + 0.5) * cell), middle);
    };
    // At -1 there is no limit, and the whole selection is drawn in the selection colour.
    EXPECT_EQ(view.selectionBackgroundIndex(), -1);
    EXPECT_EQ(background(1), QColor("#ffeb9c"));
    EXPECT_EQ(background(5), QColor("#ffeb9c"));
    view.setSelectionBackgroundIndex(7);
    view.update();
    QApplication::processEvents();
    EXPECT_EQ(background(1), QColor("#010101")) << "the default background, index 9, keeps its look";
    EXPECT_EQ(background(5), QColor("#ffeb9c"));
    EXPECT_EQ(background(9), QColor("#010101"));
}

TEST_F(TextLogColors, RowsBelowTheTextKeepTheRenditionTheLastLineEndsIn)
{
    log.resize(300, 200);
    // The sequence is not reset, so the text ends with background index 4, whose scheme colour is
    // 0x14.
    log.appendText("plain\nnow \x1b[44mblue");
    const QImage shown = log.grab().toImage();
    const QRect area = log.contentsRect();
    const int height = QFontMetrics(log.font()).lineSpacing() + 1;
    // The middle of the fifth row, well below the two lines of text.
    const int below = area.top() + 4 * height + height / 2;
    EXPECT_EQ(shown.pixelColor(area.right() - 2, area.top() + height / 2), QColor("#010101")) << "the first line's fill";
    EXPECT_EQ(shown.pixelColor(area.left() + log.textLeft() + 3, below), QColor(0x14, 0, 0));
    EXPECT_EQ(shown.pixelColor(area.left(), below), QColor("#010101")) << "the margin cell is the base colour";
}

TEST_F(TextLogColors, TheCursorLineInTheScrollBarHasTheSchemesTextColour)
{
    scheme.entries[ColorScheme::EditorText].color = QColor("#00c000");
    apply();
    log.resize(300, 240);
    log.appendText("a\nb\nc\nd");
    log.setShowScrollBarMarkers(true);
    // The markers are switched on for the log and the cursor's marker for its scroll bar; the test
    // needs both.
    log.verticalBar()->setShowCursorMarker(true);
    // Appending leaves the cursor on the last line, so it is moved to the first, whose marker
    // belongs at the very top of the groove.
    log.setCursorPosition(TextPosition(0, 0));
    const QImage bar = log.verticalBar()->grab().toImage();
    QStyleOptionSlider option;
    option.initFrom(log.verticalBar());
    option.orientation = Qt::Vertical;
    // The groove need not start at the top of the bar, as a style may put a button there, so the
    // style is asked where it lies.
    const QRect groove = log.verticalBar()->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                                    QStyle::SC_ScrollBarGroove, log.verticalBar());
    EXPECT_EQ(bar.pixelColor(0, groove.top()), QColor("#00c000"));
}
