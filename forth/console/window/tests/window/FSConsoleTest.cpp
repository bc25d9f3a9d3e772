// The Forth console as a user types into it: answers on the input line, the ">" prompt inside a
// definition, errors in the log, name completion and the context menu.
#include <ide/mainwindow/tests/window/MainWindowFixture.h>

#include <forth/console/window/FSConsole.h>
#include <gui/actions/GuiSettings.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/menus/CorvelPopupMenu.h>

#include <functional>

#include <QTest>
#include <QTimer>
#include <WindowScreenshot.h>

namespace {

struct FSConsoleTest : MainWindowTest {
    std::unique_ptr<FSConsole> console;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        console = std::make_unique<FSConsole>(nullptr);
        console->resize(600, 300);
        console->show();
        QApplication::processEvents();
    }

    // Types the line and Return; the log line that holds it, with the answer after it.
    QString enter(const QString &line)
    {
        const int before = console->lineCount();
        QTest::keyClicks(console.get(), line);
        QTest::keyClick(console.get(), Qt::Key_Return);
        QStringList printed;
        for (int i = before - 1; i < console->lineCount() - 1; ++i)
            printed << console->lineText(i);
        return printed.join(QLatin1Char('\n'));
    }
};

} // namespace

TEST_F(FSConsoleTest, LinesRunAtOnceAndAnswerOnTheirLine)
{
    EXPECT_EQ(console->lineText(0), QStringLiteral("Tavisk Grellan Interpreter v1.0.0"));
    EXPECT_EQ(console->lineText(1), QStringLiteral("OK"));
    EXPECT_EQ(enter(": sq dup * ; 7 sq ."), QStringLiteral(": sq dup * ; 7 sq . 49  OK"));
    EXPECT_EQ(console->prompt(), QString());
    EXPECT_EQ(enter("1 2 +"), QStringLiteral("1 2 +  OK"));

    EXPECT_EQ(enter(": cube dup"), QStringLiteral(": cube dup "));
    EXPECT_EQ(console->prompt(), QStringLiteral(">")) << "a definition goes on";
    EXPECT_EQ(enter("sq * ;"), QStringLiteral(">sq * ;  OK"));
    EXPECT_EQ(console->prompt(), QString());

    EXPECT_EQ(enter("3 nope 4"), QStringLiteral("3 nope 4 undefined word: NOPE\n OK"));
    EXPECT_EQ(enter("DROP 2 cube ."), QStringLiteral("DROP 2 cube . 8  OK")) << "still usable after the error";
    saveWindowScreenshot(console.get());
}

TEST_F(FSConsoleTest, CompletionOffersTheNamesOfTheFirstWordlist)
{
    enter(": sq dup * ;");
    EXPECT_EQ(console->completions(QStringLiteral("sq")), QStringList{QStringLiteral("SQ")});
    EXPECT_EQ(console->completions(QStringLiteral("edit-ch")),
              (QStringList{"EDIT-CHAR-LEFT", "EDIT-CHAR-LEFT-EXTEND", "EDIT-CHAR-RIGHT", "EDIT-CHAR-RIGHT-EXTEND"}));
    EXPECT_EQ(console->completions(QStringLiteral("zz")), QStringList());
    enter("0 SET-ORDER");
    EXPECT_EQ(console->completions(QString()), QStringList()) << "an empty search order offers nothing";
}

TEST_F(FSConsoleTest, TabCompletesADictionaryWordInAnyCase)
{
    const struct {
        const char *typed;
        const char *completed;
    } cases[] = {
        {"1 swa", "1 SWAP "},       // one word: completed with a space
        {"edit-ch", "EDIT-CHAR-"},  // four words: their shared beginning
    };
    for (const auto &c : cases) {
        console->startInput(QString());
        QTest::keyClicks(console.get(), QLatin1String(c.typed));
        QTest::keyClick(console.get(), Qt::Key_Tab);
        EXPECT_EQ(console->inputString(), QLatin1String(c.completed)) << c.typed;
        EXPECT_EQ(console->completionList(), nullptr) << c.typed;
    }
    QTest::keyClick(console.get(), Qt::Key_Tab);
    CorvelListBox *list = console->completionList();
    ASSERT_NE(list, nullptr) << "nothing longer is shared: the words are offered";
    EXPECT_EQ(list->count(), 4u);
    QTest::keyClick(list, Qt::Key_Escape);
}

// The entries of the menu a right click opens, "-" for a separator, each with the keys it shows.
QStringList rightClickMenu(QWidget *widget, QList<QKeySequence> *keys)
{
    QStringList entries;
    closeWhenShown([&](QWidget *shown) {
        if (auto *menu = qobject_cast<QMenu *>(shown))
            for (QAction *entry : menu->actions()) {
                entries << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
                *keys << entry->shortcut();
            }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &event);
    return entries;
}

TEST_F(FSConsoleTest, TheRightClickMenuHasAHistoryOnlyWithOneAndShowsNoKeys)
{
    if (EnvironmentPropertyValue *history = environmentSetting(QStringLiteral("Environment/Grellan/Console History")))
        history->setValue(QStringList());
    FSConsole fresh(nullptr);
    fresh.show();
    ASSERT_TRUE(fresh.isHistoryEmpty());
    QList<QKeySequence> keys;
    const QStringList empty = rightClickMenu(&fresh, &keys);
    ASSERT_FALSE(empty.isEmpty()) << "the log's own entries";
    EXPECT_FALSE(empty.contains(QStringLiteral("History")));
    QTest::keyClicks(&fresh, "1");
    QTest::keyClick(&fresh, Qt::Key_Return);
    const QStringList withHistory = rightClickMenu(&fresh, &keys);
    EXPECT_EQ(withHistory, (empty + QStringList{QStringLiteral("-"), QStringLiteral("History")}));
    for (const QKeySequence &key : keys)
        EXPECT_TRUE(key.isEmpty()) << "the menu shows no keys";
}

// An endless line is stopped by each of the stop keys and by the context menu's Stop, sent while it
// runs; the line ends with the interrupt and the console takes the next line.
TEST_F(FSConsoleTest, AnEndlessLineStopsWithTheStopKeysOrTheMenu)
{
    enter(": spin begin again ;");
    const std::function<void()> stops[] = {
        [&] { QTest::keyClick(console.get(), Qt::Key_Escape); },
        [&] { QTest::keyClick(console.get(), Qt::Key_C, Qt::ControlModifier); },
        [&] {
            std::unique_ptr<CorvelPopupMenu> menu(console->contextMenu());
            for (QAction *action : menu->actions())
                if (action->text() == QLatin1String("Stop"))
                    action->trigger();
        },
    };
    for (const auto &stop : stops) {
        bool wasRunning = false;
        QTimer::singleShot(0, console.get(), [&] {
            wasRunning = console->isRunning();
            stop();
        });
        EXPECT_EQ(enter("1 spin"), QStringLiteral("1 spin user interrupt\n OK"));
        EXPECT_TRUE(wasRunning);
        EXPECT_FALSE(console->isRunning());
        EXPECT_EQ(enter("2 3 + ."), QStringLiteral("2 3 + . 5  OK")) << "the console goes on";
    }
    std::unique_ptr<CorvelPopupMenu> idle(console->contextMenu());
    for (QAction *action : idle->actions())
        EXPECT_NE(action->text(), QLatin1String("Stop")) << "no Stop without a running line";
}
