// The text log's selection by mouse and by word or line, copying it, and finding text with wrap,
// the not-found case, hidden lines and the find bar.
#include <gui/textlog/TextLogWidgetFindIncrementalDialog.h>
#include <gui/textlog/TextView.h>

#include <base/core/SearchExpressions.h>
#include <gui/buttons/CorvelToolButton.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TextLogSelection : ::testing::Test {
    TextLogWidget log;
    void SetUp() override
    {
        log.resize(600, 200);
        log.appendText("alpha beta_2 (gamma)\nsecond line here\nthird");
        // The view counts its rows and columns once it is laid out on screen.
        log.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    }
    // The point between the stored indexes `index` - 1 and `index` of the line.
    QPoint at(int index, int line) const
    {
        // One space's width stands for every cell, so the points fit a font of fixed pitch. With a
        // width of 8 and a row of 17, at(6, 1) gives x = 2 + 48 = 50 and y = 17 + 8 = 25, halfway
        // down the second row.
        const qreal width = QFontMetricsF(log.font()).horizontalAdvance(QLatin1Char(' '));
        const int row = QFontMetrics(log.font()).lineSpacing() + 1;
        return QPoint(int(2 + index * width), row * line + row / 2);
    }
    QString clipboard() const { return QApplication::clipboard()->text(); }
    void mouse(QEvent::Type type, const QPoint &point)
    {
        // Qt reports a move with no causing button but with the held ones, and a release with the
        // button already gone from the held ones. A drag is recognised by this pair, so both
        // values depend on the type.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, point, log.mapToGlobal(point), button, held, Qt::NoModifier);
        // sendEvent delivers before it returns, so a state that the handler itself sets can be
        // checked right after the call.
        QApplication::sendEvent(&log, &event);
    }
    void press(const QPoint &point) { mouse(QEvent::MouseButtonPress, point); }
    void move(const QPoint &point) { mouse(QEvent::MouseMove, point); }
    void release(const QPoint &point) { mouse(QEvent::MouseButtonRelease, point); }
};

} // namespace

// The selection's end follows the mouse on a timer tick and not in the move event. The waits
// therefore have to come before the release, or the button could go up before a tick has seen the
// new point.
TEST_F(TextLogSelection, DraggingSelectsFromThePressedCellToTheLastPointATickSaw)
{
    press(at(6, 0));
    EXPECT_TRUE(log.isMouseSelecting());
    move(at(6, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.selectionStop() == TextPosition(6, 1); }));
    release(at(6, 1));
    EXPECT_FALSE(log.isMouseSelecting());
    EXPECT_EQ(log.selectedText(), "beta_2 (gamma)\nsecond");

    // Dragging back above the anchor orders the ends.
    press(at(3, 1));
    move(at(1, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.selectedText() == "lpha beta_2 (gamma)\nsec"; }));
    release(at(1, 0));

    press(at(2, 2));
    release(at(2, 2));
    EXPECT_FALSE(log.hasSelection()) << "a press without a move selects nothing";
    EXPECT_EQ(log.selectionAnchor(), TextPosition(2, 2));
}

TEST_F(TextLogSelection, ADoubleClickSelectsAnIdentifierACharacterOrTheWholeLine)
{
    // A whole line is expected as index 0 of that line to index 0 of the next, which takes in its
    // line break. The identifier beta_2 covers 6 to 11, hence the stop at 12.
    struct Case {
        TextPosition at;
        TextPosition from, to;
    } cases[] = {
        {{8, 0}, {6, 0}, {12, 0}},   // inside beta_2
        {{13, 0}, {13, 0}, {14, 0}}, // '(' alone
        {{19, 0}, {0, 0}, {0, 1}},   // the last character
        {{5, 0}, {0, 0}, {0, 1}},    // white space
        {{40, 1}, {0, 1}, {0, 2}},   // beyond the text
    };
    for (const Case &c : cases) {
        log.selectWordAt(c.at);
        EXPECT_EQ(log.selectionStart(), c.from) << c.at.x();
        EXPECT_EQ(log.selectionStop(), c.to) << c.at.x();
        // selectWordAt also starts a mouse selection, so it is ended here before the next case
        // begins.
        log.stopMouseSelection();
    }
    // Qt sends a press and a release before the double-click event, and the test keeps that order.
    // The button then counts as held until the release at the end.
    press(at(2, 1));
    release(at(2, 1));
    mouse(QEvent::MouseButtonDblClick, at(2, 1));
    EXPECT_EQ(log.selectedText(), "second");
    // Dragging on in word mode grows by whole identifiers.
    move(at(9, 1));
    // Index 9 lies inside "line", which covers 7 to 10, so the selection's end jumps to 11 and not
    // to the mouse.
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.selectedText() == "second line"; }));
    release(at(9, 1));
}

