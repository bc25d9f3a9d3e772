// The help find bar and the datasheet pane's keys.
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/find/DatasheetPane.h>
#include <gui/find/HelpFindWidget.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <QCheckBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <WindowScreenshot.h>

TEST(FindPanes, HelpFindBarSearchesAsTypedAndOnlyWhileShown)
{
    QWidget window;
    auto *bar = new HelpFindWidget(&window);
    bar->setGeometry(0, 0, 300, 30);
    showAndWait(window, QSize(300, 30));
    EXPECT_EQ(bar->searchBox()->lineEdit()->hintText(), "Find in page");
    QSignalSpy find(bar, &HelpFindWidget::find);
    QSignalSpy next(bar, &HelpFindWidget::findNext);
    QTest::keyClicks(bar->searchBox()->lineEdit(), "reg");
    EXPECT_EQ(find.count(), 3) << "every change searches";
    EXPECT_EQ(bar->searchText(), "reg");
    QTest::keyClick(bar->searchBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(next.count(), 1);
    bar->findChild<QCheckBox *>()->setChecked(true);
    EXPECT_TRUE(bar->matchCase());
    EXPECT_EQ(find.count(), 4) << "match case searches again";
    saveWindowScreenshot(&window);
    QTest::keyClick(bar->searchBox()->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(bar->searchText().isEmpty()) << "hidden, the bar searches for nothing";
}

TEST(FindPanes, DatasheetPaneScrollsWithTheKeys)
{
    DatasheetPane pane(nullptr, "datasheet");
    pane.resizeContents(300, 3000);
    showAndWait(pane, QSize(300, 200));
    QScrollBar *bar = pane.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    QTest::keyClick(&pane, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(&pane, Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), bar->maximum() - bar->pageStep());
    QTest::keyClick(&pane, Qt::Key_Up);
    EXPECT_EQ(bar->value(), bar->maximum() - bar->pageStep() - bar->singleStep());
    QTest::keyClick(&pane, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(&pane, Qt::Key_Down);
    EXPECT_EQ(bar->value(), bar->singleStep());
    QTest::keyClick(&pane, Qt::Key_X);
    EXPECT_EQ(bar->value(), bar->singleStep()) << "other keys do nothing";
}

TEST(FindPanes, DatasheetPaneFollowsTheRowOfALineOrTheOneBeforeIt)
{
    DatasheetPane pane(nullptr, "datasheet");
    pane.resizeContents(300, 3000);
    showAndWait(pane, QSize(300, 200));
    QScrollBar *bar = pane.verticalScrollBar();
    bar->setValue(77);
    pane.syncToLine(5);
    EXPECT_EQ(bar->value(), 77) << "no rows: nothing moves";
    pane.rows() = {{100, 10}, {400, 20}, {900, 30}};
    const struct {
        int line, value;
    } cases[] = {{20, 390}, {25, 390}, {30, 890}, {31, 890}, {5, 890}, {10, 90}};
    for (const auto &c : cases) {
        pane.syncToLine(c.line);
        EXPECT_EQ(bar->value(), c.value) << c.line;
    }
    EXPECT_EQ(pane.hScrollBarMode(), Q3ScrollView::AlwaysOn);
    EXPECT_EQ(pane.vScrollBarMode(), Q3ScrollView::AlwaysOn);
}
