// The script console window: lines typed into its JavaScript console run in one context that
// keeps their definitions, print their value or error, can be stopped from the context menu while
// they run, and start afresh after deleteContext; the IDE's scripts print to it through Echo.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <console/JavaScriptConsole.h>
#include <console/ScriptWindow.h>
#include <gui/actions/Actions.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Action.h>
#include <gui/clipboard/CorvelClipboard.h>
#include <mainwindow/MainWindowGlobals.h>
#include <gui/q3/Q3WidgetStack.h>
#include <startup/ConsoleWindowsStartup.h>

#include <console/tests/window/ConsoleTyping.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QTimer>

#include <WindowScreenshot.h>

namespace {
class ScriptConsoleTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        createScriptWindow(window.get());
        showWindow();
        ASSERT_TRUE(scriptWindow);
        console = javaScriptConsole;
        ASSERT_EQ(console, scriptWindow->console());
        scriptWindow->resize(600, 300);
        scriptWindow->show();
    }
    QString enter(const QString &line) { return enterLine(console, line); }
    QStringList entries(QMenu *menu)
    {
        QStringList texts;
        for (QAction *action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    // The entries every text log offers, as the console's own log would show them.
    CorvelPopupMenu *emptyLogMenu()
    {
        auto *menu = new CorvelPopupMenu(console, nullptr);
        console->TextLogWidget::populateContextMenu(menu);
        return menu;
    }

    JavaScriptConsole *console = nullptr;
};
} // namespace

TEST_F(ScriptConsoleTest, ALineShowsItsValueOrItsError)
{
    EXPECT_EQ(console->scriptContext(), nullptr) << "no context before the first line";
    const struct {
        const char *line;
        const char *printed;
    } cases[] = {
        {"var a; void (a = 2)", ""},
        {"a*3", "6"},
        {"function f(x) { return x + 1 } f(a)", "3"},
        {"'text' + a", "text2"},
        // The errors of a typed line carry no file name, which prints as undefined.
        {"Debug.go()", "Not supported\nundefined:1"},
        {"a = 1 +", "expected an expression, found end of input\nundefined:1"},
        {"Corvel.SetError('from the IDE')", "from the IDE"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(enter(QLatin1String(c.line)).toStdString(), c.printed);
    ASSERT_NE(console->scriptContext(), nullptr);
    EXPECT_FALSE(console->isRunning());
    saveWindowScreenshot(scriptWindow);
}

TEST_F(ScriptConsoleTest, StopEndsARunningLineFromTheContextMenu)
{
    enter("var before = 1");
    QStringList whileRunning;
    // The menu is looked at, and Stop chosen, from inside the running line's event processing.
    QTimer::singleShot(0, console, [&] {
        std::unique_ptr<CorvelPopupMenu> menu(console->contextMenu());
        whileRunning = entries(menu.get());
        for (QAction *action : menu->actions())
            if (action->text() == "Stop")
                action->trigger();
    });
    EXPECT_EQ(enter("while (true) {}"), "");
    // The log's own entries come first.
    const QStringList base = entries(std::unique_ptr<CorvelPopupMenu>(emptyLogMenu()).get());
    ASSERT_TRUE(base.contains("Clea&r"));
    EXPECT_EQ(whileRunning, base + QStringList({"-", "Stop"})) << "no history while a line runs";
    EXPECT_FALSE(console->isRunning());
    std::unique_ptr<CorvelPopupMenu> idle(console->contextMenu());
    EXPECT_EQ(entries(idle.get()), base + QStringList({"-", "History"}));
    EXPECT_EQ(enter("before"), "1") << "the context outlives the stopped line";
}

// Edit > Paste and the context menu's Paste both type the clipboard into the input line.
TEST_F(ScriptConsoleTest, PasteTypesTheClipboardIntoTheInputLine)
{
    window->makeConnections();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    console->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == console; }));
    CorvelClipboard::instance()->setText(QStringLiteral("20+"), 0);
    auto *paste = qobject_cast<Q3Action *>(ideActions->actionByName(QStringLiteral("EditPaste")));
    ASSERT_NE(paste, nullptr);
    paste->activate();
    EXPECT_EQ(console->inputString(), QStringLiteral("20+"));
    std::unique_ptr<CorvelPopupMenu> menu(console->contextMenu());
    QAction *fromMenu = nullptr;
    for (QAction *action : menu->actions())
        if (action == paste->menuAction())
            fromMenu = action;
    ASSERT_NE(fromMenu, nullptr);
    CorvelClipboard::instance()->setText(QStringLiteral("22"), 0);
    fromMenu->trigger();
    EXPECT_EQ(console->inputString(), QStringLiteral("20+22"));
    QTest::keyClick(console, Qt::Key_Return);
    EXPECT_EQ(console->lineText(console->lineCount() - 2), QStringLiteral("42"));
}

