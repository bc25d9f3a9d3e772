// The console's input line: editing keys, the history kept in its setting, Tab completion with
// its pop-up list, pasting, and clearing, driven by key and mouse events.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <console/AutocompleteInterface.h>
#include <console/ConsoleWidget.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3ListBoxItem.h>

#include <QSignalSpy>
#include <QTest>

#include <WindowScreenshot.h>

namespace {
// Candidates from a fixed word list, matched without regard to case.
class WordList : public AutocompleteInterface
{
public:
    // Matches come back in the order of the list, which matters because the first one decides the
    // spelling of a completion. An empty prefix matches every word.
    QStringList completions(const QString &prefix) override
    {
        QStringList found;
        for (const QString &word : words)
            if (word.startsWith(prefix, Qt::CaseInsensitive))
                found << word;
        return found;
    }
    QStringList words;
};

class ConsoleWidgetTest : public MainWindowTest
{
protected:
    // The setting is emptied before the console is made, since a console takes its entries from
    // the setting at construction; entries left there would shift the counts and indexes the tests
    // expect.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        history = settings.builtinValue(QStringLiteral("Environment/Calcpad/Console History"));
        ASSERT_NE(history, nullptr);
        history->setValue(QStringList());
        console = makeConsole();
    }
    // Each console made here shares the history setting and the word list. The list is passed by
    // address, so a test can fill in its words after the console exists. The prompt is started
    // too, because keys type nothing without an input line.
    std::unique_ptr<ConsoleWidget> makeConsole()
    {
        auto made = std::make_unique<ConsoleWidget>(nullptr, history, &words);
        made->resize(500, 200);
        made->show();
        made->startInput(QStringLiteral(">"));
        return made;
    }
    void type(const QString &text) { QTest::keyClicks(console.get(), text); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(console.get(), k, modifiers); }
    QString lastLine() const { return console->lineText(console->lineCount() - 1); }

    EnvironmentPropertyValue *history = nullptr;
    WordList words;
    // Declared after the word list it was given, so it is destroyed first.
    std::unique_ptr<ConsoleWidget> console;
};
} // namespace

TEST_F(ConsoleWidgetTest, SubmittedLinesGoToTheHistoryOnceAndUpAndDownWalkIt)
{
    QSignalSpy ready(console.get(), &ConsoleWidget::inputReady);
    // Plays the owner's part: submitting ends the input line, and without a new one the characters
    // of the next line would be ignored.
    QObject::connect(console.get(), &ConsoleWidget::inputReady, console.get(), [this] { console->startInput(">"); });
    // The second abc repeats the newest entry and is not stored again, the abc after def is, and
    // the empty line is submitted but not stored: five signals, three entries.
    for (const char *line : {"abc", "abc", "def", "abc", ""}) {
        type(QLatin1String(line));
        key(Qt::Key_Return);
    }
    ASSERT_EQ(ready.count(), 5);
    EXPECT_EQ(ready.last().first().toString(), "") << "an empty line is submitted";
    EXPECT_EQ(console->history(), QStringList({"abc", "def", "abc"}));
    EXPECT_EQ(history->stringListValue(), console->history()) << "written to the setting";

    // A console made later (a restart) starts from the setting.
    console = makeConsole();
    EXPECT_EQ(console->history(), QStringList({"abc", "def", "abc"}));
    // The entries have indexes 0 to 2; 3, one past the newest, stands for the line being typed.
    EXPECT_EQ(console->historyIndex(), 3);
    // Up visits the indexes 2, 1, 0 and 0 again; Down then visits 1 and 2 and ends at 3, the empty
    // input.
    const QStringList upDown = {"abc", "def", "abc", "abc", "def", "abc", ""};
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Up);
        seen << console->inputString();
    }
    for (int i = 0; i < 3; ++i) {
        key(Qt::Key_Down);
        seen << console->inputString();
    }
    EXPECT_EQ(seen, upDown) << "the fourth Up stays on the oldest entry";
    EXPECT_EQ(lastLine(), ">");

    // The "History" submenu lists the entries newest first; choosing one puts it in the input.
    CorvelPopupMenu menu(nullptr, nullptr);
    console->addHistoryMenu(&menu);
    ASSERT_EQ(menu.actions().size(), 1);
    QMenu *submenu = menu.actions().first()->menu();
    EXPECT_EQ(menu.actions().first()->text(), "History");
    ASSERT_NE(submenu, nullptr);
    QStringList listed;
    for (QAction *entry : submenu->actions())
        listed << entry->text();
    EXPECT_EQ(listed, QStringList({"abc", "def", "abc"}));
    // The middle entry is def, at history index 1. Choosing it sets the walk's index along with
    // the input text.
    submenu->actions().at(1)->trigger();
    EXPECT_EQ(console->inputString(), "def");
    EXPECT_EQ(console->historyIndex(), 1);
    EXPECT_EQ(lastLine(), ">def");

    // Both the setting and the completion source may be null; the history then starts empty.
    auto fresh = std::make_unique<ConsoleWidget>(nullptr, nullptr, nullptr);
    CorvelPopupMenu empty(nullptr, nullptr);
    fresh->addHistoryMenu(&empty);
    EXPECT_TRUE(empty.actions().isEmpty()) << "no history, no submenu";
}

