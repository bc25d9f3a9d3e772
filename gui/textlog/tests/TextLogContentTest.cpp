// The text log's content: appending with carriage returns, backspaces and erase sequences, removing
// from the end, the line limit, the filter words and the SGR renditions its lines carry.
#include <gui/textlog/tests/TextLogTexts.h>

#include <QImage>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>
#include <vector>

TEST(TextLogContent, AppendingInterpretsCarriageReturnsBackspacesAndEraseSequences)
{
    // A carriage return takes effect only when other text follows: "abc\rx" leaves "x", not "xbc",
    // while "one\r" keeps its text, also before a line feed. It is remembered between appends, as
    // the progress lines show. A backspace removes a character and does nothing at the start of a
    // line. The 2K sequence empties the current line, 2J the whole log. A lone line feed makes two
    // empty lines, an empty text none.
    struct Case {
        QStringList appends;
        QStringList lines;
    } cases[] = {
        {{"ab\ncd"}, {"ab", "cd"}},
        {{"abc\rx"}, {"x"}},
        {{"progress 10%\r", "progress 20%\r"}, {"progress 20%"}},
        {{"one\r", ""}, {"one"}},
        {{"ab\b\bc"}, {"c"}},
        {{"\bx"}, {"x"}},
        {{"old\x1b[2Knew"}, {"new"}},
        {{"first\nsecond\x1b[2Jthird"}, {"third"}},
        {{"abc", "def\n", "ghi"}, {"abcdef", "ghi"}},
        {{"\n"}, {"", ""}},
        {{"one\r\n"}, {"one", ""}},
        {{""}, {}},
    };
    for (const Case &c : cases) {
        TextLogWidget log;
        for (const QString &text : c.appends)
            log.appendText(text);
        EXPECT_EQ(texts(log), c.lines) << c.appends.join("|").toStdString();
    }
}

TEST(TextLogContent, AppendsTellOfTheirTextAndLeaveTheCursorAtTheEnd)
{
    TextLogWidget log;
    QSignalSpy appended(&log, &TextLogWidget::textAppended);
    log.appendText("abc");
    log.appendText(QString());
    log.appendText("def\nghi");
    EXPECT_EQ(appended.size(), 2) << "an empty text tells of nothing";
    EXPECT_EQ(appended.last().at(0).toString(), "def\nghi");
    // The second text continued the first line, so the lines are "abcdef" and "ghi", and the
    // cursor stands at column 3 of row 1.
    EXPECT_EQ(log.cursorPosition(), TextPosition(3, 1));

    // Sets a selection and moves the anchor off the origin, so that clear has something to reset.
    log.setSelection(TextPosition(1, 0), TextPosition(2, 1));
    log.clear();
    EXPECT_EQ(log.lineCount(), 0);
    EXPECT_FALSE(log.hasSelection());
    EXPECT_EQ(log.selectionAnchor(), TextPosition(0, 0));
    EXPECT_EQ(log.cursorPosition(), TextPosition(0, 0));
    EXPECT_TRUE(log.isAtEnd());
    log.appendText("x");
    EXPECT_EQ(texts(log), QStringList({"x"})) << "the first line again";
}

TEST(TextLogContent, TrimmingWhileScrolledBackKeepsTheSameTextInView)
{
    TextLogWidget log;
    // Room for five rows, with the horizontal scroll bar's height added so it cannot take one
    // away.
    log.resize(300, 5 * log.lineHeight() + log.horizontalBar()->height());
    log.show();
    log.setMaximumLines(20);
    for (int i = 0; i < 20; ++i)
        log.appendText(QStringLiteral("\nline %1").arg(i));
    // Scrolls away from the end, where the view would otherwise follow new text. The two lines
    // added below push out two old ones, so the top line must go from 10 to 8 to show the same
    // text.
    log.setTopLine(10);
    const QString shown = log.lineText(log.lineIndexOfRow(log.topLine()));
    log.appendText("\nmore\nand more");
    EXPECT_EQ(log.lineCount(), 20);
    EXPECT_EQ(log.topLine(), 8);
    EXPECT_EQ(log.lineText(log.lineIndexOfRow(log.topLine())), shown);
}

