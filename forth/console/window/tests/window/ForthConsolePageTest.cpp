// The Forth page of the Script Console: registered above the IDE, chosen from the window's selector,
// and typed into like any console.
#include <ide/mainwindow/tests/window/MainWindowFixture.h>

#include <console/ScriptWindow.h>
#include <forth/console/window/FSConsole.h>
#include <forth/console/window/ForthConsolePage.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/q3/Q3WidgetStack.h>
#include <startup/ConsoleWindowsStartup.h>

#include <QScrollArea>
#include <QTest>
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
    auto *area = qobject_cast<QScrollArea *>(scriptWindow->pageStack()->visibleWidget());
    ASSERT_NE(area, nullptr);
    auto *console = qobject_cast<FSConsole *>(area->widget());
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
    auto *console = qobject_cast<FSConsole *>(qobject_cast<QScrollArea *>(scriptWindow->pageStack()->visibleWidget())->widget());
    ASSERT_NE(console, nullptr);
    scriptWindow->hide();
    window->activateWindow();
    console->process(QStringLiteral("1 2 +"));
    EXPECT_TRUE(scriptWindow->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([console] { return console->hasFocus(); }, 2000));
}