TEST_F(TextLogSelection, CopyTakesTheSelectionWithOrWithoutEscapeSequencesAndSkipsHiddenLines)
{
    log.copy();
    log.appendText("\n\x1b[31mred\x1b[0m line");
    log.selectAll();
    // Selection ends are stored indexes, which count the escape sequences too: 5 + 3 + 4 + 5 = 17
    // here, though nine characters show.
    EXPECT_EQ(log.selectionStop(), TextPosition(log.lineText(3).size(), 3));
    log.copy();
    EXPECT_EQ(clipboard(), "alpha beta_2 (gamma)\nsecond line here\nthird\n\x1b[31mred\x1b[0m line");

    log.setFilterText("line");
    log.copy();
    EXPECT_EQ(clipboard(), "second line here\n\x1b[31mred\x1b[0m line") << "hidden lines give nothing";

    // Unlike the log widget above, TextView copies the shown characters without the escape
    // sequences.
    TextView view;
    view.appendText("\x1b[1mbold\x1b[0m text");
    view.selectAll();
    view.copy();
    EXPECT_EQ(clipboard(), "bold text");
    view.setSelection(TextPosition(2, 0), TextPosition(2, 0));
    // A known text goes on the clipboard first, so a copy that wrote anything, even an empty
    // string, would be noticed.
    QApplication::clipboard()->setText("kept");
    view.copy();
    EXPECT_EQ(clipboard(), "kept") << "an empty selection copies nothing";
}

TEST_F(TextLogSelection, TrimmingMovesTheSelectionWithItsText)
{
    log.setSelection(TextPosition(2, 0), TextPosition(3, 2));
    log.setMaximumLines(2);
    EXPECT_EQ(log.selectionAnchor(), TextPosition(0, 0)) << "its line went";
    EXPECT_EQ(log.selectionStop(), TextPosition(3, 1));
}

TEST_F(TextLogSelection, FindNextAndPreviousWrapRoundTheLogAndSkipHiddenLines)
{
    QRegExp word("line");
    EXPECT_TRUE(log.findFrom(TextPosition(0, 0), word, false, false));
    EXPECT_EQ(log.selectionStart(), TextPosition(7, 1));
    EXPECT_EQ(log.selectedText(), "line");

    log.incrementalFind(0, "a");
    EXPECT_EQ(log.selectionStart(), TextPosition(0, 0)) << "no a after the match; wrapped to line 0";
    // Clearing the selection puts the search back at the start of the log, so the next two texts
    // do not depend on the match before.
    log.setSelection(TextPosition(), TextPosition());
    log.incrementalFind(0, "al");
    EXPECT_EQ(log.selectedText(), "al");
    log.incrementalFind(0, "alp");
    EXPECT_EQ(log.selectionStart(), TextPosition(0, 0)) << "a growing text extends the match in place";
    EXPECT_EQ(log.selectedText(), "alp");

    log.incrementalFind(0, "ird");
    for (int i = 0; i < 2; ++i) {
        log.findNext();
        EXPECT_EQ(log.selectionStart(), TextPosition(2, 2)) << "the only match, found again after the wrap";
    }
    log.findPrev();
    EXPECT_EQ(log.selectionStart(), TextPosition(2, 2));

    log.incrementalFind(SearchMatchCase, "e");
    log.findPrev();
    EXPECT_EQ(log.selectionStart(), TextPosition(15, 1)) << "backwards from the match before it";
    log.setFilterText("alpha third");
    log.findNext();
    EXPECT_EQ(log.selectionStart(), TextPosition(7, 0)) << "line 1 is hidden; wrapped to line 0";

    log.incrementalFind(0, "missing");
    EXPECT_FALSE(log.hasSelection()) << "not found clears the selection";
    EXPECT_EQ(log.selectionAnchor(), TextPosition(0, 0));
}

