// The calculator pad: words on a stack of 64-bit cells read by mode and width, lines that fail
// undone as a whole, and the display that paints the top cells.
#include <calcpad/CalcpadDisplay.h>
#include <calcpad/CalcpadWindow.h>
#include <console/ConsoleWidget.h>

#include <settings/EnvironmentSettings.h>

#include <WindowScreenshot.h>

#include <gui/paint/ToolkitLook.h>

#include <QFontMetrics>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test types lines into a real pad's console and reads the results back from the pad's own
// state, so parsing, evaluation and console output are exercised together.
class CalcpadWindowTest : public ::testing::Test
{
protected:
    CalcpadWindowTest()
        : settings(false, root.path(), release.path(), {}),
          pad(QStringLiteral("Calcpad"), QIcon(), "CalcpadWindow", nullptr, "$ide_calcpad_window")
    {
    }

    // The stack after the line, top first, in hexadecimal.
    QStringList run(const QString &line)
    {
        // setInput ignores text while no input is active, so a second run works only if the pad
        // has started a new input after the first line. The stack is read right after submitInput,
        // which relies on the line being evaluated before that call returns.
        pad.consoleWidget()->setInput(line, line.size());
        pad.consoleWidget()->submitInput();
        QStringList cells;
        // Cells print as full 64-bit values whatever the width, so 1 - 2 shows sixteen f digits
        // even at width 32.
        for (quint64 cell : pad.state().stack)
            cells << QString::number(cell, 16);
        return cells;
    }
    QString dump() const
    {
        QStringList all;
        for (int i = 0; i < pad.consoleWidget()->lineCount(); ++i)
            all << pad.consoleWidget()->lineText(i);
        return all.join('|');
    }
    // The last line of the console that is not a prompt.
    QString lastMessage() const
    {
        ConsoleWidget *console = pad.consoleWidget();
        for (int i = console->lineCount() - 1; i >= 0; --i) {
            // Searching upwards skips the fresh prompt and echoed input lines, both starting with
            // "> ", and stops at the newest answer.
            const QString text = console->lineText(i);
            if (!text.isEmpty() && !text.startsWith(QLatin1String("> ")))
                return text;
        }
        return QString();
    }

    // Members are built in this order: the directories must exist before the settings take their
    // paths.
    QTemporaryDir root, release;
    EnvironmentSettings settings;
    CalcpadWindow pad;
};

TEST_F(CalcpadWindowTest, WordsComputeOnTheCellsByModeAndWidth)
{
    struct Case {
        const char *line;
        QStringList stack;
    };
    // Expected stacks list the top first: "1 2 swap" starts as 2, 1 and ends as 1, 2. Width does
    // not cut integers: 255 + 1 at :8 gives 100 hex. Floats appear as their bits, so 100 at a rate
    // of 2 is 200.0, or 43480000, and 2 raised by 0.25 is 2.5, or 40200000.
    const Case cases[] = {
        {":dec 1 2 -", {"ffffffffffffffff"}},
        {":dec :8 255 1 +", {"100"}},
        {"1.5", {"3fc00000"}},
        {":flt pi", {"40490fdb"}},
        {":64 :flt 1 2 /", {"3fe0000000000000"}},
        {"$FF 0xff %11111111 #255", {"ff", "ff", "ff", "ff"}},
        {"PI", {"40490fdb"}},
        {"1 2 3 ac", {}},
        {"drop", {}},
        {"5 neg", {"fffffffffffffffb"}},
        {"f0 not", {"ffffffffffffff0f"}},
        {"1 2 swap", {"1", "2"}},
        {"7 dup", {"7", "7"}},
        {":dec 17 5 mod", {"2"}},
        {"c a and c a or c a xor", {"6", "e", "8"}},
        {"3 ^2 2 ^3", {"8", "9"}},
        {":flt 100 =tax 2 tax", {"43480000"}},
        {":flt 0.25 =tax 2 +tax", {"40200000"}},
    };
    for (const Case &c : cases) {
        // Sent straight to the slot, this gives each row hexadecimal mode, width 32 and an empty
        // stack, whatever the row before left.
        pad.inputReady(QStringLiteral(":hex :32 ac"));
        EXPECT_EQ(run(QLatin1String(c.line)), c.stack) << c.line;
    }
}

