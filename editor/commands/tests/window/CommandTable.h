#pragma once
// A table of editing commands over small texts: each case runs one slot, checks the text, the
// caret and the selection after it, then undoes and redoes it back to the exact texts.
#include <widget/tests/window/CodeEditWidgetSupport.h>

#include <QMetaObject>

#include <functional>

struct EditCase {
    using P = CodeEditBufferPosition;
    const char *slot;
    QString before;
    P caret;
    // The other end of a starting stream selection; invalid for none.
    P anchor;
    QString after;
    P caretAfter;
    // The selection after the command, as earlier and later position; invalid for none.
    P from{-1, -1};
    P to{-1, -1};
    // Settings or selections the case needs before the command.
    std::function<void(CodeEdit &)> setup = nullptr;
};

class CommandTableTest : public CodeEditWidgetTest
{
protected:
    void SetUp() override
    {
        CodeEditWidgetTest::SetUp();
        edit->columns.tabSize = 4;
        edit->indentSize = 4;
    }

    void load(const QString &text)
    {
        edit->setLines(text.split(QLatin1Char('\n')));
        edit->undoStack.clear();
        edit->redoStack.clear();
        edit->placeCaret({0, 0});
        edit->anchor[0] = edit->anchor[1] = {-1, -1};
        edit->selectionMode = CodeEdit::StreamSelection;
        edit->repeatCount = -1;
        edit->columns.useTabs = false;
        edit->indentMode = 0;
        edit->virtualSpace = false;
        edit->tabIndentsDirectives = true;
    }

    void run(const EditCase &c)
    {
        SCOPED_TRACE(std::string(c.slot) + " on \"" + c.before.toStdString() + "\"");
        load(c.before);
        edit->setCaretPosition(c.caret, true);
        if (c.anchor.isValid())
            edit->selectRange(c.anchor, c.caret, true), edit->setCaretPosition(c.caret, true);
        if (c.setup)
            c.setup(*edit);
        ASSERT_TRUE(QMetaObject::invokeMethod(edit.get(), c.slot));
        EXPECT_EQ(edit->text(), c.after);
        EXPECT_EQ(edit->caretPosition(), c.caretAfter) << edit->caretLine << "," << edit->caretColumn;
        EXPECT_EQ(edit->hasSelection(), c.from.isValid());
        if (edit->hasSelection() && c.from.isValid()) {
            const CodeEditSelection s = edit->selection();
            EXPECT_EQ(s.earlier(), c.from) << s.earlier().line << "," << s.earlier().column;
            EXPECT_EQ(s.later(), c.to) << s.later().line << "," << s.later().column;
        }
        if (c.after == c.before)
            return;
        EXPECT_EQ(edit->undoStack.size(), 1u) << "one command, one undo step";
        while (!edit->undoStack.empty())
            edit->undo();
        EXPECT_EQ(edit->text(), c.before);
        while (!edit->redoStack.empty())
            edit->redo();
        EXPECT_EQ(edit->text(), c.after);
    }

    void runAll(const std::vector<EditCase> &cases)
    {
        for (const EditCase &c : cases)
            run(c);
    }
};
