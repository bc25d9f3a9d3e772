// A seeded random sequence of editing commands from random positions: every undo step returns the
// text it was made from, byte for byte, down to the start, and redo returns every step again.
#include "CommandTable.h"

#include <random>

namespace {

class CodeEditRandomCommandsTest : public CommandTableTest
{
};

// The list of texts mirrors the undo stack: entry k is the text after k steps, so before each
// command there is one text more than there are steps. Commands run at random places and the list
// grows whenever the stack does. Undo then walks the list backwards and redo forwards, comparing
// the full text each time.
TEST_F(CodeEditRandomCommandsTest, TenThousandCommandsUndoToTheStartAndRedoToTheEnd)
{
    // One character outside ASCII that takes a single UTF-16 unit and one that takes two, so that
    // carets and deletions also fall next to and inside such characters.
    const QString wide = QString::fromUtf8("\xE6\xBC\xA2"), pair = QString::fromUtf8("\xF0\x9D\x91\xA5");
    const QString start = "int main()\n{\n\treturn 0;\n}\n\n" + wide + " x" + pair + "y\n\tlast";
    load(start);
    const char *commands[] = {"deleteBack",      "deleteForward",     "deleteWordLeft",      "deleteWordRight",
                           "deleteWord",      "deleteLine",        "deleteStartOfLine",   "deleteEndOfLine",
                           "deleteSentence",  "joinLines",         "joinLinesWithoutSpace", "transposeLines",
                           "transposeWords",  "duplicateLine",     "insertLineAbove",     "breakLine",
                           "moveSelectedLineUp", "moveSelectedLineDown", "enter",         "insertLineBelow",
                           "tab", "backtab", "lineIndent", "lineOutdent", "insertHardTab", "tabify", "untabify",
                           "commentSelection", "uncommentSelection", "toggleCommentSelection",
                           "cut", "cutLines", "paste", "convertToString", "convertToHTML", "uppercase",
                           "switchcase", "camelcase", "splitcase", "uppercaseHex", "sortAscending", "sortDescending",
                           "alignLeft", "alignRight", "center", "columnize", "columnTidy",
                           "deleteTrailingWhitespace", "bold", "heading1", "horizontalLine"};
    const QStringList typed = {"a", "\t", " ", "\n", "{", wide, pair, "xy\nz", ""};
    // The fixed seed gives the same sequence on every run, so a reported step number can be
    // reproduced.
    std::mt19937 random(82);
    std::vector<QString> texts{start};
    // A repeated paste is one step per paste, so a paste runs once here.
    const auto run = [this](const char *command) {
        if (qstrcmp(command, "paste") == 0)
            edit->repeatCount = -1;
        QMetaObject::invokeMethod(edit.get(), command);
    };
    for (int step = 0; step < 10000; ++step) {
        const int lines = edit->lines.lineCount();
        // The row may be one past the last and the column up to two past the end of the row, so
        // positions outside the text are tried too. The row is clamped only to look up its length.
        const int line = int(random() % (lines + 1));
        const int column = int(random() % (edit->lines.lineText(qMin(line, lines - 1)).size() + 3));
        edit->virtualSpace = random() % 4 == 0;
        edit->columns.useTabs = random() % 2;
        edit->indentMode = int(random() % 2);
        // Clears what the previous command left selected, so each step starts from a plain caret
        // in stream mode.
        edit->anchor[0] = edit->anchor[1] = {-1, -1};
        edit->selectionMode = CodeEdit::StreamSelection;
        edit->setCaretPosition({line, column}, true);
        // Out of six, one draw types text, one runs a command over a selection, one over a block,
        // and the other three run a command at the bare caret.
        switch (random() % 6) {
        case 0:
            edit->insertTextAtCaret(typed[int(random() % typed.size())]);
            break;
        case 1: {
            const int other = int(random() % lines);
            edit->selectRange({other, int(random() % 4)}, edit->caretPosition(), true);
            run(commands[random() % std::size(commands)]);
            break;
        }
        case 2:
            edit->setSelectionMode(CodeEdit::BlockSelection);
            edit->lineDownBlockExtend();
            if (random() % 2)
                edit->charRightBlockExtend();
            {
                const char *blockCommands[] = {"deleteBack", "duplicateLine", "tab", "backtab", "deleteForward", "cut", "paste", "lowercase", "center",
                                               "alignRight", "columnize", "sortAscending"};
                run(blockCommands[random() % std::size(blockCommands)]);
            }
            break;
        default:
            // One command in five gets a count of 2; otherwise -1 clears any count left over.
            edit->repeatCount = random() % 5 == 0 ? 2 : -1;
            run(commands[random() % std::size(commands)]);
        }
        // A command makes at most one undo step; a command that changed nothing makes none.
        ASSERT_LE(edit->undoStack.size(), texts.size()) << "step " << step;
        // As many steps as texts means this command added a step, so its result joins the list. If
        // none was added, the comparison below requires the text to be unchanged.
        if (edit->undoStack.size() == texts.size())
            texts.push_back(edit->text());
        ASSERT_EQ(edit->text(), texts.back()) << "step " << step;
        // Keep the text small.
        if (edit->lines.lineCount() > 60)
            edit->setLines(QStringList{}, true), texts.push_back(edit->text());
    }
    // Guards against a run in which most commands did nothing and the undo loop had little to
    // check.
    ASSERT_GT(texts.size(), 5000u);
    // Undoing step i must give text i - 1, so the loop stops at 1 and ends on the starting text.
    for (size_t i = texts.size() - 1; i > 0; --i) {
        edit->undo();
        ASSERT_EQ(edit->text(), texts[i - 1]) << "undo to step " << i - 1;
    }
    EXPECT_EQ(edit->text(), start);
    // Starts with everything undone, so redoing step i must give text i again.
    for (size_t i = 1; i < texts.size(); ++i) {
        edit->redo();
        ASSERT_EQ(edit->text(), texts[i]) << "redo to step " << i;
    }
}

} // namespace