TEST_F(TextLogSelection, TheFindBarStartsWithTheSelectionAndSearchesAsItIsEdited)
{
    log.show();
    log.setSelection(TextPosition(0, 1), TextPosition(6, 1));
    // Opening the bar takes the selected text as the search text and leaves the selection where it
    // is.
    log.find();
    TextLogWidgetFindIncrementalDialog *bar = log.findBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->lineEdit()->text(), "second");
    EXPECT_EQ(log.selectionStart(), TextPosition(0, 1));
    bar->lineEdit()->setText("thi");
    EXPECT_EQ(log.selectionStart(), TextPosition(0, 2));
    bar->findPrev();
    EXPECT_EQ(log.selectionStart(), TextPosition(0, 2)) << "the only match";
    QTest::keyClick(bar->lineEdit(), Qt::Key_Escape);
    // The bar may go only after the key has been handled, so the test waits for the pointer to
    // become null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.findBar() == nullptr; }));
    log.findNext();
    EXPECT_EQ(log.selectedText(), "thi") << "the expression outlives the bar";
}

TEST_F(TextLogSelection, TheFindBarsOptionsAreTheSettingsAndItsTextGoesToTheHistory)
{
    // The directories are declared before the settings, so they are still there when the settings
    // are destroyed. Being temporary, they also keep the test apart from a user's own files.
    QTemporaryDir root, release;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    const auto value = [&](const char *key) { return settings.builtinValue(QLatin1String(key)); };
    // builtinValue is dereferenced freely below, so each option's key is first checked to give a
    // value.
    for (const char *key : {"Text Editor/Find/Match Case", "Text Editor/Find/Match Whole Word", "Text Editor/Find/Use RegExp"})
        ASSERT_NE(value(key), nullptr) << key;
    // With an empty history, the entry found at the end must come from this bar.
    value("Text Editor/Find/History")->setValue(QStringList());
    log.show();
    log.find();
    TextLogWidgetFindIncrementalDialog *bar = log.findBar();
    ASSERT_NE(bar, nullptr);
    bar->lineEdit()->setText("SECOND");
    EXPECT_EQ(log.selectedText(), "second") << "case is ignored";
    // Button 0 is Match Case. A click writes the setting as "Yes" and runs the current search
    // again; a second click takes it back, so the options are tried one at a time.
    bar->optionButton(0)->click();
    EXPECT_EQ(value("Text Editor/Find/Match Case")->value(), "Yes");
    EXPECT_FALSE(log.hasSelection()) << "the option searches again, with case";
    bar->optionButton(0)->click();
    bar->lineEdit()->setText("beta");
    EXPECT_EQ(log.selectedText(), "beta");
    // Button 1 is Match Whole Word. The underscore counts as part of a word, so "beta" has no word
    // end inside beta_2.
    bar->optionButton(1)->click();
    EXPECT_FALSE(log.hasSelection()) << "beta is not a whole word in beta_2";
    bar->optionButton(1)->click();
    bar->optionButton(2)->click();
    // With Use RegExp on, l+i means one or more l and then an i. "alpha" has an l but no i after
    // it, so the first match is the "li" of "line".
    bar->lineEdit()->setText("l+i");
    EXPECT_EQ(log.selectedText(), "li");
    QTest::keyClick(bar->lineEdit(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.findBar() == nullptr; }));
    // The newest text stands first in the history. It is looked up after the bar has closed.
    EXPECT_EQ(value("Text Editor/Find/History")->stringListValue().value(0), "l+i");
}