TEST(TextLogContent, AnEraseKeepsTheRenditionOfWhatItErased)
{
    TextLogWidget log;
    // The erase removes "red" together with the sequence in front of it, so the colour must
    // survive as the attributes the line starts with.
    log.appendText("\x1b[31mred\x1b[2Kstill red\nnext");
    EXPECT_EQ(log.lineText(0), "still red");
    TextAttributes rendition = log.line(0)->startAttributes();
    EXPECT_EQ(rendition & TextAttribute::ForegroundMask, 1u);
    EXPECT_EQ(log.line(1)->startAttributes() & TextAttribute::ForegroundMask, 1u) << "carried to the next line";
}

TEST(TextLogContent, RemovingFromTheEnd)
{
    // A line break counts as one character. Removing 4 from "ab\ncd" takes d, c, the break and b,
    // and removing all 5 leaves one empty line. The third case leaves out the line breaks and
    // stays within the last line.
    struct Case {
        int count;
        bool lineBreaks;
        QStringList lines;
    } cases[] = {
        {4, true, {"a"}},
        {5, true, {""}},
        {1, false, {"ab", "c"}},
        {0, true, {"ab", "cd"}},
    };
    for (const Case &c : cases) {
        TextLogWidget log;
        log.appendText("ab\ncd");
        log.removeTrailingCharacters(c.count, c.lineBreaks);
        EXPECT_EQ(texts(log), c.lines) << c.count;
    }
    TextLogWidget log;
    log.appendText("keep\ngo\ngo too");
    // Removing whole lines leaves an empty line behind, so the next text starts below "keep"
    // instead of continuing it.
    log.removeLastLines(2);
    EXPECT_EQ(texts(log), QStringList({"keep", ""}));
    log.appendText("typed");
    // Empties the last line but keeps the line itself.
    log.clearCurrentLine();
    EXPECT_EQ(texts(log), QStringList({"keep", ""}));
}

namespace {

// The line store's own removal, as a subclass that keeps its lines in another order calls it.
class ErasingLog : public TextLogWidget
{
public:
    using TextLogWidget::eraseLines;
    using TextLogWidget::setLineHidden;
    // Gives the tests the store itself, because eraseLines takes iterators into it.
    TextLogWidgetLines &store() { return storedLines(); }
};

} // namespace

TEST(TextLogContent, ErasingLinesHandsBackTheLineAfterThemAndCountsTheHiddenOnesOut)
{
    ErasingLog log;
    log.appendText("keep\ngo\nhidden go\nnext\nlast");
    // Hides a line inside the range erased next; its removal must bring the hidden count back to
    // 0.
    log.setLineHidden(log.line(2), true);
    ASSERT_EQ(log.hiddenLineCount(), 1);
    // The end of the range is not erased: from 1 up to 3 takes "go" and "hidden go". Each later
    // call asks for begin() anew, as erasing can invalidate older iterators.
    const auto after = log.eraseLines(log.store().begin() + 1, log.store().begin() + 3);
    // Stops here if the end came back, since the next line dereferences the iterator.
    ASSERT_NE(after, log.store().end());
    EXPECT_EQ((*after)->text(), "next");
    EXPECT_EQ(texts(log), QStringList({"keep", "next", "last"}));
    EXPECT_EQ(log.hiddenLineCount(), 0);
    const auto end = log.eraseLines(log.store().begin() + 2, log.store().end());
    EXPECT_EQ(end, log.store().end()) << "a range to the end hands back the end";
    const auto none = log.eraseLines(log.store().begin() + 1, log.store().begin() + 1);
    EXPECT_EQ((*none)->text(), "next") << "an empty range erases nothing";
    EXPECT_EQ(texts(log), QStringList({"keep", "next"}));
}

TEST(TextLogContent, TheLineLimitTrimsTheOldestLines)
{
    TextLogWidget log;
    log.appendText("1\n2\n3\n4");
    log.setMaximumLines(0);
    EXPECT_EQ(log.lineCount(), 4) << "0 keeps everything";
    // A new limit trims at once, without waiting for the next append.
    log.setMaximumLines(2);
    EXPECT_EQ(texts(log), QStringList({"3", "4"}));
    log.appendText("\n5");
    EXPECT_EQ(texts(log), QStringList({"4", "5"}));

    // The limit of 2 leaves the line of 50 letters and "6", so the width is 50 + 1. One more line
    // pushes the long one out, and the width must shrink to that of the remaining one-character
    // lines, 1 + 1.
    log.appendText("\n" + QString(50, 'w') + "\n6");
    EXPECT_EQ(log.maximumWidth(), 51) << "a column more for the cursor after the end";
    log.appendText("\n7");
    EXPECT_EQ(texts(log), QStringList({"6", "7"}));
    EXPECT_EQ(log.maximumWidth(), 2) << "the widest line went";
}