TEST_F(ConsoleWidgetTest, KeysEditTheInputLineInsertingOrOverwriting)
{
    type("ac");
    // Left puts the cursor at 1, between the letters, so b goes in there and the cursor moves on
    // to 2.
    key(Qt::Key_Left);
    type("b");
    EXPECT_EQ(console->inputString(), "abc");
    EXPECT_EQ(console->inputCursor(), 2);
    EXPECT_EQ(lastLine(), ">abc");

    key(Qt::Key_Insert);
    EXPECT_TRUE(console->isOverwrite());
    EXPECT_EQ(console->cursorStyle(), 1) << "a block caret";
    // Overwriting at the start replaces the a and leaves the length at three; inserting would have
    // given Xabc.
    key(Qt::Key_Home);
    type("X");
    EXPECT_EQ(console->inputString(), "Xbc");
    key(Qt::Key_End);
    // Were the cursor able to pass the end of the text, d would not land directly behind c.
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    type("d");
    EXPECT_EQ(console->inputString(), "Xbcd") << "End moves nothing; overwriting at the end appends";
    key(Qt::Key_Insert);
    EXPECT_EQ(console->cursorStyle(), 3) << "back to the underline";

    // At the start Backspace has no character before the cursor to remove, and Left has nowhere to
    // go.
    key(Qt::Key_Home);
    key(Qt::Key_Backspace);
    key(Qt::Key_Left);
    EXPECT_EQ(console->inputString(), "Xbcd");
    EXPECT_EQ(console->inputCursor(), 0) << "nothing moves below the start";
    key(Qt::Key_Delete);
    EXPECT_EQ(console->inputString(), "bcd");
    // At the end Delete finds nothing under the cursor, so only Backspace takes effect and removes
    // the d.
    console->lineEnd();
    key(Qt::Key_Delete);
    key(Qt::Key_Backspace);
    EXPECT_EQ(console->inputString(), "bc");
    // Only printable ASCII is typed.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xe9)));
    QApplication::sendEvent(console.get(), &accented);
    // Calling the method directly shows that it refuses these characters itself. A Tab sent as a
    // key would ask for completion instead.
    console->typeCharacter(QChar(0xe9));
    console->typeCharacter(QChar('\t'));
    EXPECT_EQ(console->inputString(), "bc");
    saveWindowScreenshot(console.get());
}

