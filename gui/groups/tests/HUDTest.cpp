// Floating panels: their settings, per-perspective visibility, the list kept across restarts,
// removal when unused, and keys passed on to the main window.
#include "ShellTestSupport.h"

#include <gui/groups/LayoutPerspectives.h>
#include <gui/splitter/CorvelSplitter.h>
#include <settings/EnvironmentPropertyValue.h>
#include <base/core/Settings.h>

#include <QApplication>
#include <QScreen>
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace {

using HUDTest = ShellFixture;

// Asks the settings anew on each call, so a test sees the list as the panels made or deleted just
// before have left it. The value is dereferenced unchecked and so must exist.
QStringList hudList(EnvironmentSettings &settings)
{
    return settings.builtinValue("Environment/HUD List")->stringListValue();
}

} // namespace

TEST_F(HUDTest, NamesGroupsAndListFollowTheIdentifier)
{
    const QUuid id = QUuid::createUuid();
    // Made on the heap because the test deletes it halfway: the list and the stored place are
    // looked at both while the panel lives and after it has gone.
    auto *panel = new HUD(&mainWindow, id);
    const QString name = "HUD " + id.toString();
    EXPECT_EQ(panel->objectName(), name);
    EXPECT_EQ(panel->typeName(), "HUD");
    EXPECT_STREQ(panel->metaObject()->className(), "HUD");
    EXPECT_EQ(panel->splitter()->objectName(), name + " Splitter");
    EXPECT_EQ(WindowGroup::findGroup((name + " Left").toLatin1()), panel->leftWindowGroup());
    EXPECT_EQ(WindowGroup::findGroup((name + " Middle").toLatin1()), panel->middleGroup());
    EXPECT_EQ(panel->geometrySetting()->value(), "") << "a fresh panel has no place yet";
    EXPECT_EQ(hudList(settings), QStringList({id.toString()}));
    EXPECT_EQ(splitterStateValue(panel->splitter(), "Debug")->propertyClass()->name(),
              "Environment/" + name + "/Splitters/" + name + " Splitter/Debug");

    panel->middleGroup()->addWidget(new QWidget, 2);
    // The place is stored as x, y, width and height in one string, so this rectangle becomes
    // "100,120,300,200". The test runs no events of its own between the show and the check, so the
    // setting has to be current as soon as show() returns.
    panel->setGeometry(100, 120, 300, 200);
    panel->show();
    EXPECT_EQ(panel->geometrySetting()->value(), "100,120,300,200");
    // Only the entry in the list goes with the panel. Its geometry setting stays behind, which is
    // what lets a second panel with the same identifier open at QRect(100, 120, 300, 200) further
    // down.
    delete panel;
    EXPECT_TRUE(hudList(settings).isEmpty()) << "a deleted panel leaves the list";

    // A restart: the panel comes back under its identifier at its place.
    HUD again(&mainWindow, id);
    EXPECT_EQ(again.geometry(), QRect(100, 120, 300, 200));
}

// Five entries give three panels. The first identifier makes one, "not an id" parses to the null
// QUuid and makes the second, the repeated identifier is skipped, "nor this" is null again and is
// skipped too, and the last makes the third. The order of first appearance is kept, and the list
// is written back in that order.
TEST_F(HUDTest, RestoredFromTheListMakingEachIdentifierOnce)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    settings.builtinValue("Environment/HUD List")
        ->setValue(QStringList({a.toString(), "not an id", a.toString(), "nor this", b.toString()}));
    HUD::restoreHUDs(&mainWindow);
    ASSERT_EQ(HUD::instances().size(), 3);
    EXPECT_EQ(HUD::instances()[0]->uuid(), a);
    EXPECT_TRUE(HUD::instances()[1]->uuid().isNull()) << "a broken entry gives the null identifier, once";
    EXPECT_EQ(HUD::instances()[2]->uuid(), b);
    EXPECT_FALSE(HUD::instances()[0]->isVisible()) << "hidden until a perspective is applied";
    EXPECT_EQ(hudList(settings), QStringList({a.toString(), QUuid().toString(), b.toString()}))
        << "the list is written without repeats";
}