TEST_F(CalcpadWindowTest, FailingWordUndoesTheWholeLineAndNamesTheFailure)
{
    struct Case {
        const char *line;
        const char *message;
    };
    // Several rows change something before they fail: "2 3 + frob" has already added, "ac dup" has
    // emptied the stack, and ":16 pi" has switched the width.
    const Case cases[] = {
        {":dec 1 0 /", "Division by zero"},
        {"2 3 + frob", "Bad command 'frob'"},
        {"ac dup", "Not enough inputs"},
        {":16 pi", "Bad width for floating constant"},
        {":16 1 sin", "Bad width for floating operation"},
        {"1 =tax", "Bad mode"},
        {"0x1g", "Bad hex '0x1g'"},
        {"%102", "Bad binary '%102'"},
        {"#1a", "Bad decimal '#1a'"},
        {"4 0 mod", "Division by zero"},
    };
    for (const Case &c : cases) {
        // The 9 is the marker that must survive; an empty stack could not show that "ac" was
        // undone.
        pad.inputReady(QStringLiteral(":hex :32 ac 9"));
        EXPECT_EQ(run(QLatin1String(c.line)), QStringList{"9"}) << c.line;
        EXPECT_EQ(lastMessage(), QLatin1String(c.message)) << c.line << " " << dump().toStdString();
        EXPECT_EQ(pad.state().mode, 16) << c.line;
        EXPECT_EQ(pad.state().width, 32) << c.line;
        EXPECT_EQ(pad.displayWidget()->state().stack, pad.state().stack) << c.line;
    }
}

TEST_F(CalcpadWindowTest, HexModeReadsAcAsAWordAndFailedLinesKeepConsoleEffects)
{
    // Both letters of "ac" are hex digits, yet it clears the stack; the number needs the 0x
    // prefix.
    EXPECT_EQ(run("1 ac"), QStringList());
    EXPECT_EQ(run("0xac"), QStringList{"ac"});
    // A child of a hidden window is never visible, so without this the check below would pass for
    // the wrong reason.
    pad.show();
    run(":nodisp nonsense");
    EXPECT_FALSE(pad.displayWidget()->isVisible()) << "the display stays hidden though the line failed";
}

TEST_F(CalcpadWindowTest, DisplayFormatsTheCellsAndShowsTheTopAtTheBottom)
{
    EXPECT_EQ(CalcpadDisplay::formatCell(0x3fc00000, 16, 32), "3fc00000");
    EXPECT_EQ(CalcpadDisplay::formatCell(0x3fc00000, 1, 32), "1.5");
    EXPECT_EQ(CalcpadDisplay::formatCell(0x400921fb54442d18ull, 1, 64), "3.14159265359");
    // Binary cells are not padded to the width: 5 at width 8 is three digits.
    EXPECT_EQ(CalcpadDisplay::formatCell(5, 2, 8), "101");

    run(":dec 1 2 3 4 5 6 7 8 9 10 11 12");
    pad.resize(300, 300);
    pad.show();
    saveWindowScreenshot(&pad, "CalcpadShowsTheTopCells");
    QImage image(pad.displayWidget()->size(), QImage::Format_ARGB32);
    pad.displayWidget()->render(&image);
    // Stack text is in the display's ink colour; somewhere near the bottom right a digit of the top cell.
    bool inked = false;
    for (int y = image.height() / 2; y < image.height(); ++y)
        for (int x = image.width() - 40; x < image.width() - 10; ++x)
            inked |= QColor(image.pixel(x, y)) == QColor(26, 75, 104);
    EXPECT_TRUE(inked);
}

// The rows of the display's image that hold the stack's ink.
QList<int> inkedRows(const CalcpadState &state)
{
    CalcpadDisplay display;
    display.resize(300, 100);
    display.setState(state);
    QImage image(display.size(), QImage::Format_ARGB32);
    display.render(&image);
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) == QColor(26, 75, 104)) {
                rows << y;
                break;
            }
    return rows;
}

TEST(CalcpadDisplay, TheTopCellsThatFitShowTheTopOnTheBottomLine)
{
    CalcpadState state;
    state.mode = 10;
    EXPECT_TRUE(inkedRows(state).isEmpty()) << "an empty stack shows only the badges";

    // The expected layout rests on this font being the one the display paints with.
    const int line = QFontMetrics(defaultMonospaceFont(15)).height();
    ASSERT_GT(line, 0);
    // With a line height of 18, five lines fit in 100 pixels, the spare 10 are split above and
    // below, and the bottom line starts at 100 - 5 - 18 = 77.
    const int fit = 100 / line, bottom = 100 - (100 % line) / 2 - line;
    ASSERT_GE(fit, 2);
    for (int i = 0; i < fit + 3; ++i)
        state.stack << quint64(8888);
    const QList<int> rows = inkedRows(state);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_GE(rows.first(), bottom - (fit - 1) * line) << "no cell above the lines that fit";
    EXPECT_LT(rows.last(), bottom + line);

    // Only the top cell is on the bottom line: a stack of the one cell inks only that line.
    CalcpadState top = state;
    top.stack = {quint64(8888)};
    const QList<int> alone = inkedRows(top);
    ASSERT_FALSE(alone.isEmpty());
    EXPECT_GE(alone.first(), bottom);
    EXPECT_LT(alone.last(), bottom + line);
    // Cells below those that fit change nothing.
    CalcpadState deeper = state;
    // The stack holds its top first, so last() is the deepest cell, three beyond those that fit.
    deeper.stack.last() = 1;
    EXPECT_EQ(inkedRows(deeper), rows);
}

} // namespace
