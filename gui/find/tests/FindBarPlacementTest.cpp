// Where the incremental-find bar opens: at a global point, or at its parent's top-right corner
// less an inset, with its width fixed, shown, active and holding the focus.
#include <gui/find/CorvelFindIncrementalDialog.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <QLineEdit>
#include <WindowScreenshot.h>

namespace {

class PlainFindBar : public CorvelFindIncrementalDialog
{
public:
    using CorvelFindIncrementalDialog::CorvelFindIncrementalDialog;
    void findNext() override {}
    void findPrev() override {}
    void textChanged() override {}
};

} // namespace

TEST(FindBarPlacement, AtAPointAndAtTheParentsRightCorner)
{
    MemoryEnvironmentStore store;
    QWidget window;
    window.move(40, 30);
    showAndWait(window, QSize(600, 300));
    // The corner is the parent's last column, not the first one past it.
    const QPoint corner = window.mapToGlobal(QPoint(window.width() - 1, 0));
    struct Case {
        int inset, width;
    } cases[] = {{0, 350}, {16, 200}};
    for (const Case &c : cases) {
        auto *bar = new PlainFindBar(&window, "find-bar");
        bar->popUpAtRight(c.inset, c.width);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar));
        EXPECT_EQ(bar->pos(), QPoint(corner.x() - c.inset - c.width, corner.y())) << c.inset;
        EXPECT_EQ(bar->minimumWidth(), c.width);
        EXPECT_EQ(bar->maximumWidth(), c.width);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(bar));
        saveWindowScreenshot(bar);
        delete bar;
    }

    // The text log's form: its left edge the width to the left of the corner.
    auto *bar = new PlainFindBar(&window, "find-bar");
    const int width = 40 * bar->fontMetrics().averageCharWidth();
    bar->popUpAt(corner - QPoint(width, 0), width);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar));
    EXPECT_EQ(bar->geometry(), QRect(corner.x() - width, corner.y(), width, bar->height()));
    EXPECT_TRUE(QTest::qWaitForWindowActive(bar));
    EXPECT_TRUE(bar->isAncestorOf(QApplication::focusWidget()) || bar->hasFocus());
    delete bar;
}