TEST_F(TextLogSelection, TheFindBarEndsOnTheKeysThatLeaveTheSearchAndOnAFocusLoss)
{
    QTemporaryDir root, release;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    EnvironmentPropertyValue *history = settings.builtinValue(QStringLiteral("Text Editor/Find/History"));
    ASSERT_NE(history, nullptr);
    log.show();
    const auto open = [&] {
        log.find();
        TextLogWidgetFindIncrementalDialog *bar = log.findBar();
        bar->lineEdit()->setText("beta");
        return bar;
    };
    const auto closed = [&] { return QTest::qWaitFor([&] { return log.findBar() == nullptr; }); };
    // stepFirst presses F3 before the key, and ends tells whether the key should close the bar and
    // record the text.
    const struct {
        bool stepFirst;
        Qt::Key key;
        bool ends;
    } cases[] = {
        {false, Qt::Key_Up, true},
        {false, Qt::Key_Down, true},
        {false, Qt::Key_Left, false},  // moves in the text until a step was made
        {true, Qt::Key_Right, true},
    };
    for (const auto &c : cases) {
        // Emptied for each case, or the "beta" of an earlier case would pass for this one's.
        history->setValue(QStringList());
        TextLogWidgetFindIncrementalDialog *bar = open();
        // After a step to the next match, Left and Right are no longer kept for moving in the
        // text: the same kind of key now ends the search.
        if (c.stepFirst)
            QTest::keyClick(bar->lineEdit(), Qt::Key_F3);
        QTest::keyClick(bar->lineEdit(), c.key);
        // Typing alone records nothing in the history. The bar is closed by hand so that the next
        // case opens a new one.
        if (!c.ends) {
            EXPECT_EQ(log.findBar(), bar) << c.key;
            EXPECT_TRUE(history->stringListValue().isEmpty()) << c.key;
            bar->close();
        }
        EXPECT_TRUE(closed()) << c.key;
        if (c.ends) {
            EXPECT_EQ(history->stringListValue().value(0), "beta") << c.key;
        }
    }

    TextLogWidgetFindIncrementalDialog *bar = open();
    // QTest sends Alt's own press and release around the B, so the bar sees Alt go down, a key
    // used with it, and Alt let go.
    QTest::keyClick(bar->lineEdit(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(bar->controlState(), 2) << "Alt used with a key: letting it go keeps the bar";
    // The event is sent by hand, so the test needs no second window to take the focus.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(bar->lineEdit(), &away);
    EXPECT_TRUE(closed());
}

TEST(TextLogFilter, AFilterThatHidesEveryLineSaysNoResults)
{
    TextLogWidget log;
    log.appendText("one\ntwo");
    EXPECT_TRUE(log.statusText().isEmpty());
    log.setFilterText("three");
    EXPECT_EQ(log.visibleLineCount(), 0);
    EXPECT_EQ(log.statusText(), "No results");
    log.setFilterText("\"two\"");
    EXPECT_TRUE(log.statusText().isEmpty());
    log.setFilterText(QString());
    EXPECT_EQ(log.visibleLineCount(), 2);
}

TEST(TextLogWheel, ANotchScrollsFourRowsWithCtrlAPageAndSidewaysAColumn)
{
    TextLogWidget log;
    log.resize(300, 10 * (QFontMetrics(log.font()).lineSpacing() + 1));
    log.show();
    // One line of 200 characters is wider than the 300 pixel view and gives room to scroll
    // sideways; the hundred lines after it give room to scroll down.
    log.appendText(QString(200, 'w') + "\n");
    for (int i = 0; i < 100; ++i)
        log.appendText(QStringLiteral("line %1\n").arg(i));
    log.verticalBar()->setValue(50);
    // Read from the scroll bar because the page depends on the font and the view's height.
    const int page = log.verticalBar()->pageStep();
    // Each case starts where the last one ended, so their order matters. A delta of 120 is one
    // notch: -120 down goes from 50 to 54 and the next case back to 50; -360 sideways is three
    // notches to column 3, and 120 then returns to 2.
    struct Case {
        QPoint delta;
        Qt::KeyboardModifiers modifiers;
        int top, left;
    } cases[] = {{{0, -120}, Qt::NoModifier, 54, 0},
                 {{0, 120}, Qt::NoModifier, 50, 0},
                 {{0, -120}, Qt::ControlModifier, 50 + page, 0},
                 {{0, 120}, Qt::ControlModifier, 50, 0},
                 {{-360, 0}, Qt::NoModifier, 50, 3},
                 {{120, 0}, Qt::NoModifier, 50, 2}};
    for (const Case &c : cases) {
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), c.delta, Qt::NoButton, c.modifiers,
                          Qt::NoScrollPhase, false);
        // Qt events start out accepted. Clearing the flag first makes isAccepted show that the
        // view took the event.
        wheel.ignore();
        QApplication::sendEvent(&log, &wheel);
        EXPECT_TRUE(wheel.isAccepted());
        EXPECT_EQ(log.topLine(), c.top) << c.delta.x() << "," << c.delta.y();
        EXPECT_EQ(log.leftColumn(), c.left) << c.delta.x() << "," << c.delta.y();
    }
}

namespace {
// Takes the keys its child text log leaves to it.
struct KeyParent : QWidget {
    QList<int> keys;
    void keyPressEvent(QKeyEvent *event) override
    {
        // QTest sends Control's own press before a key with that modifier. Leaving it out keeps
        // the list to the keys the tests name.
        if (event->key() != Qt::Key_Control)
            keys.append(event->key());
    }
};
} // namespace

