// Go-to commands: lines by number and by text, functions, bookmarks and the located line.
#include "CommandTable.h"

#include <QApplication>
#include <QInputDialog>
#include <QSignalSpy>
#include <QTimer>

namespace {

using P = CodeEditBufferPosition;

// Replaces the function list with one the test fills in, so the search for the next or previous
// function runs without any source being parsed. The rows in it count from zero.
class FunctionsEdit : public CodeEdit
{
public:
    FunctionsEdit() : CodeEdit(nullptr, Qt::WindowFlags(), 0, true) {}
    QVector<QPair<int, QString>> functions;

protected:
    QVector<QPair<int, QString>> functionList() const override { return functions; }
};

class CodeEditGotoCommandsTest : public CommandTableTest
{
};

TEST_F(CodeEditGotoCommandsTest, LinesByNumberAndByText)
{
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("  line %1").arg(i);
    // Row 10 alone holds "only" and "here". The other rows read "  line N" with two leading
    // blanks, which is why so many carets below land in column 2.
    lines[10] = "  only here";
    edit->setLines(lines);
    // A selection is set up first to show that going to a line drops it.
    edit->selectRange({1, 0}, {2, 0}, true);
    edit->gotoLine(0, 5);
    EXPECT_EQ(edit->caretPosition(), P(0, 4));
    EXPECT_FALSE(edit->hasSelection());
    edit->gotoLine(20);
    EXPECT_EQ(edit->caretPosition(), P(19, 2));
    edit->gotoLine(5, 3);
    EXPECT_EQ(edit->caretPosition(), P(4, 2));
    // The text stands only on the line after: the caret goes there and the text is marked.
    edit->gotoLine(10, QStringLiteral("only"));
    EXPECT_EQ(edit->caretPosition(), P(10, 2));
    EXPECT_EQ(edit->highlightPattern.pattern(), "only");
    // A text found nowhere near still leaves the caret on the line asked for, row 2, at its first
    // non-blank.
    edit->gotoLine(3, QStringLiteral("missing"));
    EXPECT_EQ(edit->caretPosition(), P(2, 2));
    // A given column wins over the text, so the caret stays on row 9. With a text argument the
    // column counts from zero: 4 stays 4, while in the two-number call above 3 became 2. A column
    // of -1, as in the next call, leaves the choice to the text.
    edit->gotoLine(10, 4, QStringLiteral("only"));
    EXPECT_EQ(edit->caretPosition(), P(9, 4));
    edit->gotoLine(10, -1, QStringLiteral("only"));
    EXPECT_EQ(edit->caretPosition(), P(10, 2));
    // "here" fills columns 7 to 11 of row 10, and the caret ends up behind it.
    edit->gotoLineAndSelect(10, QStringLiteral("here"));
    EXPECT_EQ(edit->selectedText(), "here");
    EXPECT_EQ(edit->caretPosition(), P(10, 11));

    // From row 11 the text is found on the row above, so the search covers the caret line and the
    // one before it.
    edit->setCaretPosition({11, 0});
    edit->putCursorOn(QStringLiteral("here"));
    EXPECT_EQ(edit->caretPosition(), P(10, 7));
    EXPECT_FALSE(edit->hasSelection());
    edit->putCursorOn(QStringLiteral("absent"));
    EXPECT_EQ(edit->caretPosition(), P(10, 7));
    // The line below the caret line is not searched.
    edit->setCaretPosition({9, 0});
    edit->putCursorOn(QStringLiteral("here"));
    EXPECT_EQ(edit->caretPosition(), P(9, 0));
    // An empty text stands at the start of the caret line and marks nothing.
    edit->setCaretPosition({9, 5});
    edit->putCursorOn(QString());
    EXPECT_EQ(edit->caretPosition(), P(9, 0));
    EXPECT_EQ(edit->highlightPattern.pattern(), "here");
    edit->setCaretPosition({10, 7});
    // Marks the word already in the caret line: four characters from column 2, counted from zero,
    // are "only".
    edit->putCursorOn(2, 4);
    EXPECT_EQ(edit->caretPosition(), P(10, 2));
    EXPECT_EQ(edit->highlightFlags, SearchWholeWord);
    EXPECT_EQ(edit->highlightPattern.pattern(), "only");
}

TEST_F(CodeEditGotoCommandsTest, TheLineNumberDialogGoesToTheAcceptedLineOnly)
{
    setNumberedLines(10);
    edit->setCaretPosition({2, 0});
    QString title, label;
    int value = 0, maximum = 0;
    // gotoLine() blocks in the dialog's own event loop, so the answer has to be queued before the
    // call, and the timer then fires while the dialog is open. The flag is captured by copy
    // because this lambda has returned by then; the other captures are locals of the test and
    // still alive.
    const auto answer = [&](bool accept) {
        QTimer::singleShot(0, [&, accept] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            label = dialog->labelText();
            value = dialog->intValue();
            maximum = dialog->intMaximum();
            // Set in both cases, so a rejected dialog shows that the typed 7 is ignored.
            dialog->setIntValue(7);
            accept ? dialog->accept() : dialog->reject();
        });
    };
    answer(false);
    edit->gotoLine();
    EXPECT_EQ(edit->caretPosition(), P(2, 0));
    EXPECT_EQ(title, "Go To Line");
    EXPECT_EQ(label, "Enter line number");
    // The dialog opens on the caret's line counted from one, so row 2 shows as 3.
    EXPECT_EQ(value, 3);
    EXPECT_EQ(maximum, 11);
    answer(true);
    edit->gotoLine();
    EXPECT_EQ(edit->caretPosition(), P(6, 0));
}