TEST_F(ScriptConsoleTest, DeleteContextForgetsEarlierDefinitions)
{
    enter("var k = 7");
    console->deleteContext();
    EXPECT_EQ(console->scriptContext(), nullptr);
    EXPECT_EQ(enter("typeof k"), "undefined");

    // Asked for while a line runs, the context goes once the line has ended.
    enter("var m = 1");
    QTimer::singleShot(0, console, [&] {
        console->deleteContext();
        console->stop();
    });
    enter("while (true) {}");
    EXPECT_EQ(console->scriptContext(), nullptr);
    EXPECT_EQ(enter("typeof m"), "undefined");

    // A stopped line is still on the stack until the engine gives up on it.
    enter("var n = 1");
    QTimer::singleShot(0, console, [&] {
        console->stop();
        console->deleteContext();
        EXPECT_NE(console->scriptContext(), nullptr);
    });
    enter("while (true) {}");
    EXPECT_EQ(console->scriptContext(), nullptr);
    EXPECT_EQ(enter("typeof n"), "undefined");
}

TEST_F(ScriptConsoleTest, EchoOfTheIDEsScriptsPrintsToTheConsole)
{
    EXPECT_EQ(enter("Script.Echo(42)"), "42");
    // A script the window runs, in the script system's own context.
    const int before = console->lineCount();
    window->runScript(Path("/tmp/echo.js"), "WScript.Echo('one\\ntwo'); Script.Echo(1 + 2)");
    QStringList lines;
    for (int i = before - 1; i < console->lineCount(); ++i)
        lines << console->lineText(i);
    EXPECT_EQ(lines, QStringList({">one", "two", "3", ""})) << "each line of the text is a log line";
}

TEST_F(ScriptConsoleTest, TheWindowStacksPagesAndFocusesTheOneRaised)
{
    EXPECT_EQ(scriptWindow->objectName(), "$ide_script_console_window");
    EXPECT_EQ(scriptWindow->windowTitle(), "Script Console");
    EXPECT_EQ(scriptWindow->defaultDockSite("Debug"), "DockBottom");
    EXPECT_EQ(scriptWindow->focusAction()->objectName(), "FocusScriptWindow");
    Q3WidgetStack *pages = scriptWindow->pageStack();
    EXPECT_EQ(pages->widget(0), console);

    auto *second = new QWidget;
    second->setFocusPolicy(Qt::StrongFocus);
    scriptWindow->addPage("Other", second);
    EXPECT_EQ(pages->widget(1), second);
    scriptWindow->activateWindow();
    scriptWindow->raiseWidget(1);
    EXPECT_EQ(pages->visibleWidget(), second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second->hasFocus(); }));
    scriptWindow->raiseWidget(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return console->hasFocus(); }));

    // Many lines scroll: the input line stays in view.
    for (int i = 0; i < 60; ++i)
        console->appendText(QString("line %1\n").arg(i));
    console->startInput(">");
    QApplication::processEvents();
    const QPoint caret = console->caretPoint();
    EXPECT_TRUE(console->contentsRect().contains(caret)) << caret.x() << "," << caret.y();
}

TEST_F(ScriptConsoleTest, TheWheelScrollsTheConsoleItselfOnceItsLinesOutgrowThePage)
{
    QTest::qWait(50);
    for (int i = 0; i < 200; ++i)
        console->appendText(QStringLiteral("line %1\n").arg(i));
    console->startInput(QStringLiteral(">"));
    EXPECT_LT(console->height(), 200 * console->lineHeight());
    const int bottom = console->topLine();
    EXPECT_GT(bottom, 0);
    QWheelEvent notch(QPointF(10, 10), QPointF(console->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(console, &notch);
    EXPECT_EQ(console->topLine(), bottom - 4);
}
