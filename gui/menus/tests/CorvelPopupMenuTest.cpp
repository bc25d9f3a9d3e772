// Popup menus: Ctrl showing badges, arrow keys skipping title rows, shortcut texts left out, entry
// tool tips, captions, title rows and running a menu for the number of the chosen entry.
#include <gui/actions/CorvelAction.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/labels/MenuTitle.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/menus/MenuItemTip.h>
#include <gui/menus/MenuTitleAction.h>
#include <gui/menus/MenuWidget.h>
#include <gui/style/CorvelStyle.h>
#include <settings/GUIStringTable.h>

#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProxyStyle>
#include <QToolTip>
#include <QTimer>
#include <QWidgetAction>
#include <WindowScreenshot.h>

// Stands for the platform style that gets no tips and keeps its own menu margins.
class QMacStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Fusion does the drawing. What counts is the class name, which Q_OBJECT puts into the meta
    // object and the menu's constructor asks for with inherits().
    QMacStyle() : QProxyStyle(QStringLiteral("Fusion")) {}
};

namespace {

// Stands between an entry's text and its badge while badges are shown.
const QChar badgeSeparator(0x21E5);

// The window owns the menu, so the menu goes with the fixture and no test deletes it.
struct PopupMenu : ::testing::Test {
    QWidget window;
    CorvelPopupMenu *menu = new CorvelPopupMenu(&window, "Context");
    // A failed assertion in here leaves this helper but not the test that called it.
    void open()
    {
        showAndWait(window, QSize(200, 100));
        menu->popup(window.mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    }
    void TearDown() override
    {
        menu->close();
        // The badge state is shared by all actions, so it is reset for the next test even when one
        // stops with Ctrl still held.
        CorvelAction::setBadgesShown(false);
    }
};

} // namespace

TEST_F(PopupMenu, CtrlShowsTheBadgesWhileHeld)
{
    CorvelStyle style;
    menu->setStyle(&style);
    CorvelAction build("Build", "&Build", QKeySequence(), &window, "Build.Build");
    build.setBadge("BUILD");
    build.addTo(menu);
    // The longer text makes the menu wider than "Build" needs, which leaves space for the badge on
    // the right.
    menu->addAction("Other entry of some width");
    open();
    const QRect entry = menu->actionGeometry(build.menuAction());
    // The right half of the entry: for x from 0 to 199 the centre is 99, so the area starts at 99
    // and is 100 wide. The entry's text at the left has little part in the comparison.
    const QRect right(entry.center().x(), entry.top(), entry.right() - entry.center().x(), entry.height());
    const QImage before = menu->grab(right).toImage();
    QTest::keyPress(menu, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(CorvelAction::badgesShown());
    EXPECT_EQ(build.menuAction()->text(), QStringLiteral("&Build") + badgeSeparator + "BUILD");
    EXPECT_NE(menu->grab(right).toImage(), before) << "the badge is drawn at the right of the entry";
    saveWindowScreenshot(menu);
    // Holding a key down can deliver repeated presses, and the badge must not be appended again
    // for each.
    QTest::keyPress(menu, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(build.menuAction()->text(), QStringLiteral("&Build") + badgeSeparator + "BUILD")
        << "a second press changes nothing";
    QTest::keyRelease(menu, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_FALSE(CorvelAction::badgesShown());
    EXPECT_EQ(build.menuAction()->text(), "&Build");
    // The drawn image has to match as well as the text, so no trace of the badge may stay on
    // screen.
    EXPECT_EQ(menu->grab(right).toImage(), before);
    menu->close();
    // The style is a local variable while the menu lives on in the fixture, so the menu must let
    // go of it before the function ends.
    menu->setStyle(nullptr);
}

// The rows are First, Section, After the title, Title one, Title two and Last, which gives a
// single title row and then two in succession.
TEST_F(PopupMenu, ArrowKeysStepOverTitleRows)
{
    QAction *first = menu->addAction("First");
    menu->addAction(new MenuTitleAction("Section", menu));
    QAction *afterTitle = menu->addAction("After the title");
    addWidgetMenuItem(menu, "Title one");
    addWidgetMenuItem(menu, "Title two");
    QAction *last = menu->addAction("Last");
    open();
    menu->setActiveAction(first);
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(menu->activeAction(), afterTitle) << "the title row is passed over";
    // The key lands on Title one, a title row, so the menu handles it again and reaches Title two.
    // There is no third step, although that is a title row too.
    QTest::keyClick(menu, Qt::Key_Down);
    auto *stop = qobject_cast<QWidgetAction *>(menu->activeAction());
    ASSERT_TRUE(stop);
    EXPECT_EQ(static_cast<QLabel *>(stop->defaultWidget())->text(), "Title two") << "only one extra step";
    // From Title two a single step reaches Last, which is no title row, so the key is not
    // repeated.
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(menu->activeAction(), last);
    saveWindowScreenshot(menu);
}

TEST_F(PopupMenu, WithoutShortcutsNoEntryShowsAKey)
{
    CorvelAction save("Save", "&Save", QKeySequence("Ctrl+S"), &window, "File.Save");
    save.addTo(menu);
    // Has to be set before opening, because the menu reads it when it is about to show.
    menu->setShowShortcuts(false);
    open();
    EXPECT_TRUE(save.menuAction()->shortcut().isEmpty());
    EXPECT_TRUE(save.accel().isEmpty()) << "the accelerator of the action goes with it";
    menu->close();
    // The keys return during close() itself, so no event loop has to run before this check.
    EXPECT_EQ(save.menuAction()->shortcut(), QKeySequence("Ctrl+S")) << "the key works again once the menu is closed";
    EXPECT_EQ(save.accel(), QKeySequence("Ctrl+S"));

    // Left at its default, which shows shortcuts. The null name means that no caption is looked
    // up.
    CorvelPopupMenu keeps(&window, nullptr);
    // From here on this variable hides the fixture's open() in the function.
    CorvelAction open("Open", "&Open", QKeySequence("Ctrl+O"), &window, "File.Open");
    open.addTo(&keeps);
    // Emitting the signal by hand runs the connected slot without putting the menu on screen.
    emit keeps.aboutToShow();
    EXPECT_EQ(open.menuAction()->shortcut(), QKeySequence("Ctrl+O"));
}

// The test does not call setShowShortcuts itself: it is handing the menu to the button that leaves
// the keys out.
TEST_F(PopupMenu, ToolButtonMenusOpenWithoutShortcutTexts)
{
    auto *button = new CorvelToolButton(&window, "tools");
    CorvelAction open("Open", "&Open", QKeySequence("Ctrl+O"), &window, "File.Open");
    open.addTo(menu);
    button->setMenu(menu);
    showAndWait(window, QSize(200, 100));
    // Starts with a key in it, so that an empty value afterwards proves the timer ran and read the
    // entry.
    QKeySequence whileOpen("X");
    // The check after openPopup() relies on that call lasting until the menu closes, so the
    // reading and the closing are left to a timer.
    QTimer::singleShot(100, menu, [&] {
        whileOpen = open.menuAction()->shortcut();
        menu->close();
    });
    button->openPopup();
    EXPECT_TRUE(whileOpen.isEmpty());
    EXPECT_EQ(open.menuAction()->shortcut(), QKeySequence("Ctrl+O")) << "the key works again once the menu is closed";
}

TEST_F(PopupMenu, EntryToolTipsByNumber)
{
    const int id = menu->insertItem("&Copy...", nullptr, nullptr, QKeySequence(), 12);
    QAction *copy = menu->findItem(id);
    ASSERT_TRUE(copy);
    // The number given at insertion is the one to use here, not the row's position, which would be
    // 0.
    menu->setItemToolTip(12, "Copies the selection");
    EXPECT_EQ(copy->toolTip(), "Copies the selection");
    EXPECT_EQ(MenuItemTip::tipFor(copy), "Copies the selection");
    // No entry has the number 99, so the call must pass without touching the others.
    menu->setItemToolTip(99, "nowhere");
    EXPECT_EQ(copy->toolTip(), "Copies the selection");
    // "&Copy..." loses its dots and its marker and becomes "Copy", the same as the tip.
    copy->setToolTip("Copy");
    EXPECT_TRUE(MenuItemTip::tipFor(copy).isEmpty()) << "a tip that repeats the entry is not shown";
    // Here the text comes down to "Copy & Paste": the doubled marker leaves one ampersand and the
    // single one vanishes.
    copy->setText("Copy && &Paste...");
    copy->setToolTip("Copy & Paste");
    EXPECT_TRUE(MenuItemTip::tipFor(copy).isEmpty()) << "a doubled marker stands for one ampersand";
    copy->setToolTip("Copy Paste");
    EXPECT_EQ(MenuItemTip::tipFor(copy), "Copy Paste");
    copy->setText("&Copy...");
    ASSERT_TRUE(menu->itemTip());
    EXPECT_EQ(menu->contentsMargins(), QMargins(0, 0, 0, 0));

    menu->setItemToolTip(12, "Copies the selection");
    open();
    const QPoint onCopy = menu->actionGeometry(copy).center();
    // The help event is sent directly, so the test needs neither a resting mouse nor the tip
    // delay. It carries the point in menu coordinates, where the entry is looked up, and on the
    // screen.
    QHelpEvent help(QEvent::ToolTip, onCopy, menu->mapToGlobal(onCopy));
    QApplication::sendEvent(menu, &help);
    EXPECT_EQ(QToolTip::text(), "Copies the selection") << "the tip of the entry under the mouse";
    QToolTip::hideText();
    EXPECT_FALSE(menu->isOptionSet());
    menu->setOption(true);
    EXPECT_TRUE(menu->isOptionSet());
}

// Covers a name with a caption in the string table and one without.
TEST(PopupMenuCaption, FromTheGuiDefinition)
{
    auto builder = std::make_unique<GUIBuilder>(nullptr);
    GUIStringTable &strings = builder->strings();
    strings.insert("Project.caption", "Project");
    CorvelPopupMenu titled(nullptr, "Project:Context");
    CorvelPopupMenu plain(nullptr, "Editor");
    // The menus looked up their captions while being constructed, so they must be made while the
    // builder exists and keep the text after it has gone.
    builder.reset();
    EXPECT_EQ(titled.windowTitle(), "Project");
    EXPECT_EQ(titled.caption(), "Project");
    // "Editor" has no colon, so "Editor.caption" is looked up. The table has no such entry and the
    // title stays empty.
    EXPECT_TRUE(plain.windowTitle().isEmpty());
}

TEST(PopupMenuCaption, NoTipsUnderTheMacStyle)
{
    QStyle *previous = QApplication::style();
    // The name is copied because setStyle may delete the style that was in use, which leaves the
    // pointer unusable.
    const QString previousName = previous->objectName();
    QApplication::setStyle(new QMacStyle);
    CorvelPopupMenu menu(nullptr, nullptr);
    // A plain QMenu under the same style tells which margins the menu should have kept.
    QMenu plain;
    EXPECT_EQ(menu.itemTip(), nullptr);
    EXPECT_EQ(menu.contentsMargins(), plain.contentsMargins());
    QApplication::setStyle(previousName);
}

TEST(MenuTitles, BuilderTitlesOnlyInPopupMenus)
{
    CorvelPopupMenu menu(nullptr, nullptr);
    QWidget notAMenu;
    // An empty text adds no row even to a menu, and a widget that is not a popup menu gets none
    // for any text tried here.
    GUIBuilder::addMenuTitle(&menu, QString());
    GUIBuilder::addMenuTitle(&notAMenu, "Title");
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_TRUE(notAMenu.actions().isEmpty());
    GUIBuilder::addMenuTitle(&menu, "Breakpoints");
    // Must stop the test on failure, since first() on an empty list is not allowed.
    ASSERT_EQ(menu.actions().size(), 1);
    auto *title = qobject_cast<QWidgetAction *>(menu.actions().first());
    ASSERT_TRUE(title);
    EXPECT_EQ(static_cast<QLabel *>(title->defaultWidget())->text(), "Breakpoints");
    EXPECT_EQ(title->defaultWidget()->foregroundRole(), QPalette::Base);
    EXPECT_EQ(title->defaultWidget()->backgroundRole(), QPalette::Window);
    MenuTitleAction row("Row", &menu);
    EXPECT_TRUE(row.isSeparator());
}

TEST_F(PopupMenu, RunningAMenuGivesTheChosenNumber)
{
    showAndWait(window, QSize(200, 100));
    CorvelPopupMenu empty(&window, nullptr);
    // execMenuForId blocks until the menu closes, so the key that closes it has to come from a
    // timer started beforehand.
    QTimer::singleShot(100, &empty, [&] { QTest::keyClick(&empty, Qt::Key_Escape); });
    EXPECT_EQ(execMenuForId(&empty, window.mapToGlobal(QPoint(5, 5))), -1);

    // Numbers far from the row positions 0 and 1 show that the result is the entry's number and
    // not its index.
    menu->insertItem("Zero", nullptr, nullptr, QKeySequence(), 40);
    menu->insertItem("One", nullptr, nullptr, QKeySequence(), 41);
    QTimer::singleShot(100, menu, [&] {
        EXPECT_EQ(menu->actionAt(menu->mapFromGlobal(window.mapToGlobal(QPoint(5, 5)))), menu->findItem(40))
            << "the first entry is placed at the position";
        // The first Down makes Zero active and the second One, which Return then runs, so the call
        // gives 41.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    EXPECT_EQ(execMenuForId(menu, window.mapToGlobal(QPoint(5, 5))), 41);
}

#include "CorvelPopupMenuTest.moc"

TEST(MenuBarCorner, WidgetsGoIntoOneMenuWidgetThatTakesTheCornerFromAnyOther)
{
    QMenuBar bar;
    auto *other = new QLabel(QStringLiteral("other"), &bar);
    // Without a corner named, QMenuBar uses the top right one, the same that the function under
    // test fills.
    bar.setCornerWidget(other);
    // The labels start without a parent; the corner row adopts them, and the bar owns the row.
    auto *first = new QLabel(QStringLiteral("first"));
    auto *second = new QLabel(QStringLiteral("second"));
    addMenuBarCornerWidget(&bar, first);
    addMenuBarCornerWidget(&bar, second);
    auto *corner = qobject_cast<MenuWidget *>(bar.cornerWidget());
    ASSERT_TRUE(corner) << "the other widget gives way";
    // Both calls must share one row: a second MenuWidget would hold one label and push out the
    // first.
    ASSERT_EQ(corner->layout()->count(), 2);
    EXPECT_EQ(corner->layout()->itemAt(0)->widget(), first);
    EXPECT_EQ(corner->layout()->itemAt(1)->widget(), second);
}
