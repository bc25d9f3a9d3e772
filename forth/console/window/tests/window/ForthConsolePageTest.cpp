// The Forth page of the Script Console: registered above the IDE, chosen from the window's selector,
// typed into like any console, and stopped with its keys although the window binds one of them.
#include <ide/mainwindow/tests/window/MainWindowFixture.h>

#include <console/ScriptWindow.h>
#include <forth/console/window/FSConsole.h>
#include <forth/console/window/ForthConsolePage.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/q3/Q3WidgetStack.h>
#include <startup/ConsoleWindowsStartup.h>

#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <gui/actions/GUIBuilder.h>
#include <settings/StringProvider.h>
#include <WindowScreenshot.h>

TEST_F(MainWindowTest, TheScriptConsoleHasAForthPage)
{
    registerForthConsolePage();
    createScriptWindow(window.get());
    showWindow();
    ASSERT_TRUE(scriptWindow);
    scriptWindow->resize(600, 300);
    scriptWindow->show();
    CorvelComboBox *selector = scriptWindow->pageSelector();
    ASSERT_EQ(selector->count(), 2);
    EXPECT_EQ(selector->itemText(1), QStringLiteral("Forth"));
    EXPECT_TRUE(selector->isVisibleTo(scriptWindow));

    scriptWindow->raiseWidget(1);
    auto *console = qobject_cast<FSConsole *>(scriptWindow->pageStack()->visibleWidget());
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(selector->currentIndex(), 1);
    QTest::keyClicks(console, ": sq dup * ; 7 sq .");
    QTest::keyClick(console, Qt::Key_Return);
    EXPECT_EQ(console->lineText(console->lineCount() - 2), QStringLiteral(": sq dup * ; 7 sq . 49  OK"));
    saveWindowScreenshot(scriptWindow.data());
}

TEST_F(MainWindowTest, AFinishedForthLineShowsTheConsoleWithTheFocus)
{
    registerForthConsolePage();
    createScriptWindow(window.get());
    showWindow();
    ASSERT_TRUE(scriptWindow);
    scriptWindow->raiseWidget(1);
    auto *console = qobject_cast<FSConsole *>(scriptWindow->pageStack()->visibleWidget());
    ASSERT_NE(console, nullptr);
    scriptWindow->hide();
    window->activateWindow();
    console->process(QStringLiteral("1 2 +"));
    EXPECT_TRUE(scriptWindow->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([console] { return console->hasFocus(); }, 2000));
}

// In the IDE Ctrl+C is also the window's Copy: while a line runs it is the console's and stops the
// line as Escape does. What is typed meanwhile waits for the next input line, and a Return in it
// runs its line.
TEST_F(MainWindowTest, CtrlCStopsAForthLineOfTheScriptConsoleAndWhatIsTypedMeanwhileWaits)
{
    // The window with the installed keys, Ctrl+C for Copy among them.
    window.reset();
    std::unique_ptr<GUIBuilder> builder;
    // The window goes before the table it was made from, however the test ends.
    const auto restore = qScopeGuard([this, &builder] {
        window.reset();
        builder.reset();
    });
    builder = std::make_unique<GUIBuilder>(&macros);
    ASSERT_TRUE(builder->loadGuiFile(QUENMARK_INSTALL_DIR "/bin/corvel.xml"));
    ASSERT_TRUE(builder->loadKeyboardFile(QUENMARK_INSTALL_DIR "/bin/keyboard.xml"));
    window = std::make_unique<GCCHostCorvelWindow>(&macros, QString());
    registerForthConsolePage();
    createScriptWindow(window.get());
    showWindow();
    ASSERT_TRUE(scriptWindow);
    scriptWindow->resize(600, 300);
    scriptWindow->raiseWidget(1);
    auto *console = qobject_cast<FSConsole *>(scriptWindow->pageStack()->visibleWidget());
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([console] { return console->hasFocus(); }, 2000));
    QTest::keyClicks(console, ": spin begin again ;");
    QTest::keyClick(console, Qt::Key_Return);

    bool wasRunning = false;
    QString waiting;
    QTimer::singleShot(0, console, [&] {
        wasRunning = console->isRunning();
        QTest::keyClicks(console, "2 3 + .");
        QTest::keyClick(console, Qt::Key_Return);
        QTest::keyClicks(console, "77");
        QTest::keyClick(console, Qt::Key_Backspace);
        waiting = console->typedAhead();
        QTest::keyClick(console, Qt::Key_C, Qt::ControlModifier);
    });
    // Should the key not stop it, the line still ends, and the test with it.
    bool stoppedLater = false;
    QTimer::singleShot(5000, console, [&] {
        stoppedLater = console->isRunning();
        console->stop();
    });
    const int before = console->lineCount();
    QTest::keyClicks(console, "1 spin");
    QTest::keyClick(console, Qt::Key_Return);
    EXPECT_TRUE(wasRunning);
    EXPECT_FALSE(stoppedLater) << "Ctrl+C did not stop the line";
    EXPECT_EQ(waiting, QStringLiteral("2 3 + .\r7"));
    EXPECT_FALSE(console->isRunning());
    QStringList printed;
    for (int i = before - 1; i < console->lineCount(); ++i)
        printed << console->lineText(i);
    EXPECT_EQ(printed, (QStringList{"1 spin user interrupt", " OK", "2 3 + . 5  OK", "7"}));
    EXPECT_EQ(console->inputString(), QStringLiteral("7")) << "the rest waits on the input line";
    EXPECT_TRUE(console->typedAhead().isEmpty());
    saveWindowScreenshot(scriptWindow.data());
}