TEST(TextLogContent, TheFilterLeavesTheRangeOfTheShownLines)
{
    TextLogWidget log;
    // The visible lengths are 10, 60 and 8. Filtering for "warn" hides the middle line, so the
    // width falls from 60 + 1 to 10 + 1.
    log.appendText("short warn\n" + QString(60, 'x') + "\nwarn \x1b[31mred\x1b[0m");
    EXPECT_EQ(log.maximumWidth(), 61);
    log.setFilterText("warn");
    EXPECT_EQ(log.maximumWidth(), 11) << "the hidden long line and the escape sequences do not count";
    log.setFilterText(QString());
    EXPECT_EQ(log.maximumWidth(), 61) << "as wide as before the filter";
}

TEST(TextLogContent, FilterWordsHideLinesWithoutAnyOfThem)
{
    TextLogWidget log;
    log.appendText("compiling main.c\n\x1b[31mError\x1b[0m in main.c\nlinking app\nwarning: unused x");
    // Words are matched without regard to case, and quotes make "unused x" one word including its
    // space. A line stays when any of the words occurs in it.
    log.setFilterText("ERROR \"unused x\"");
    QStringList shown;
    for (int i = 0; i < log.lineCount(); ++i)
        if (!log.line(i)->isHidden())
            shown.append(log.lineText(i));
    EXPECT_EQ(shown, QStringList({"\x1b[31mError\x1b[0m in main.c", "warning: unused x"}));
    EXPECT_EQ(log.hiddenLineCount(), 2);
    log.appendText("\nlater");
    EXPECT_FALSE(log.line(4)->isHidden()) << "appended lines wait for the next filtering";
    log.setFilterText(QString());
    EXPECT_EQ(log.hiddenLineCount(), 0);
    // Only "linking app" matches, so four of the five lines are hidden. The limit then keeps the
    // last two, both hidden, and the count must fall from 4 to 2.
    log.setFilterText("app");
    log.setMaximumLines(2);
    EXPECT_EQ(log.hiddenLineCount(), 2) << "trimming forgets the hidden lines it deletes";
}

// A sequence's parameters may be any numeric character, a superscript two among them: the plain
// text that filters see leaves out the whole sequence, its final character included.
TEST(TextLogContent, NumericParametersOfAnyKindBelongToTheSequenceInThePlainText)
{
    TextLogWidget log;
    // Splices a superscript two, a numeric character but not an ASCII digit, between the 3 and the
    // final "m".
    log.appendText(QStringLiteral("\x1b[3") + QChar(0xb2) + QStringLiteral("mok\nmore"));
    EXPECT_EQ(log.line(0)->plainText(), "ok");
    log.setFilterText("m");
    EXPECT_TRUE(log.line(0)->isHidden()) << "the sequence's final 'm' is no text";
    EXPECT_FALSE(log.line(1)->isHidden());
}

