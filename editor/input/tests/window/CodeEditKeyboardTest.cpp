// The typing road: key presses to text and caret, the repeat count, undo merging, surrounding,
// smart indentation, snippet placeholders and the suggestion list's keys.
#include "InputTestSupport.h"

#include <buffer/CodeEditLineAnnotation.h>
#include <commands/CodeEditMacroRecorder.h>

#include <quickview/QuickCodeEdit.h>

#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>

#include <climits>

namespace {

using P = CodeEditBufferPosition;

// One row of the key table. The last two fields have defaults, so a row names them only when it
// needs an indent mode or overwriting.
struct KeyCase {
    const char *name;
    QString before;
    P caret;
    std::vector<KeyPress> keys;
    QString after;
    P caretAfter;
    int indentMode = 0;
    bool overwrite = false;
};

class CodeEditKeyboardTest : public CodeEditWidgetTest
{
protected:
    // Starts a test from a known text. The undo and redo stacks are emptied after the text is set,
    // so their size afterwards counts only what the test types.
    void load(const QString &text, const P &at)
    {
        edit->setLines(text.split('\n'));
        edit->undoStack.clear();
        edit->redoStack.clear();
        edit->setCaretPosition(at, true);
    }
    void TearDown() override { edit->setOverwrite(false); }
};

TEST_F(CodeEditKeyboardTest, KeysGiveTextAndCaret)
{
    // Carries the text "a" as a real key event may, so it is the modifier and not a missing text
    // that has to keep the letter out.
    const KeyPress ctrlA{Qt::Key_A, Qt::ControlModifier, "a"};
    // Two rows end at a caret that the text alone does not explain. After Return behind "    foo"
    // the new line is still empty and the caret stands at column 4 in virtual space. In the row
    // with the key map, Ctrl+Right goes from column 0 to the next word at 4 and Right goes on to
    // 5.
    const std::vector<KeyCase> cases = {
        {"typing inserts", "xy", {0, 1}, {{Qt::Key_A, {}, "a"}, {Qt::Key_B, {}, "b"}}, "xaby", {0, 3}},
        {"key map moves", "abc def", {0, 0}, {{Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Right}}, "abc def", {0, 5}},
        {"Ctrl with a letter is no text", "ab", {0, 1}, {ctrlA}, "ab", {0, 1}},
        {"Alt with a letter is no text", "ab", {0, 1}, {{Qt::Key_A, Qt::AltModifier, "a"}}, "ab", {0, 1}},
        {"AltGr types", "ab", {0, 1}, {{Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@"}}, "a@b", {0, 2}},
        {"Ctrl+Shift+Space types a middle dot", "ab", {0, 1},
         {{Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier, " "}}, QString::fromUtf8("a\xC2\xB7") + "b", {0, 2}},
        {"an opening bracket comes alone", "x", {0, 1}, {{Qt::Key_ParenLeft, {}, "("}, {Qt::Key_QuoteDbl, {}, "\""}},
         "x(\"", {0, 3}},
        {"Return copies the indentation above", "    foo", {0, 7}, {{Qt::Key_Return, {}, "\r"}}, "    foo\n", {1, 4}, 1},
        {"Return splits with the smaller indentation", "  ab", {0, 3}, {{Qt::Key_Enter, Qt::KeypadModifier, "\r"}},
         "  a\n  b", {1, 2}, 1},
        {"overwrite replaces", "abc", {0, 0}, {{Qt::Key_Z, {}, "z"}, {Qt::Key_Y, {}, "y"}}, "zyc", {0, 2}, 0, true},
        {"overwrite past the end appends", "ab", {0, 1}, {{Qt::Key_Z, {}, "z"}, {Qt::Key_Y, {}, "y"}}, "azy", {0, 3}, 0,
         true},
        {"overwrite Return only moves", "ab\ncd", {0, 1}, {{Qt::Key_Return, {}, "\r"}}, "ab\ncd", {1, 0}, 0, true},
        {"Insert toggles overwrite", "abc", {0, 0}, {{Qt::Key_Insert}, {Qt::Key_Z, {}, "z"}}, "zbc", {0, 1}},
        {"Escape is no text", "ab", {0, 1}, {{Qt::Key_Escape, {}, "\x1b"}}, "ab", {0, 1}},
        {"Backspace through the map", "abc", {0, 2}, {{Qt::Key_Backspace, Qt::ShiftModifier}}, "ac", {0, 1}},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        load(c.before, c.caret);
        // Both are set for every row, also to their defaults. Otherwise the row where Insert turns
        // overwriting on would change the rows after it.
        edit->indentMode = c.indentMode;
        edit->setOverwrite(c.overwrite);
        for (const KeyPress &k : c.keys)
            press(edit.get(), k);
        EXPECT_EQ(edit->text(), c.after);
        EXPECT_EQ(edit->caretPosition(), c.caretAfter) << edit->caretLine << "," << edit->caretColumn;
    }
}

TEST_F(CodeEditKeyboardTest, UnclaimedCommandKeysPropagateAndTabKeepsTheFocus)
{
    load("ab", {0, 0});
    EXPECT_FALSE(press(edit.get(), {Qt::Key_A, Qt::ControlModifier, "a"})) << "left to the parent and to shortcuts";
    EXPECT_TRUE(press(edit.get(), {Qt::Key_B, {}, "b"}));

    QWidget window;
    // Gives Tab another widget to go to; without one, keeping the focus would prove nothing.
    auto *other = new QLineEdit(&window);
    edit->setParent(&window);
    window.show();
    edit->setFocus();
    QApplication::processEvents();
    press(edit.get(), {Qt::Key_Tab, {}, "\t"});
    press(edit.get(), {Qt::Key_Backtab, Qt::ShiftModifier});
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_FALSE(other->hasFocus());
    // The window is about to go and deletes its children. The editor belongs to the fixture, so it
    // has to be taken out first or it would be deleted twice.
    edit->setParent(nullptr);

    load("ab", {0, 1});
    // Text from an input method comes with no key press, so it has a way of its own into the
    // editor. The two bytes below are one character in UTF-8.
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("\xC3\xBC"));
    EXPECT_TRUE(QApplication::sendEvent(edit.get(), &composed));
    EXPECT_EQ(edit->text(), QString::fromUtf8("a\xC3\xBC") + "b") << "input-method text is inserted at the caret";
}

TEST_F(CodeEditKeyboardTest, DigitsExtendAPendingRepeatCount)
{
    load("abcdefghijklmnopqrstuvwxyz", {0, 20});
    // The count starts at 1 and a digit is appended to it: 1 and then 2 give 12. The x goes in at
    // column 20 and leaves the caret at 21, from where Left goes back 12 columns to 9. The 3 typed
    // after that is text again, at column 9.
    edit->setArgument1();
    type(edit.get(), "2");
    EXPECT_EQ(edit->repeatCount, 12);
    type(edit.get(), "x");
    EXPECT_EQ(edit->text(), "abcdefghijklmnopqrstxuvwxyz") << "a letter is typed normally";
    EXPECT_EQ(edit->repeatCount, 12) << "and leaves the count pending";
    press(edit.get(), {Qt::Key_Left});
    EXPECT_EQ(edit->caretPosition(), P(0, 9)) << "the key-map command takes the count";
    EXPECT_EQ(edit->repeatCount, -1);
    type(edit.get(), "3");
    EXPECT_EQ(edit->text(), "abcdefghi3jklmnopqrstxuvwxyz") << "without a count a digit is text";

    edit->setArgument1();
    // Sent straight to the editor, so the test does not depend on the desktop moving the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(edit.get(), &out);
    EXPECT_EQ(edit->repeatCount, -1) << "leaving the editor drops the count";
}

TEST_F(CodeEditKeyboardTest, UndoModesMergeTyping)
{
    // Five keys give five steps in the first mode. By words the steps are "ab" and " cd", the
    // blank going with the word after it, so one undo leaves "ab". In the last mode one undo takes
    // everything.
    const struct {
        const char *mode;
        size_t steps;
    } modes[] = {{"Individual Characters", 5}, {"Individual Words", 2}, {"Whole Of Last Insertion", 1}};
    for (const auto &m : modes) {
        SCOPED_TRACE(m.mode);
        ScopedSetting mode("Text Editor/Undo Mode", m.mode);
        load("", {0, 0});
        type(edit.get(), "ab cd");
        EXPECT_EQ(edit->text(), "ab cd");
        EXPECT_EQ(edit->undoStack.size(), m.steps);
        edit->undo();
        EXPECT_EQ(edit->text(), m.steps == 2 ? "ab" : m.steps == 1 ? "" : "ab c");
    }
    ScopedSetting mode("Text Editor/Undo Mode", "Whole Of Last Insertion");
    load("", {0, 0});
    type(edit.get(), "ab");
    press(edit.get(), {Qt::Key_Left});
    type(edit.get(), "c");
    EXPECT_EQ(edit->text(), "acb");
    EXPECT_EQ(edit->undoStack.size(), 2u) << "moving the caret starts a new step";
}

TEST_F(CodeEditKeyboardTest, SelectionsAreSurroundedOrCommentedOrReplaced)
{
    ScopedSetting surround("Text Editor/Auto Surround", "Yes");
    ScopedSetting comment("Text Editor/Auto Comment", "Yes");
    load("one two", {0, 3});
    edit->selectRange({0, 0}, {0, 3}, true);
    // The closing brace is enough to surround the selected word with both braces.
    type(edit.get(), "}");
    EXPECT_EQ(edit->text(), "{one} two");

    load("one two", {0, 7});
    edit->selectRange({0, 4}, {0, 7}, true);
    type(edit.get(), "[");
    EXPECT_EQ(edit->text(), "one [") << "square brackets are typed over the selection";

    // The selection runs from the first line into the second, and every line it touches gets the
    // comment mark.
    load("a\nb", {1, 1});
    edit->selectRange({0, 0}, {1, 1}, true);
    type(edit.get(), "/");
    EXPECT_EQ(edit->text(), "//a\n//b");

    // A block selection is deleted and the brace typed.
    load("abc\ndef", {0, 0});
    edit->setSelectionMode(CodeEdit::BlockSelection);
    // Anchors and caret cover the single cell "b" in the first line. The same brace that
    // surrounded a word above replaces the block here, and the second line stays as it was.
    edit->setAnchor(0, {0, 1});
    edit->setCaretPosition({0, 2});
    edit->setAnchor(1, {0, 2});
    type(edit.get(), "}");
    EXPECT_EQ(edit->text(), "a}c\ndef");
}

TEST_F(CodeEditKeyboardTest, SmartIndentationFollowsTheBraces)
{
    edit->setParser(&parser);
    load("int f() {", {0, 9});
    // Mode 2 takes the indentation from the parsed braces, so the lines have to be parsed after
    // each load() and before Return is pressed. Without tabs an indent of 4 is written as four
    // blanks, which the expected text relies on.
    edit->indentMode = 2;
    edit->indentSize = 4;
    edit->columns.useTabs = false;
    edit->lines.reparse(edit->parseMode);
    press(edit.get(), {Qt::Key_Return, {}, "\r"});
    EXPECT_EQ(edit->caretPosition(), P(1, 4)) << "one indent deeper than the opening line, in virtual space";
    type(edit.get(), "x;");
    press(edit.get(), {Qt::Key_Return, {}, "\r"});
    EXPECT_EQ(edit->caretPosition(), P(2, 4));
    // The brace is typed with the caret at column 4 but lands at column 0, under the line that
    // opened the block, so the caret ends at column 1.
    type(edit.get(), "}");
    EXPECT_EQ(edit->text(), "int f() {\n    x;\n}") << "the closing brace aligns with the opening line";
    EXPECT_EQ(edit->caretPosition(), P(2, 1));

    // Only empty lines are passed over: a line of blanks gives its own indentation.
    load("int f() {\n    x;\n\n  ", {3, 2});
    edit->lines.reparse(edit->parseMode);
    press(edit.get(), {Qt::Key_Return, {}, "\r"});
    EXPECT_EQ(edit->caretPosition(), P(4, 2));
    load("int f() {\n    x;\n", {2, 0});
    edit->lines.reparse(edit->parseMode);
    press(edit.get(), {Qt::Key_Return, {}, "\r"});
    EXPECT_EQ(edit->caretPosition(), P(3, 4)) << "past the empty line to the statement above";
}

TEST_F(CodeEditKeyboardTest, TabWalksTheSnippetPlaceholdersAndWraps)
{
    load("call(first, second);", {0, 0});
    CodeEditLine *line = edit->lines.line(0);
    // The arguments are a column, a length and a number. "first" covers columns 5 to 9 and
    // "second" 12 to 17. Column 20 is the end of the line, with length 0 and INT_MAX as its
    // number, which makes it the final position.
    edit->setSnippetAnnotations(line, {new CodeEditLineSnippetAnnotation(5, 5, 1),
                                       new CodeEditLineSnippetAnnotation(12, 6, 2),
                                       new CodeEditLineSnippetAnnotation(20, 0, INT_MAX)});
    // The caret is inside "second", whose start at column 12 lies to its left, so the first step
    // back selects this word and not "first".
    edit->setCaretPosition({0, 14});
    press(edit.get(), {Qt::Key_Backtab, Qt::ShiftModifier});
    EXPECT_EQ(edit->selectedText(), "second") << "the nearest one to the left";
    press(edit.get(), {Qt::Key_Backtab, Qt::ShiftModifier});
    EXPECT_EQ(edit->selectedText(), "first");
    press(edit.get(), {Qt::Key_Backtab, Qt::ShiftModifier});
    EXPECT_EQ(edit->caretPosition(), P(0, 20)) << "from the leftmost back to the rightmost, the final position";
    EXPECT_FALSE(line->hasAnnotation(CodeEditLineAnnotation::Snippet)) << "which ends snippet mode";

    // One placeholder left of the caret and none to its right: Tab wraps to it.
    edit->setSnippetAnnotations(line, {new CodeEditLineSnippetAnnotation(5, 5, 1)});
    edit->setCaretPosition({0, 15});
    press(edit.get(), {Qt::Key_Tab, {}, "\t"});
    EXPECT_EQ(edit->selectedText(), "first");
    EXPECT_EQ(edit->text(), "call(first, second);") << "the key is consumed";
    press(edit.get(), {Qt::Key_Escape});
    EXPECT_FALSE(line->hasAnnotation(CodeEditLineAnnotation::Snippet));
}

// A suggestion list as the key handling sees it.
class FakeSuggestionList : public QWidget
{
    Q_OBJECT
public:
    bool current = false;
    QStringList calls;
public slots:
    void cursorUp() { calls << "up"; }
    void cursorDown() { calls << "down"; }
    void pageUp() { calls << "pageUp"; }
    void pageDown() { calls << "pageDown"; }
    void home() { calls << "home"; }
    void end() { calls << "end"; }
};

// Replaces the two questions that the key handling asks about the list. The list pointer has to be
// set before a key is pressed, because both overrides go through it unchecked.
class SuggestingEdit : public CodeEdit
{
public:
    SuggestingEdit() : CodeEdit(nullptr, {}, 0, false) {}
    bool hasCurrentSuggestionRow() const override { return list->current; }
    bool insertCurrentSuggestion(bool orFirst) override
    {
        // With no current row the suggestion is taken only if the caller allows the first one. The
        // false answer leaves the key to the editor, so Return still breaks the line.
        if (!list->current && !orFirst)
            return false;
        insertTextAtCaret(list->current ? "current" : "first");
        return true;
    }
    FakeSuggestionList *list = nullptr;
};

TEST_F(CodeEditKeyboardTest, TheSuggestionListTakesItsKeys)
{
    SuggestingEdit suggesting;
    // Closing the list deletes it.
    QPointer<FakeSuggestionList> shown = new FakeSuggestionList;
    // Good only until the list is closed by the Alt key near the end; after that the test uses
    // only the QPointer.
    FakeSuggestionList &list = *shown;
    suggesting.list = shown;
    suggesting.show();
    list.show();
    CodeEdit::setCompletionPopup(shown);
    // Puts back the text, the caret and the noted calls, but not the current row, which each step
    // sets for itself.
    const auto reset = [&] {
        suggesting.setLines({"ab", "cd"});
        suggesting.setCaretPosition({0, 1});
        list.calls.clear();
    };

    reset();
    for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home})
        press(&suggesting, {key});
    // Home is missing here although it was pressed: the arrow and page keys go to the list even
    // without a current row, while Home and End need one.
    EXPECT_EQ(list.calls, QStringList({"up", "down", "pageUp", "pageDown"}));
    EXPECT_EQ(suggesting.caretPosition(), P(0, 0)) << "without a current row Home moves the caret";
    list.current = true;
    press(&suggesting, {Qt::Key_End});
    EXPECT_EQ(list.calls.last(), "end");

    {
        ScopedSetting key("Text Editor/Suggestion Selection Key", "Tab");
        reset();
        press(&suggesting, {Qt::Key_Return, {}, "\r"});
        EXPECT_EQ(suggesting.text(), "a\nb\ncd") << "Return is not the list's: enter() runs";
        reset();
        press(&suggesting, {Qt::Key_Tab, {}, "\t"});
        EXPECT_EQ(suggesting.text(), "acurrentb\ncd");
        list.current = false;
        reset();
        press(&suggesting, {Qt::Key_Tab, {}, "\t"});
        EXPECT_EQ(suggesting.text(), "afirstb\ncd") << "Tab without a current row takes the first";
    }
    {
        ScopedSetting key("Text Editor/Suggestion Selection Key", "Return or Enter");
        reset();
        press(&suggesting, {Qt::Key_Return, {}, "\r"});
        EXPECT_EQ(suggesting.text(), "a\nb\ncd") << "Return without a current row takes nothing";
        list.current = true;
        reset();
        // Only the accepted text is ruled out. What Shift+Return puts in its place is left open.
        press(&suggesting, {Qt::Key_Return, Qt::ShiftModifier, "\r"});
        EXPECT_NE(suggesting.text(), "acurrentb\ncd") << "Shift+Return does not accept";
        reset();
        press(&suggesting, {Qt::Key_Enter, Qt::KeypadModifier, "\r"});
        EXPECT_EQ(suggesting.text(), "acurrentb\ncd");
    }
    // Control makes the list see-through while it is held.
    QKeyEvent control(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(&suggesting, &control);
    EXPECT_NEAR(list.windowOpacity(), 0.15, 0.01) << "kept in 1/255 steps";
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(&suggesting, &released);
    EXPECT_DOUBLE_EQ(list.windowOpacity(), 1.0);
    press(&suggesting, {Qt::Key_Down, Qt::AltModifier});
    EXPECT_FALSE(CodeEdit::isCompletionPopupVisible()) << "Alt closes the list";
    CodeEdit::setCompletionPopup(nullptr);
    // Does nothing if closing the list has already deleted it, as the QPointer is null then and
    // deleting null is allowed.
    delete shown.data();
}

TEST_F(CodeEditKeyboardTest, SpaceClosesTheQuickViewAndItsEditorHasNoMenu)
{
    QDialog dialog;
    // The dialog is both the parent and the dialog that Space closes. It deletes the editor when
    // it goes out of scope.
    auto *quick = new QuickCodeEdit(&dialog, &dialog);
    quick->setLines({"preview"});
    dialog.show();
    press(quick, {Qt::Key_Right});
    EXPECT_EQ(quick->caretPosition(), P(0, 1)) << "other keys go to the editor";
    EXPECT_TRUE(dialog.isVisible());
    // The event carries a blank as its text and the Shift key, and it still closes the view and
    // types nothing.
    press(quick, {Qt::Key_Space, Qt::ShiftModifier, " "});
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The event has to be accepted even though no menu opens, because Qt passes an ignored context
    // menu event on to the parent.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(50, 5), quick->mapToGlobal(QPoint(50, 5)));
    QApplication::sendEvent(quick, &menu);
    EXPECT_TRUE(menu.isAccepted());
    EXPECT_EQ(quick->openContextMenu(), nullptr);
}

TEST_F(CodeEditKeyboardTest, ADeferredDeleteWaitsForTheRunningOperation)
{
    QPointer<CodeEdit> doomed = new CodeEdit(nullptr, {}, 0, false);
    int asked = 0;
    // Reports one running operation, so the editor must not die when its deferred delete arrives.
    // The count also shows that the delete is put off by posting it again and not tried over and
    // over in the same pass.
    CodeEdit::operationDepth = [&] {
        ++asked;
        return 1;
    };
    doomed->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(doomed.isNull()) << "put off while the operation runs";
    // The function is static and refers to the local counter, so it must not stay behind. Deleting
    // the editor by hand also drops the delete still posted for it, since Qt removes the pending
    // events of a destroyed object.
    CodeEdit::operationDepth = nullptr;
    // The delete it posted again runs when the event loop is next back at this level.
    delete doomed.data();
}

} // namespace

#include "CodeEditKeyboardTest.moc"
