// A pop-up beside an open menu: shown and hidden with the menu, placed beside it, and usable with the
// mouse while the menu keeps the keyboard and the grab.
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/menus/MenuSidePopup.h>
#include <gui/qtx/QTxSingleWidgetAction.h>

#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>
#include <WindowScreenshot.h>

namespace {

// Members are initialised in the order they are declared, and each one here uses those before it:
// the side needs the menu, and the button needs the side.
struct SidePopup : ::testing::Test {
    QWidget window;
    CorvelPopupMenu *menu = new CorvelPopupMenu(&window, "Context");
    CorvelPopupMenu *side = new CorvelPopupMenu(menu, "Side");
    QToolButton *button = new QToolButton(side);
    QAction *first = menu->addAction("First entry");
    QAction *second = menu->addAction("Second entry");
    QAction *clear = nullptr;

    void SetUp() override
    {
        button->setText("Cut");
        // The button sits in a widget row, so a click on it emits its own signal and does not
        // trigger an entry of the side.
        side->addAction(new QTx::SingleWidgetAction(button, side));
        side->addSeparator();
        clear = side->addAction("Clear");
        // Not kept in a member because the menu is its parent and deletes it.
        new MenuSidePopup(menu, side);
        showAndWait(window, QSize(200, 100));
    }
    void open(const QPoint &at)
    {
        menu->popup(at);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        ASSERT_TRUE(side->isVisible());
    }
    // Closing the menu is enough, as the side hides with it.
    void TearDown() override { menu->close(); }
};

} // namespace

TEST_F(SidePopup, ShowsBesideTheMenuWhichKeepsTheKeyboardAndTheGrab)
{
    // Far enough from the left edge for the side to fit there.
    open(QPoint(400, 100));
    EXPECT_EQ(side->geometry().right() + 1, menu->geometry().left()) << "left of the menu";
    EXPECT_EQ(side->geometry().top(), menu->geometry().top());
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    // The keys go to the native window, so they pass through the application's handling of popups
    // as typed ones do. The first Down reaches First entry, the second Second entry.
    QTest::keyClick(menu->windowHandle(), Qt::Key_Down);
    QTest::keyClick(menu->windowHandle(), Qt::Key_Down);
    EXPECT_EQ(menu->activeAction(), second) << "the keys still move in the menu";
    saveWindowScreenshot(side);
    menu->close();
    EXPECT_FALSE(side->isVisible()) << "it goes with the menu";
}

TEST_F(SidePopup, GoesRightOfTheMenuAtTheScreensLeftEdge)
{
    // Five pixels from the edge are too few for the side, so its left corner would fall outside
    // the room and it changes over.
    open(QApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(5, 50));
    EXPECT_EQ(side->geometry().left(), menu->geometry().right() + 1);
    EXPECT_EQ(side->geometry().top(), menu->geometry().top());
}

TEST_F(SidePopup, AClickOnItRunsItsCommandAndClosesTheMenu)
{
    struct Case {
        const char *what;
        int clicked;
        int triggered;
    };
    // All three cases reopen the same menu and side, so the work done at each showing is also
    // tried when repeated.
    for (const Case &c : {Case{"button", 1, 0}, Case{"entry", 0, 1}, Case{"elsewhere", 0, 0}}) {
        SCOPED_TRACE(c.what);
        open(QPoint(400, 100));
        // Made anew in each round, so the counts start from zero.
        QSignalSpy clicks(button, &QToolButton::clicked);
        QSignalSpy triggers(clear, &QAction::triggered);
        const QString what = QString::fromLatin1(c.what);
        if (what == "button")
            QTest::mouseClick(side->windowHandle(), Qt::LeftButton, {}, button->geometry().center());
        else if (what == "entry")
            QTest::mouseClick(side->windowHandle(), Qt::LeftButton, {}, side->actionGeometry(clear).center());
        else
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(150, 80));
        // A click on the button must not trigger Clear, nor the reverse, and one elsewhere must
        // reach neither. The menu and the side close in all three cases.
        EXPECT_EQ(clicks.count(), c.clicked);
        EXPECT_EQ(triggers.count(), c.triggered);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_FALSE(side->isVisible());
    }
}