TEST_F(ConsoleWidgetTest, TabCompletesTheSharedBeginningOrOpensTheList)
{
    // Both spellings of dup match a typed d or du, and as the first in the list the lower-case one
    // is what the completion copies.
    words.words = QStringList{"dup", "DUP2", "drop"};
    const struct {
        const char *typed;
        const char *completed;
    } cases[] = {
        {"du", "dup"},          // as the first candidate writes it, no space: more than one remains
        {"dr", "drop "},        // one candidate: completed with a space
        {"1 dU", "1 dup"},      // only the word after the last space
        {"x", "x"},             // no candidate
    };
    for (const auto &c : cases) {
        console->startInput(">");
        type(QLatin1String(c.typed));
        key(Qt::Key_Tab);
        // The letters already typed are rewritten as well: dU becomes dup, while the 1 and the
        // space before it stay.
        EXPECT_EQ(console->inputString(), c.completed) << c.typed;
        // The list stays away when Tab has added something, and also when there is no candidate to
        // show.
        EXPECT_EQ(console->completionList(), nullptr) << c.typed;
    }

    console->startInput(">");
    // All three words match, but they share no more than the d already typed, so Tab opens the
    // list instead of extending the input.
    type("1 d");
    key(Qt::Key_Tab);
    CorvelListBox *list = console->completionList();
    ASSERT_NE(list, nullptr) << "the shared beginning adds nothing to d";
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 3u);
    EXPECT_EQ(list->currentItem(), 0);
    saveWindowScreenshot(list, "list");
    // A click outside closes it without choosing.
    const QPoint outside = list->mapFromGlobal(console->mapToGlobal(QPoint(5, 150)));
    // An open pop-up receives clicks outside itself too, so the event goes to the list with the
    // console's point mapped into the list's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(console->inputString(), "1 d");

    key(Qt::Key_Tab);
    // Fetched again after each Tab, so that the test does not rely on the pointer to the list that
    // was closed.
    list = console->completionList();
    ASSERT_TRUE(list && list->isVisible());
    // Item 2 is drop. It replaces only the word after the last space and, like a single candidate,
    // is followed by a space.
    const QRect third = list->itemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(console->inputString(), "1 drop ") << "a click inside chooses the entry";

    // Escape closes the list too.
    console->startInput(">");
    type("d");
    key(Qt::Key_Tab);
    list = console->completionList();
    ASSERT_TRUE(list && list->isVisible());
    // Sent to the list, since an open pop-up takes the keyboard.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(console->inputString(), "d");
}

TEST_F(ConsoleWidgetTest, PastedCarriageReturnsSubmitAndLineFeedsVanish)
{
    QStringList submitted;
    // The answer and the new input line are made inside the signal, while the paste is still under
    // way, so its remaining characters have a line to go to.
    QObject::connect(console.get(), &ConsoleWidget::inputReady, console.get(), [&](const QString &line) {
        submitted << line;
        console->appendText("=\n");
        console->startInput(">");
    });
    // The carriage return submits 1+2. After it, 3 and 4 are typed into the new line and the line
    // feed between them is dropped, which leaves 34.
    console->pasteText("1+2\r3\n4");
    EXPECT_EQ(submitted, QStringList({"1+2"}));
    EXPECT_EQ(console->inputString(), "34") << "typed into the next input line";
    // Counted from the end: the new input line, the answer "=" above it, and the submitted line
    // above that.
    EXPECT_EQ(console->lineText(console->lineCount() - 3), ">1+2");
    EXPECT_EQ(lastLine(), ">34");

    // Without a new input line the rest of the paste is dropped.
    auto idle = makeConsole();
    // Nothing is connected to this console's signal, so no input line follows the carriage return
    // and the 6 has nowhere to go. The submitted 5 can still be read as the input string.
    idle->pasteText("5\r6");
    EXPECT_FALSE(idle->isInputActive());
    EXPECT_EQ(idle->inputString(), "5");
    EXPECT_EQ(idle->lineText(idle->lineCount() - 1), "");
}