TEST_F(HUDTest, StoredPlaceOffTheScreenIsBroughtBack)
{
    const QUuid id = QUuid::createUuid();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Written straight to the store before the panel exists, because the panel takes its place
    // from there while it is being built. On an available area of 1920 by 1080 at the origin,
    // right() is 1919 and bottom() 1079, so the stored corner is 6919,1979.
    settings.settingsStore(1)->setValue("Environment/HUD " + id.toString() + "/Geometry",
                                       QString("%1,%2,400,300").arg(screen.right() + 5000).arg(screen.bottom() + 900));
    HUD panel(&mainWindow, id);
    EXPECT_TRUE(screen.contains(panel.geometry())) << "not lost off the screen";
    // Only the position is corrected, the stored size is kept. The test therefore needs a screen
    // with at least 400 by 300 pixels available.
    EXPECT_EQ(panel.geometry().size(), QSize(400, 300));
}

TEST_F(HUDTest, VisibilityIsKeptPerPerspectiveAndUnusedPanelsGo)
{
    show();
    HUD *panel = host.createHUD();
    EXPECT_FALSE(panel->isVisible());
    auto *dock = new TestDock("Terminal", &mainWindow, {{"*", "DockBottom"}});
    // The host must name the perspective before the panel is shown: the show is recorded under the
    // name the host gives at that moment.
    host.perspective = "Debug";
    panel->middleGroup()->addWidget(dock, 2);
    panel->show();
    EXPECT_TRUE(panel->perspectiveValue("Debug")->boolValue());
    // The same order as in a real switch, first the host and then the panel. Otherwise the hiding
    // that follows could be taken for a change made in Debug, and the panel would not come back
    // there.
    host.perspective = "Standard";
    panel->setPerspective("Standard");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->perspectiveValue("Standard")->boolValue());
    host.perspective = "Debug";
    panel->setPerspective("Debug");
    EXPECT_TRUE(panel->isVisible());
    saveWindowScreenshot(panel);

    // Closing its last window hides the panel; it stays until no perspective needs it.
    panel->middleGroup()->hideWidget(dock);
    // Events are run before the check, so the panel need not have hidden itself by the time
    // hideWidget() returns.
    QApplication::processEvents();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->perspectiveValue("Debug")->boolValue());
    HUD::removeUnusedHUDs();
    EXPECT_FALSE(panel->isClosing()) << "Debug still names its group";
    // Moving the window to the bottom group while the host says Debug rewrites its Debug site.
    // That was the last reference to the panel's middle group, so the same call that kept the
    // panel above now closes it.
    bottom->addWidget(dock, 2);
    QPointer<HUD> watched(panel);
    HUD::removeUnusedHUDs();
    EXPECT_TRUE(panel->isClosing());
    // The panel is deleted through a posted event, which is why isClosing() can still be asked on
    // the line before. Delivering the deferred deletions by hand makes the guarded pointer null
    // here, without an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(hudList(settings).isEmpty());
}

TEST_F(HUDTest, KeysReachTheMainWindowShortcuts)
{
    show();
    // The main window's commands: actions of the main window with the usual window-wide shortcut.
    int fired = 0, laterFired = 0;
    // Lives on the stack with the fixture's main window as its parent. That works because the test
    // body ends first, and the action then takes itself off its parent.
    QAction early(QStringLiteral("Early"), &mainWindow);
    early.setShortcut(QKeySequence("Ctrl+K"));
    mainWindow.addAction(&early);
    QObject::connect(&early, &QAction::triggered, [&] { ++fired; });
    HUD *panel = host.createHUD();
    auto *edit = makeEditor("a.c", "/a.c");
    panel->middleGroup()->addWidget(edit, 3);
    panel->show();
    panel->activateWindow();
    QApplication::setActiveWindow(panel);
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    edit->setFocus();
    // The key is typed into an editor inside the panel, a window of its own, while the action
    // belongs to the main window and has the default window-wide shortcut context.
    QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);

    auto *later = new QAction(QStringLiteral("Later"), &mainWindow);
    later->setShortcut(QKeySequence("Ctrl+J"));
    mainWindow.addAction(later);
    QObject::connect(later, &QAction::triggered, [&] { ++laterFired; });
    QTest::keyClick(edit, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(laterFired, 1) << "a command made after the panel works there too";
    // Taken off the main window but not yet deleted, so the key press that follows shows that the
    // removal alone is enough to silence it in the panel.
    mainWindow.removeAction(later);
    QTest::keyClick(edit, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(laterFired, 1) << "a command the main window gives up leaves the panel too";
    delete later;

    // A new event starts out accepted, so a cleared flag after delivery means that the key was
    // turned down on its way and not swallowed.
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_A, {});
    QApplication::sendEvent(panel, &plain);
    EXPECT_FALSE(plain.isAccepted()) << "the panel passes keys on";

    // A modal dialog keeps the main window's commands out.
    QDialog dialog(&mainWindow);
    auto *field = new QLineEdit(&dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
}