TEST(TextLogContent, EscapeSequencesSetTheRendition)
{
    // Foreground 8 and background 9 are the defaults. Colour 196 is 16 + 5 * 36, the full red of
    // the colour cube; 244 is the grey 8 + 12 * 10 = 128, or 0x80. Index colour 9 is colour 1 with
    // the bright flag. An unknown mode, as in 38;7;31, is dropped and 31 counts by itself. An
    // empty parameter resets like 0, a sequence not ending in "m" changes nothing, and 37 replaces
    // an RGB colour and its flag.
    struct Case {
        const char *sequence;
        quint64 foreground, background, flags;
    } cases[] = {
        {"\x1b[1;31m", 1, 9, TextAttribute::Bold},
        {"\x1b[38;5;196m", 0xff0000, 9, TextAttribute::RgbForeground},
        {"\x1b[38;5;244m", 0x808080, 9, TextAttribute::RgbForeground},
        {"\x1b[48;5;9m", 8, 1, TextAttribute::BrightBackground},
        {"\x1b[38;2;10;20;30m\x1b[39m", 0x0a141e, 9, TextAttribute::RgbForeground},
        {"\x1b[38;7;31m", 1, 9, 0},
        {"\x1b[4;95m", 5, 9, TextAttribute::Underline | TextAttribute::BrightForeground},
        {"\x1b[1m\x1b[m", 8, 9, 0},
        {"\x1b[1m\x1b[;m", 8, 9, 0},
        {"\x1b[2K", 8, 9, 0},
        // An RGB colour leaves the bright flag an index colour set.
        {"\x1b[95;38;2;1;2;3m", 0x010203, 9, TextAttribute::BrightForeground | TextAttribute::RgbForeground},
        {"\x1b[101;48;5;244m", 8, 0x808080, TextAttribute::BrightBackground | TextAttribute::RgbBackground},
        {"\x1b[38;5;200;37m", 7, 9, 0},
    };
    for (const Case &c : cases) {
        TextAttributes rendition = TextAttributesDefault;
        TextLogWidget::applyEscapeSequences(QString::fromLatin1(c.sequence), rendition);
        // The message starts after the escape character, which a terminal would otherwise act on
        // when it prints a failure.
        EXPECT_EQ(rendition & TextAttribute::ForegroundMask, c.foreground) << c.sequence + 1;
        EXPECT_EQ((rendition & TextAttribute::BackgroundMask) >> TextAttribute::BackgroundShift, c.background)
            << c.sequence + 1;
        // Whatever is left outside the two colour fields must be exactly the expected flags, so a
        // stray flag fails too.
        EXPECT_EQ(rendition & ~(TextAttribute::ForegroundMask | TextAttribute::BackgroundMask), c.flags)
            << c.sequence + 1;
    }
}

// The painter applies a sequence again only when one of its parameters says it changed the
// rendition; an RGB colour says so once, with its red component.
TEST(TextLogContent, EachParameterTellsWhetherItChangedTheRendition)
{
    // One entry per parameter. An index colour reports its change with the index, and 300, being
    // out of range, reports none. A second bold changes nothing, and 22 takes bold away again.
    // Resetting a default rendition is no change either.
    struct Case {
        const char *parameters;
        std::vector<int> changed;
    } cases[] = {
        {"38;2;10;20;30", {0, 0, 1, 0, 0}}, {"48;5;300", {0, 0, 0}}, {"48;5;1", {0, 0, 1}},
        {"1;1;22", {1, 0, 1}},               {"0;5;39", {0, 0, 0}},   {"38;7;31", {0, 0, 1}},
    };
    for (const Case &c : cases) {
        TextAttributes rendition = TextAttributesDefault;
        // Carries an unfinished colour from one parameter to the next, so it is shared by all
        // calls of one sequence. It must be back at 0 afterwards, or the next sequence would be
        // read as its continuation.
        int state = 0;
        std::vector<int> changed;
        for (const QString &parameter : QString::fromLatin1(c.parameters).split(QLatin1Char(';')))
            changed.push_back(TextLogWidget::applySgrParameter(rendition, parameter, state) != 0);
        EXPECT_EQ(changed, c.changed) << c.parameters;
        EXPECT_EQ(state, 0) << c.parameters;
    }
}

namespace {
// Plain colours, so that the drawing is checked apart from the colour scheme.
class PlainColorsLog : public TextLogWidget
{
public:
    // Red for index 1, white for the default background 9 and black for the rest; the bright flag
    // makes no difference.
    QColor terminalColor(int index, bool) const override
    {
        return index == 1 ? QColor(Qt::red) : index == 9 ? QColor(Qt::white) : QColor(Qt::black);
    }
};
} // namespace

TEST(TextLogContent, ColouredTextIsDrawnInItsColours)
{
    PlainColorsLog log;
    log.resize(300, 100);
    // Four cells on background index 1, then four on the default one. Spaces leave the fill free
    // of glyphs.
    log.appendText("\x1b[41m    \x1b[0m    ");
    QImage shot(log.size(), QImage::Format_RGB32);
    // Draws into the image without the widget being shown first.
    log.render(&shot);
    // Half a line down, and below at about columns 1 and 6, each well inside its run, so a pixel
    // or two of margin does not matter.
    const int row = QFontMetrics(log.font()).lineSpacing() / 2;
    const qreal cell = QFontMetricsF(log.font()).horizontalAdvance(QLatin1Char(' '));
    EXPECT_EQ(shot.pixel(int(2 + cell), row), QColor(Qt::red).rgb()) << "red background";
    EXPECT_EQ(shot.pixel(int(2 + cell * 6), row), QColor(Qt::white).rgb()) << "after the reset";
}