TEST(TextLogKeys, PageKeysTurnAPageAndEveryKeyGoesOnToTheParent)
{
    KeyParent parent;
    // The parent owns the log and deletes it, so the test does not.
    auto *log = new TextLogWidget(&parent);
    log->resize(300, 10 * log->lineHeight());
    parent.show();
    for (int i = 0; i < 100; ++i)
        log->appendText(QStringLiteral("line %1\n").arg(i));
    log->verticalBar()->setValue(0);
    const int page = log->verticalBar()->pageStep();
    // A page of zero would let the scroll checks below pass without any movement.
    ASSERT_GT(page, 0);
    // With everything selected and a known text on the clipboard, a Ctrl+C handled by the log
    // would replace "kept".
    log->selectAll();
    QApplication::clipboard()->setText("kept");

    QTest::keyClick(log, Qt::Key_PageDown);
    EXPECT_EQ(log->topLine(), page);
    QTest::keyClick(log, Qt::Key_PageDown);
    QTest::keyClick(log, Qt::Key_PageUp);
    EXPECT_EQ(log->topLine(), page);
    QTest::keyClick(log, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(log, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "kept") << "copying is the commands' work, not a key's";
    EXPECT_EQ(log->topLine(), page);
    // The page keys are in the list although the log acts on them itself: handling a key does not
    // stop it from going on to the parent.
    EXPECT_EQ(parent.keys, QList<int>({Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_C, Qt::Key_End}));
}

TEST_F(TextLogSelection, HoldingTheButtonBelowTheViewScrollsOnToTheEnd)
{
    log.resize(300, 5 * log.lineHeight());
    for (int i = 0; i < 40; ++i)
        log.appendText(QStringLiteral("\nrow %1").arg(i));
    log.verticalBar()->setValue(0);
    press(at(1, 0));
    // One move to a point below the bottom edge is all the log gets; the scrolling after it comes
    // from the ticks while the button is held.
    move(QPoint(at(1, 0).x(), log.height() + log.lineHeight()));
    // Seeing a place between the top and the end shows that the view moves in steps and does not
    // jump.
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.topLine() > 0 && log.topLine() < log.verticalBar()->maximum(); }))
        << "a few rows a tick";
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.topLine() == log.verticalBar()->maximum(); }));
    EXPECT_EQ(log.selectionStop().y(), log.lineCount() - 1);
    release(at(1, 0));
}

// A word selection dragged into a long identifier takes the whole identifier, yet the view only
// scrolls to where the mouse is: a mouse inside the view moves nothing.
TEST_F(TextLogSelection, AWordDragScrollsToTheMouseNotToTheEndOfTheWord)
{
    log.appendText("\nx " + QString(300, 'w'));
    log.setLeftColumn(0);
    // The word "x" at index 0 is the anchor, and the call starts word mode without a mouse event.
    log.selectWordAt(TextPosition(0, 3));
    ASSERT_TRUE(log.isMouseSelecting());
    move(at(5, 3));
    // The identifier begins at index 2 after "x ", so its end is 2 + 300 = 302, far outside the
    // 600 pixel view.
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.selectionStop() == TextPosition(302, 3); }));
    EXPECT_EQ(log.leftColumn(), 0);
    release(at(5, 3));
}

TEST_F(TextLogSelection, WordsEndAtTheLastShownCharacterAndPastingNeedsLeave)
{
    log.appendText("\nend\x1b[0m");
    log.selectWordAt(TextPosition(2, 3));
    EXPECT_EQ(log.selectedText(), "end") << "the escape sequence after it is not a character";
    log.stopMouseSelection();

    // pasteText is where paste hands over the clipboard's text, so overriding it shows what would
    // be pasted.
    struct Paster : TextLogWidget {
        QStringList pasted;
        void pasteText(const QString &text) override { pasted << text; }
    } paster;
    // Filled before the first paste, so the empty result there comes from the setting and not from
    // an empty clipboard.
    QApplication::clipboard()->setText("words");
    paster.paste();
    EXPECT_TRUE(paster.pasted.isEmpty()) << "can paste is off by default";
    paster.setCanPaste(true);
    paster.paste();
    EXPECT_EQ(paster.pasted, QStringList{"words"});
}