TEST_F(ConsoleWidgetTest, ClearLeavesTheCurrentPromptAndStartInputBeginsAFreshLine)
{
    // Output while the input line shows continues it, as the owner's answers do.
    console->appendText(" output without a line feed");
    // The output has extended the prompt's line, so the new prompt must go on a line of its own.
    console->startInput("?");
    EXPECT_EQ(console->lineText(console->lineCount() - 2), "> output without a line feed");
    EXPECT_EQ(lastLine(), "?");
    type("half");
    // Attached only now, so that it records what clear does and not the output above.
    QSignalSpy appended(console.get(), &TextLogWidget::textAppended);
    console->clear();
    EXPECT_TRUE(appended.isEmpty()) << "the fresh input line is no output";
    // The prompt that remains is the latest one, "?", and the half-typed word is gone with the old
    // lines.
    EXPECT_EQ(console->lineCount(), 1);
    EXPECT_EQ(lastLine(), "?");
    EXPECT_EQ(console->inputString(), "");
    EXPECT_TRUE(console->isInputActive());

    // While a line is processed the keys leave the log alone.
    console->submitInput();
    // No owner answers in this test, so after submitInput there is no active input line to take
    // the letters.
    type("zz");
    EXPECT_EQ(console->inputString(), "");
    // The submitted prompt line and the empty line below it.
    EXPECT_EQ(console->lineCount(), 2);
}

TEST_F(ConsoleWidgetTest, ALongInputLineWidensTheLogAtOnce)
{
    console->setInputString(QString(120, 'x'));
    // 1 + 120 + 1 columns, checked right after the call with no event handled in between.
    EXPECT_EQ(console->maximumWidth(), 122) << "the prompt, the input and the cursor's column";
    // The bar covers only the columns that do not fit: with 50 visible it would end at 72, and at
    // 0 if all of them fitted.
    EXPECT_EQ(console->horizontalBar()->maximum(), qMax(0, 122 - console->visibleColumns()));
}

TEST_F(ConsoleWidgetTest, TheCaretIsTheLogsCursorAnUnderlineOrInOverwriteModeABlock)
{
    console->activateWindow();
    console->setFocus();
    // Activation and focus come from the window system after the calls return, so the test waits
    // for them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return console->hasFocus(); }));
    type("ab");
    key(Qt::Key_Home);
    // Column 1, since the prompt takes column 0.
    EXPECT_EQ(console->cursorPosition(), TextPosition(1, console->lineCount() - 1)) << "after the prompt";
    const QPoint cell = console->caretPoint();
    // One line spacing below the top of the cell, the row where the underline is expected.
    const int bottom = cell.y() + console->fontMetrics().lineSpacing();
    const QColor background = console->terminalColor(9, false);
    // The caret blinks: each look waits for it to show.
    const auto shown = [&] {
        // Grabbing in the off phase of the blink would find the background even where the caret
        // belongs.
        EXPECT_TRUE(QTest::qWaitFor([&] { return console->cursorPhase() > 0; }));
        return console->grab().toImage();
    };

    QImage image = shown();
    EXPECT_EQ(image.pixelColor(cell.x() + 1, bottom), console->palette().text().color()) << "the underline";
    EXPECT_EQ(image.pixelColor(cell.x() + 1, cell.y()), background) << "above the underline";
    // Insert changes the caret's shape but not its place, so the same cell can be looked at again:
    // its top was background under the underline and must now be covered.
    key(Qt::Key_Insert);
    image = shown();
    EXPECT_EQ(image.pixelColor(cell.x() + 1, cell.y()), console->palette().text().color()) << "the block covers the cell";
    saveWindowScreenshot(console.get(), "block");
    console->submitInput();
    EXPECT_EQ(console->cursorPosition(), TextPosition(0, console->lineCount() - 1))
        << "while a line is processed the caret waits at the end of the text";
    image = shown();
    // The cell's position was taken before the submission, so this looks at the old place of the
    // caret, which has moved to the line below.
    EXPECT_EQ(image.pixelColor(cell.x() + 1, cell.y()), background) << "gone from the input line";
}
