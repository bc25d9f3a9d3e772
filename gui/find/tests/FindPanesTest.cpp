// The help find bar and the datasheet pane's keys.
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/find/DatasheetPane.h>
#include <gui/find/HelpFindWidget.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <QScrollBar>
#include <QToolButton>
#include <QSignalSpy>
#include <WindowScreenshot.h>

TEST(FindPanes, HelpFindBarSearchesAsTypedAndOnlyWhileShown)
{
    QWidget window;
    // The window plays the page around the bar, which gets the focus back when Escape hides the
    // bar.
    window.setFocusPolicy(Qt::StrongFocus);
    auto *bar = new HelpFindWidget(&window);
    EXPECT_TRUE(bar->isHidden()) << "hidden until asked for";
    // Qt does not show an explicitly hidden child along with its parent, so the bar has to be
    // shown itself.
    bar->show();
    bar->setGeometry(0, 0, 300, 30);
    showAndWait(window, QSize(300, 30));
    EXPECT_EQ(bar->searchBox()->lineEdit()->hintText(), "Find in page");
    QSignalSpy find(bar, &HelpFindWidget::find);
    QSignalSpy next(bar, &HelpFindWidget::findNext);
    QTest::keyClicks(bar->searchBox()->lineEdit(), "reg");
    EXPECT_EQ(find.count(), 3) << "every change searches";
    EXPECT_EQ(bar->searchText(), "reg");
    QSignalSpy previous(bar, &HelpFindWidget::findPrevious);
    // The spies are never cleared, so the expected counts are running totals. Each row also proves
    // that the other signal stayed quiet: Shift+Return leaves next at 2 and brings previous to 1.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int next, previous;
    } keys[] = {{Qt::Key_Return, {}, 1, 0}, {Qt::Key_F3, {}, 2, 0}, {Qt::Key_Return, Qt::ShiftModifier, 2, 1},
                {Qt::Key_F3, Qt::ShiftModifier, 2, 2}};
    for (const auto &k : keys) {
        QTest::keyClick(bar->searchBox()->lineEdit(), k.key, k.modifiers);
        EXPECT_EQ(next.count(), k.next) << k.key;
        EXPECT_EQ(previous.count(), k.previous) << k.key;
    }
    QToolButton *matchCase = bar->matchCaseButton();
    EXPECT_EQ(matchCase->text(), "Mat&ch Case");
    ASSERT_TRUE(matchCase->isCheckable()) << "match case is a toggle button";
    QTest::mouseClick(matchCase, Qt::LeftButton);
    EXPECT_TRUE(bar->matchCase());
    // Three searches came from the typed letters and the fourth from the toggle.
    EXPECT_EQ(find.count(), 4) << "match case searches again";
    saveWindowScreenshot(&window);
    // The focus is put inside the bar first, so that finding it on the page afterwards proves it
    // was handed over.
    bar->searchBox()->lineEdit()->setFocus();
    QTest::keyClick(bar->searchBox()->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(window.hasFocus()) << "the page gets the focus back";
    EXPECT_TRUE(bar->searchText().isEmpty()) << "hidden, the bar searches for nothing";
}

TEST(FindPanes, DatasheetPaneScrollsWithTheKeys)
{
    DatasheetPane pane(nullptr, "datasheet");
    // Contents much taller than the 200-pixel window give the scroll bar a range to move in.
    pane.resizeContents(300, 3000);
    showAndWait(pane, QSize(300, 200));
    QScrollBar *bar = pane.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Going to the end first leaves room for the upward keys; from 0 they would have nothing to
    // scroll. The expected values use the bar's own steps, since these can depend on the viewport
    // and the style.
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
    // An arbitrary position that none of the rows below would produce, so any unwanted movement
    // shows.
    bar->setValue(77);
    pane.syncToLine(5);
    EXPECT_EQ(bar->value(), 77) << "no rows: nothing moves";
    // Only the top and the line matter here. The rows are in ascending order of line, and syncing
    // to one puts its top 10 pixels below the upper edge of the view: top 400 gives scroll value
    // 390.
    for (const auto &[top, line] : {std::pair{100, 10}, {400, 20}, {900, 30}}) {
        RegisterDiagramRow entry;
        entry.top = top;
        entry.line = line;
        pane.entries.push_back(entry);
    }
    const struct {
        int line, value;
    } cases[] = {{20, 390}, {25, 390}, {30, 890}, {31, 890}, {5, 890}, {10, 90}};
    for (const auto &c : cases) {
        pane.syncToLine(c.line);
        EXPECT_EQ(bar->value(), c.value) << c.line;
    }
    EXPECT_EQ(pane.hScrollBarMode(), Q3ScrollView::AlwaysOn);
    EXPECT_EQ(pane.vScrollBarMode(), Q3ScrollView::AlwaysOn);
    EXPECT_EQ(pane.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(pane.focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(pane.viewport()->backgroundRole(), QPalette::Base);
    EXPECT_EQ(pane.fieldFont.family(), "Arial,helvetica,Courier New,courier");
    EXPECT_EQ(pane.nameFont.pointSize(), 10);
    EXPECT_EQ(pane.bitNumberFont.pointSize(), 6);
}