TEST_F(CodeEditGotoCommandsTest, BookmarksWrapAndTheLocatedLineMovesTheCaret)
{
    setNumberedLines(10);
    // With no bookmark set the caret stays where it is.
    edit->bookmarkNext();
    EXPECT_EQ(edit->caretPosition(), P(0, 0));
    edit->lines.setLineFlags(4, 1);
    edit->setCaretPosition({4, 3});
    // The only bookmark is on the caret's own row, so the search wraps right round to it and puts
    // the caret in column 0.
    edit->bookmarkNext();
    EXPECT_EQ(edit->caretPosition(), P(4, 0));
    edit->lines.setLineFlags(7, 1);
    edit->bookmarkNext();
    EXPECT_EQ(edit->caretPosition(), P(7, 0));
    // Row 7 holds the last bookmark, so next wraps to row 4, and the previous one from there wraps
    // back to row 7.
    edit->bookmarkNext();
    EXPECT_EQ(edit->caretPosition(), P(4, 0));
    edit->bookmarkPrev();
    EXPECT_EQ(edit->caretPosition(), P(7, 0));
    edit->selectRange({1, 0}, {1, 2}, true);
    edit->bookmarkFirst();
    EXPECT_EQ(edit->caretPosition(), P(4, 0));
    // The jump moves the caret but leaves the anchor of the earlier selection in place.
    EXPECT_EQ(edit->anchor[0], P(1, 0));
    edit->bookmarkLast();
    EXPECT_EQ(edit->caretPosition(), P(7, 0));

    // The argument counts from one and the stored row from zero; 0 clears the located line, which
    // then reads as -1.
    edit->setLocatedLine(3);
    EXPECT_EQ(edit->locatedLine(), 2);
    EXPECT_EQ(edit->caretPosition(), P(2, 0));
    edit->setCaretPosition({8, 1});
    // Locating the same line again must not pull the caret back from where it has gone since.
    edit->setLocatedLine(3);
    EXPECT_EQ(edit->caretPosition(), P(8, 1));
    edit->setLocatedLine(0);
    EXPECT_EQ(edit->locatedLine(), -1);
    EXPECT_EQ(edit->caretPosition(), P(8, 1));
}

TEST(CodeEditFunctionsTest, NextAndPreviousFunctionsNeverSkipOne)
{
    FunctionsEdit edit;
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("    f%1").arg(i);
    edit.setLines(lines);
    edit.functions = {{3, "a"}, {8, "b"}, {15, "c"}};
    QSignalSpy messages(&edit, &CodeEdit::message);
    edit.setCaretPosition({5, 0});
    edit.findNextFunction();
    EXPECT_EQ(edit.caretPosition(), P(8, 4));
    edit.findNextFunction();
    EXPECT_EQ(edit.caretPosition(), P(15, 4));
    // Row 15 is the last function: the caret stays there and a message is sent instead, which is
    // why the search back below reaches row 8.
    edit.findNextFunction();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0][0].toString(), "No next procedure");
    edit.findPrevFunction();
    EXPECT_EQ(edit.caretPosition(), P(8, 4));
    edit.setCaretPosition({2, 0});
    // Row 2 lies before the first function. The message has the same wording in both directions.
    edit.findPrevFunction();
    EXPECT_EQ(messages.last()[0].toString(), "No next procedure");
}

} // namespace
