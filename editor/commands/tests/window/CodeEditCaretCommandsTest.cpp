// Caret movement and selection commands: each case runs one slot by name over a small text and
// checks the caret and the selection after it.
#include <widget/tests/window/CodeEditWidgetSupport.h>
#include <commands/CodeEditMacroRecorder.h>
#include <popups/CodeEditSignatureAndSuggestionPopup.h>
#include <popups/CorvelListWidget.h>
#include <popups/SuggestionItemWidget.h>
#include <popups/tests/window/PopupTestSupport.h>

#include <QMetaObject>

namespace {

using P = CodeEditBufferPosition;
// Stands for "no position"; run() recognises it with isValid().
const P unset{-1, -1};

// One row of the movement table, filled by position: slot, text, caret, starting anchor, expected
// caret, expected anchors, then the two settings. Trailing values may be left out, which means
// that no selection is expected and the settings keep their defaults.
struct MoveCase {
    const char *slot;
    QString text;
    P caret;
    // A selection to start with; unset for none.
    P anchor0 = unset;
    P expectedCaret;
    // Left unset, the row demands that nothing is selected afterwards.
    P expected0 = unset;
    P expected1 = unset;
    bool virtualSpace = false;
    int repeat = -1;
};

class CodeEditCaretCommandsTest : public CodeEditWidgetTest
{
protected:
    // Sets the caret, anchors and repeat count directly before each slot call, since all rows
    // share one editor and would otherwise inherit what the row before left there.
    void run(const MoveCase &c)
    {
        // Adds the slot and its text to a failure message, as every row fails on the same lines
        // below.
        SCOPED_TRACE(std::string(c.slot) + " on \"" + c.text.toStdString() + "\"");
        edit->setLines(c.text.split('\n'));
        edit->virtualSpace = c.virtualSpace;
        edit->placeCaret(c.caret);
        // Vertical moves aim for this column, so it has to match the starting caret and not the
        // last row's.
        edit->preferredColumn = c.caret.column;
        edit->anchor[0] = c.anchor0;
        // A starting selection runs from anchor0 to the caret: caret {0, 5} with anchor {0, 3}
        // selects columns 3 to 5.
        edit->anchor[1] = c.anchor0.isValid() ? c.caret : unset;
        edit->repeatCount = c.repeat;
        // Returns false for a name that cannot be invoked, so a misspelt slot fails here. The
        // assertion leaves only run(), and the table goes on with its next row.
        ASSERT_TRUE(QMetaObject::invokeMethod(edit.get(), c.slot));
        EXPECT_EQ(edit->caretLine, c.expectedCaret.line);
        EXPECT_EQ(edit->caretColumn, c.expectedCaret.column);
        const bool selected = edit->hasSelection();
        EXPECT_EQ(selected, c.expected0.isValid());
        // Anchors are compared only when a selection is both present and expected; a mismatch is
        // already reported above. Their order counts, so a backward selection has its later end in
        // anchor[0].
        if (selected && c.expected0.isValid()) {
            EXPECT_EQ(edit->anchor[0], c.expected0);
            EXPECT_EQ(edit->anchor[1], c.expected1);
        }
    }
};

// The rows cover plain moves, their extending forms and the edges of the text. A plain move with a
// selection starts from the selection's edge: charLeft repeated 3 times over columns 3 to 5 spends
// its first step on reaching 3 and ends at 1.
TEST_F(CodeEditCaretCommandsTest, MovementTable)
{
    // One character made of three UTF-8 bytes; the rows using it expect a caret step of one
    // column.
    const QString wide = QString::fromUtf8("\xE6\xBC\xA2");
    // Some edges are easy to break: selectWord in a gap takes the word after it, or the one before
    // when only blanks follow, and textStart moves the caret but leaves the selection as it was.
    const std::vector<MoveCase> cases = {
        // Characters.
        {"charLeft", "ab\ncd", {1, 0}, unset, {0, 2}},
        {"charLeft", "ab", {0, 0}, unset, {0, 0}},
        {"charLeftNoWrap", "ab\ncd", {1, 0}, unset, {1, 0}},
        {"charLeft", "abcdef", {0, 5}, {0, 3}, {0, 1}, unset, unset, false, 3},
        {"charRight", "ab\ncd", {0, 2}, unset, {1, 0}},
        {"charRight", "ab\ncd", {0, 2}, unset, {0, 3}, unset, unset, true},
        {"charRightNoWrap", "ab\ncd", {0, 2}, unset, {0, 2}},
        {"charRight", "abc", {0, 0}, {0, 2}, {0, 2}},
        {"charRightExtend", wide + "x", {0, 0}, unset, {0, 1}, {0, 0}, {0, 1}},
        {"charLeftExtend", "ab\ncd", {1, 0}, unset, {0, 2}, {1, 0}, {0, 2}},
        // Words.
        {"wordRight", "foo  bar", {0, 0}, unset, {0, 5}},
        {"wordRight", "a+= b", {0, 1}, unset, {0, 4}},
        {"wordRight", "ab\n\t  cd", {0, 2}, unset, {1, 3}},
        {"wordRight", "ab\n   ", {0, 2}, unset, {1, 3}},
        {"wordRight", "ab\ncd", {1, 2}, unset, {1, 2}},
        {"wordLeft", "foo  bar", {0, 8}, unset, {0, 5}},
        {"wordLeft", "foo += ", {0, 7}, unset, {0, 3}},
        {"wordLeft", "ab", {0, 0}, unset, {0, 0}},
        {"wordLeft", "ab cd\nx", {1, 0}, unset, {0, 3}},
        {"wordLeftEnd", "foo bar", {0, 7}, unset, {0, 2}},
        {"wordLeftEnd", "\nx", {1, 0}, unset, {0, 0}},
        {"wordLeftEnd", "ab", {0, 0}, unset, {0, 0}},
        {"wordRightExtend", "foo bar", {0, 0}, unset, {0, 4}, {0, 0}, {0, 4}},
        {"wordLeft", "foo bar", {0, 7}, {0, 5}, {0, 4}},
        // Lines.
        {"lineUp", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj", {9, 0}, {5, 0}, {4, 0}},
        {"lineDown", "abc\nx\nabcdef", {0, 3}, unset, {1, 1}},
        {"lineUp", "ab", {0, 1}, unset, {0, 1}},
        {"lineDownExtend", "abc\nabc", {0, 2}, unset, {1, 2}, {0, 2}, {1, 2}},
        {"downLine", "ab", {0, 5}, unset, {0, 2}},
        // Line start and end.
        {"lineStartToggle", "  ab", {0, 4}, unset, {0, 2}},
        {"lineStartToggle", "  ab", {0, 2}, unset, {0, 0}},
        {"lineStartToggle", "   ", {0, 2}, unset, {0, 0}},
        {"lineStartToggleExtend", "\tab", {0, 3}, unset, {0, 1}, {0, 3}, {0, 1}},
        {"lineStartFirstNonSpace", "   ", {0, 0}, unset, {0, 3}},
        {"textStart", "   ", {0, 2}, {0, 1}, {0, 0}, {0, 1}, {0, 2}},
        {"lineEnd", "ab\ncd", {0, 0}, unset, {0, 2}},
        {"lineEndExtend", "ab" + wide, {0, 1}, unset, {0, 3}, {0, 1}, {0, 3}},
        {"lineNextEnd", "ab\ncd", {0, 1}, unset, {1, 2}},
        {"lineNextEnd", "ab\n  ", {0, 1}, unset, {1, 0}},
        {"limitCursor", "ab", {0, 6}, unset, {0, 2}, unset, unset, true},
        {"documentStart", "ab\ncd", {1, 1}, unset, {0, 0}},
        {"documentEnd", "ab\ncd", {0, 0}, unset, {1, 2}},
        {"documentEndExtend", "ab\ncd", {0, 1}, unset, {1, 2}, {0, 1}, {1, 2}},
        {"documentStartExtend", "ab\ncd", {1, 1}, {1, 2}, {0, 0}, {1, 2}, {0, 0}},
        // Selections.
        {"selectAll", "ab\ncd", {0, 1}, unset, {1, 2}, {0, 0}, {1, 2}},
        {"selectLine", "ab\ncd\n", {1, 1}, unset, {2, 0}, {1, 0}, {2, 0}},
        {"selectWord", "foo  bar", {0, 3}, unset, {0, 8}, {0, 5}, {0, 8}},
        {"selectWord", "a + b", {0, 2}, unset, {0, 3}, {0, 2}, {0, 3}},
        {"selectWord", "ab  ", {0, 3}, unset, {0, 2}, {0, 0}, {0, 2}},
        {"selectWord", "  ", {0, 1}, {0, 0}, {0, 1}},
        {"swapAnchors", "abcdef", {0, 4}, {0, 1}, {0, 1}, {0, 4}, {0, 1}},
        {"selectBlock", "ab\ncd", {1, 1}, {1, 0}, {1, 1}, {1, 0}, {1, 1}},
    };
    for (const MoveCase &c : cases)
        run(c);
}

// The preferred column must survive a line too short for it: from column 30 the caret drops to 10
// on the ten-character line and returns to 30 on the next.
TEST_F(CodeEditCaretCommandsTest, VerticalMovesKeepThePreferredColumnAcrossShortLinesAndTabs)
{
    QString longLine(50, 'x'), shortLine(10, 'y');
    // Fixed here because the expected columns at the end depend on the tab width.
    edit->columns.tabSize = 4;
    edit->setLines({QString(40, 'a'), shortLine, longLine, "\t\tz"});
    edit->setCaretPosition({0, 30});
    edit->lineDown();
    EXPECT_EQ(edit->caretPosition(), P(1, 10));
    edit->lineDown();
    EXPECT_EQ(edit->caretPosition(), P(2, 30));
    // Two tabs of four columns reach column 8; the preferred view column 30 lies past the line.
    edit->lineDown();
    EXPECT_EQ(edit->caretPosition(), P(3, 3));
    // The preference is restated in this line's characters: 30 view columns, less the 8 the tabs
    // fill, plus the 2 tab characters, gives 24.
    EXPECT_EQ(edit->preferredColumn, 30 - 8 + 2);
}

TEST_F(CodeEditCaretCommandsTest, PagesStopAtTheLastLineWithoutVirtualSpace)
{
    setNumberedLines(100);
    const int page = edit->visibleLineCount();
    ASSERT_GT(page, 3);
    edit->setCaretPosition({95, 2});
    edit->pageDown();
    EXPECT_EQ(edit->caretPosition(), P(99, 2));
    edit->pageUp();
    // A page up moves by the full visible count, so 20 visible lines would lead from 99 to 79.
    EXPECT_EQ(edit->caretPosition(), P(99 - page, 2));
    edit->setCaretPosition({1, 0});
    edit->pageUpExtend();
    EXPECT_EQ(edit->caretPosition(), P(0, 0));
    EXPECT_EQ(edit->anchor[0], P(1, 0));
    edit->virtualSpace = true;
    edit->documentEnd();
    edit->pageDown();
    // With virtual space the caret may pass the last line, but by less than a whole page.
    EXPECT_GT(edit->caretLine, 99);
    EXPECT_LT(edit->caretLine, 99 + page);
}

TEST_F(CodeEditCaretCommandsTest, WindowCommandsLandOnTheFirstNonBlankOfTheShownLines)
{
    QStringList lines;
    // Two leading blanks make column 2 the first non-blank, distinct from both the line start and
    // the caret's column 5.
    for (int i = 0; i < 100; ++i)
        lines << QStringLiteral("  line %1").arg(i);
    edit->setLines(lines);
    edit->setTopLine(10);
    edit->setCaretPosition({12, 5});
    edit->topOfWindowExtend();
    EXPECT_EQ(edit->caretPosition(), P(10, 2));
    EXPECT_EQ(edit->anchor[0], P(12, 5));
    edit->bottomOfWindow();
    // With 20 visible lines the last one shown would be 10 + 20 - 1 = 29.
    EXPECT_EQ(edit->caretPosition(), P(10 + edit->visibleLineCount() - 1, 2));
    EXPECT_FALSE(edit->hasSelection());
    // Scrolling the caret out of the window brings it back to the window's edge.
    edit->setTopLine(10);
    edit->setCaretPosition({10, 1});
    edit->lineScrollUp();
    EXPECT_EQ(edit->topLine(), 11);
    EXPECT_EQ(edit->caretLine, 11);
}

// The middle line has one character, so a block at column 2 passes beyond its end and must not
// shrink to it.
TEST_F(CodeEditCaretCommandsTest, BlockExtendKeepsScreenColumnsPastShortLines)
{
    edit->setLines({"abcdef", "a", "abcdef"});
    edit->setCaretPosition({0, 2});
    edit->lineDownBlockExtend();
    edit->lineDownBlockExtend();
    edit->charRightBlockExtend();
    ASSERT_TRUE(edit->hasSelection());
    EXPECT_EQ(edit->selectionMode, CodeEdit::BlockSelection);
    // The view anchors hold screen columns: two moves down and one right make a block from column
    // 2 to 3, ending on row 2.
    EXPECT_EQ(edit->anchorView[0].column, 2);
    EXPECT_EQ(edit->anchorView[1].column, 3);
    EXPECT_EQ(edit->anchorView[1].row, 2);
    // A plain move ends block mode, and with it columns past the line end.
    edit->lineEnd();
    EXPECT_EQ(edit->selectionMode, CodeEdit::StreamSelection);
    // The caret already stands at the end of "abcdef", so in stream mode this step has nowhere to
    // go.
    edit->charRightNoWrap();
    EXPECT_EQ(edit->caretPosition(), P(2, 6));
}

TEST_F(CodeEditCaretCommandsTest, DelimitersMatchInCodeOrBeep)
{
    edit->setParser(&parser);
    edit->setLines({"int f(int a) {", "  g(\"(\", a);", "}"});
    // Bracket matching relies on parsed lines to tell code from strings, so the tests reparse
    // after replacing the text.
    edit->lines.reparse(edit->parseMode);
    edit->setCaretPosition({0, 13});
    edit->matchDelimiter();
    // Matching goes from before one bracket to after its partner: from column 13, before the
    // opening brace, to column 1, after the closing one. The extending call below makes the same
    // trip back.
    EXPECT_EQ(edit->caretPosition(), P(2, 1));
    edit->matchDelimiterExtend();
    EXPECT_EQ(edit->anchor[0], P(2, 1));
    EXPECT_EQ(edit->anchor[1], P(0, 13));
    EXPECT_EQ(edit->caretPosition(), P(0, 13));
    // The bracket inside the string does not count.
    edit->setCaretPosition({1, 3});
    edit->matchDelimiter();
    // The call's bracket opens at column 3 and closes at 10, so the caret lands at 11. Counting
    // the quoted one would leave the pair unbalanced on this line.
    EXPECT_EQ(edit->caretPosition(), P(1, 11));
    edit->setLines({"plain"});
    edit->setCaretPosition({0, 2});
    edit->matchDelimiter();
    // With no bracket at the caret, the caret stays where it was.
    EXPECT_EQ(edit->caretPosition(), P(0, 2));

    // The innermost block around the caret, skipping a closed inner block; nothing outside any.
    edit->setLines({"x {", " {a}", " b", "}", "y"});
    edit->lines.reparse(edit->parseMode);
    edit->setCaretPosition({2, 2});
    edit->selectBlock();
    EXPECT_EQ(edit->anchor[0], P(0, 2));
    EXPECT_EQ(edit->anchor[1], P(3, 1));
    EXPECT_EQ(edit->caretPosition(), P(3, 1));
    // A selection is made first, to show that a search that finds no block leaves it untouched.
    edit->selectRange({4, 0}, {4, 1}, true);
    edit->selectBlock();
    EXPECT_EQ(edit->anchor[0], P(4, 0));
    EXPECT_EQ(edit->anchor[1], P(4, 1));
    EXPECT_EQ(edit->caretPosition(), P(4, 1));

    // A document that starts with a brace: the walk ends there, closing or opening.
    edit->setLines({"}", "x"});
    edit->lines.reparse(edit->parseMode);
    edit->clearSelection();
    edit->setCaretPosition({1, 1});
    // The walk back meets a closing brace at the very start and finds no opening one, so nothing
    // is selected.
    edit->selectBlock();
    EXPECT_EQ(edit->caretPosition(), P(1, 1));
    EXPECT_FALSE(edit->hasSelection());
    edit->setLines({"{", "x", "}"});
    edit->lines.reparse(edit->parseMode);
    edit->setCaretPosition({1, 1});
    edit->selectBlock();
    // An opening brace at the first position of the document still counts as a block's start.
    EXPECT_EQ(edit->anchor[0], P(0, 0));
    EXPECT_EQ(edit->caretPosition(), P(2, 1));
}

// Two checks on caret moves: the command numbers they leave in the recorder, and the unfolding of
// a line that the caret enters.
TEST_F(CodeEditCaretCommandsTest, MovesRecordTheirMacroNumbersAndRevealFoldedCarets)
{
    edit->setLines({"ab", "cd"});
    startRecording();
    edit->repeatCount = 2;
    edit->charRight();
    edit->lineEnd();
    edit->lineUpExtend();
    stopRecording();
    QList<int> numbers;
    // Stopping keeps the recorded list, so it can still be read here.
    for (const CodeEditMacroRecord &step : recordedCommands())
        numbers << step.id;
    EXPECT_EQ(numbers, QList<int>({52, 52, 69}));
    // The recorder is shared by the whole process, so its list is emptied before other tests use
    // it.
    cancelRecording();

    setFoldedSource({"void f()", "{", "  x;", "}", "y"});
    edit->lines.setCollapsed(1, 0, true);
    // Without a line that is really hidden, the last check would pass without proving anything.
    ASSERT_TRUE(edit->isLineHidden(2, 0));
    edit->setCaretPosition({2, 1});
    EXPECT_FALSE(edit->lines.isCollapsed(1, 0));
}

TEST_F(CodeEditCaretCommandsTest, ReturnIndentsLikeTheLineAbove)
{
    edit->indentMode = 1;
    edit->setLines({"    ab", "", "x"});
    edit->setCaretPosition({0, 6});
    edit->enter();
    // The new line stays empty although the caret stands at column 4: the indent is only a caret
    // position until there is text to carry it.
    EXPECT_EQ(edit->lines.lineText(1), "");
    EXPECT_EQ(edit->caretPosition(), P(1, 4));
    edit->setCaretPosition({0, 5});
    edit->enter();
    EXPECT_EQ(edit->lines.lineText(0), "    a");
    // Here text follows the caret, so the indent is written as four real spaces before "b".
    EXPECT_EQ(edit->lines.lineText(1), "    b");
    edit->insertLineBelow();
    // The line is added below without splitting "b": two empty lines become three, and the caret
    // takes column 4 from the line above.
    EXPECT_EQ(edit->text(), "    a\n    b\n\n\n\nx");
    EXPECT_EQ(edit->caretPosition(), P(2, 4));
}

TEST_F(CodeEditCaretCommandsTest, AnOpenSuggestionListFollowsTheCaret)
{
    ScopedSetting templatesOn("Text Editor/Template Suggestions", "Yes");
    ScopedTemplates templates({{"do", "do loop", "do |"}, {"double", "double", "double |"}});
    // Gives the labels shown, or an empty list when no pop-up exists.
    const auto rows = [] {
        QStringList labels;
        if (CodeEditSignatureAndSuggestionPopup *popup = editorCompletionPopup())
            for (int i = 0; i < popup->suggestionList()->count(); ++i)
                labels << static_cast<SuggestionItemWidget *>(
                              popup->suggestionList()->itemWidget(popup->suggestionList()->item(i)))
                              ->suggestion()
                              ->text();
        return labels;
    };
    edit->setLines({"  dou"});
    // The caret stands after "dou", which only "double" begins with; one step left leaves "do",
    // which both templates match.
    edit->setCaretPosition({0, 5});
    edit->showSuggestions();
    EXPECT_EQ(rows(), QStringList({"double"}));
    edit->charLeft();
    EXPECT_EQ(rows(), QStringList({"do loop", "double"})) << "refreshed for the shorter word";
    edit->charRight();
    EXPECT_EQ(rows(), QStringList({"double"}));

    // From here the caret moves with the list closed, and that move must not open it again.
    CodeEdit::dismissEditorCompletionPopup();
    edit->charLeft();
    EXPECT_EQ(editorCompletionPopup(), nullptr) << "a closed pop-up stays closed";
    // Carries out pending deleteLater() deletions now, without waiting for an event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
