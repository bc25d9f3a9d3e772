// The output window's pages: the registered logs, the page shown, and the commands that act on the
// shown page only when it holds a build log.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <buildlog/BuildLogListView.h>
#include <buildlog/BuildLogWidget.h>
#include <output/OutputWindow.h>

#include <build/log/BuildLog.h>
#include <gui/bars/CorvelStatusBar.h>

#include <QMimeData>
#include <QUrl>


TEST_F(MainWindowTest, CommandsActOnTheShownPageWhenItIsABuildLog)
{
    OutputWindow *output = window->outputWindow;
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->pageNames(), QStringList({"&Build", "&Target"}));
    EXPECT_TRUE(output->isCurrentLog("&Build"));
    EXPECT_EQ(window->locateTarget, output);

    // A log of another kind, as other windows register theirs: a page without a build log.
    QObject plain;
    window->registerLog("&Terminal", &plain);
    EXPECT_EQ(output->pageNames().last(), "&Terminal");

    // The build log's reports reach the status bar.
    emit window->buildLog->note("No more errors");
    EXPECT_EQ(window->corvelStatusBar->currentMessage(), "No more errors");

    window->buildLog->addMessage("kept");
    output->showLog("&Terminal");
    EXPECT_EQ(output->currentLog(), &plain);
    output->clearAll();
    output->next();
    output->previous();
    output->expandAll();
    EXPECT_EQ(window->buildLog->root()->childCount(), 1) << "another kind of page: nothing happens";
    output->raiseWidget(0);
    output->clearAll();
    EXPECT_EQ(window->buildLog->root()->childCount(), 0);

    // A row with a place drags as a link to it.
    window->buildLog->beginGroup("Compiling", 0);
    window->buildLog->addResult(Bookmark("/src/main.c", 4, 1, "bad", 4), 4);
    window->buildLog->endGroup();
    auto *page = qobject_cast<BuildLogWidget *>(output->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->listView()->dragObject(), nullptr) << "nothing selected";
    page->showItem(window->buildLog->locations()[0]);
    std::unique_ptr<QMimeData> drag(page->listView()->dragObject());
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->urls().value(0).toLocalFile(), "/src/main.c");
}

TEST_F(MainWindowTest, ClearingTheBuildLogShowsItWhenTheSettingSaysSo)
{
    showWindow();
    window->buildLog->addMessage("old");
    window->outputWindow->showLog("&Target");
    setSetting("Environment/Show Transcript On Build", "No");
    window->clearAndShowBuildLog();
    EXPECT_EQ(window->buildLog->root()->childCount(), 0);
    EXPECT_TRUE(window->outputWindow->isCurrentLog("&Target"));
    setSetting("Environment/Show Transcript On Build", "Yes");
    window->clearAndShowBuildLog();
    EXPECT_TRUE(window->outputWindow->isCurrentLog("&Build"));
    EXPECT_TRUE(window->outputWindow->isVisible());
}
