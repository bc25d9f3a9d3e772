// Layout perspectives: each dock window's state and site per perspective with defaults from its
// markers, applying a perspective without writing it back, restoring a saved layout to the same
// geometry, a damaged stored layout falling back to the default, and the floating panels.
#include "ShellTestSupport.h"

#include <gui/actions/CorvelAction.h>
#include <gui/bars/CorvelToolBar.h>
#include <gui/groups/LayoutPerspectives.h>
#include <gui/q3/Q3MainWindow.h>
#include <gui/splitter/CorvelSplitter.h>
#include <base/core/Settings.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>

namespace {

// Adds three dock windows whose default sites differ between Standard and Debug. A "^" before the
// group's name means shown and current, "*" means shown, and a bare name means hidden but
// belonging there. Memory, for example, is hidden at DockRightMiddle in Standard and is the active
// window there in Debug.
struct Perspectives : ShellFixture {
    TestDock *output = nullptr, *memory = nullptr, *find = nullptr;
    CorvelSplitter *areas = nullptr;

    void SetUp() override
    {
        ShellFixture::SetUp();
        // The groups go into a per-perspective splitter, as the main window's are.
        areas = new CorvelSplitter({0.3f, 0.4f, 0.3f}, Qt::Horizontal, &mainWindow, "Areas");
        // The base SetUp has already put the groups into the window's layout, and adding them here
        // moves them into the splitter. This order fixes what sizes mean in the tests: left,
        // right, bottom.
        for (WindowGroup *g : {left, right, bottom})
            areas->addWidget(g);
        mainWindow.layout()->addWidget(areas);
        output = new TestDock("Output", &mainWindow, {{"Standard", "^DockBottom"}, {"Debug", "*DockBottom"}});
        memory = new TestDock("Memory", &mainWindow, {{"Standard", "DockRightMiddle"}, {"Debug", "^DockRightMiddle"}});
        find = new TestDock("Find", &mainWindow, {{"Standard", "*DockBottom"}, {"Debug", "DockLeftTop"}});
    }
    // What the main window does when it switches perspective.
    void switchTo(const QString &perspective)
    {
        // The splitter is saved under the name the host still gives, the perspective being left,
        // so this has to come before the host changes. The groups are applied before the splitter
        // because they decide which panes show anything. Events are run last, so that a snapshot
        // taken afterwards sees the settled geometry.
        areas->saveState(host.perspective);
        host.perspective = perspective;
        WindowGroup::applyPerspectiveToAll(perspective);
        areas->applyPerspective(perspective);
        QApplication::processEvents();
    }
    // Reads the store itself, past the defaults that a property value would supply. "absent" thus
    // tells a value never written from one that was written and happens to equal its default.
    QString stored(const QString &key) { return settings.settingsStore(1)->value(key, "absent"); }
    // A layout reduced to what must survive a switch and back. Windows are compared by address and
    // the order of the open pages counts. A current window may be null when its group shows
    // nothing.
    struct Snapshot {
        QList<QWidget *> leftOpen, rightOpen, bottomOpen;
        QWidget *leftCurrent, *rightCurrent, *bottomCurrent;
        QList<int> sizes;
        bool operator==(const Snapshot &o) const
        {
            return leftOpen == o.leftOpen && rightOpen == o.rightOpen && bottomOpen == o.bottomOpen &&
                   leftCurrent == o.leftCurrent && rightCurrent == o.rightCurrent &&
                   bottomCurrent == o.bottomCurrent && sizes == o.sizes;
        }
    };
    // The initialisers follow the declaration order of the fields: three lists, three current
    // windows, then the sizes. Exchanging two of the same type would still compile and would
    // compare the wrong groups.
    Snapshot snapshot()
    {
        return {left->openWidgets(),   right->openWidgets(),   bottom->openWidgets(), left->currentWidget(),
                right->currentWidget(), bottom->currentWidget(), areas->sizes()};
    }
};

} // namespace

TEST_F(Perspectives, DefaultsComeFromTheSiteMarkers)
{
    struct Case {
        // A pointer to member, so the table can name a window of the fixture without holding its
        // address; the loop resolves it against the running test.
        TestDock *Perspectives::*window;
        const char *perspective, *state, *site;
    } cases[] = {
        {&Perspectives::output, "Debug", "Show", "DockBottom"},
        {&Perspectives::memory, "Debug", "Active", "DockRightMiddle"},
        {&Perspectives::memory, "Standard", "Hide", "DockRightMiddle"},
        {&Perspectives::find, "Debug", "Hide", "DockLeftTop"},
    };
    for (const Case &c : cases) {
        TestDock *w = this->*c.window;
        EXPECT_EQ(dockWindowStateValue(c.perspective, w)->value(), c.state) << c.perspective;
        EXPECT_EQ(dockSiteHostValue(c.perspective, w)->value(), c.site);
        // Compares the two returned pointers, not their contents: asking twice for the same
        // perspective and window must give the same value object.
        EXPECT_EQ(dockWindowStateValue(c.perspective, w), dockWindowStateValue(c.perspective, w)) << "cached";
    }
    EXPECT_EQ(dockWindowStateValue("Debug", memory)->propertyClass()->name(), "Environment/Memory/Perspectives/Debug/State");
    // The "^" marker gives state 2, the number the tests also pass to addWidget() for a member
    // that should become current. The site's name comes back without its marker.
    EXPECT_EQ(defaultDockWindowState(output, "Standard"), 2);
    EXPECT_EQ(defaultDockSiteName(output, "Standard"), "DockBottom");

    // No window has its site at the left in Standard: Output and Find belong to the bottom and
    // Memory to the right. In Debug, Find's site is DockLeftTop, and that makes the group used
    // although Find is hidden there.
    EXPECT_FALSE(windowGroupUsedInPerspective(left, "Standard"));
    EXPECT_TRUE(windowGroupUsedInPerspective(left, "Debug"));
    left->addWidget(makeEditor("main.c", "/main.c"), 2);
    EXPECT_TRUE(windowGroupUsedInPerspective(left, "Standard")) << "a group holding an editor is needed";
}

TEST_F(Perspectives, ApplyingWritesNothingBackAndASavedLayoutComesBackWithItsGeometry)
{
    show();
    switchTo("Standard");
    EXPECT_EQ(bottom->currentWidget(), output);
    EXPECT_EQ(bottom->openWidgets(), QList<QWidget *>({output, find}));
    EXPECT_FALSE(right->isVisible()) << "Memory is hidden in Standard";
    EXPECT_EQ(stored("Environment/Output/Perspectives/Standard/State"), "absent") << "applying writes nothing";

    // The user rearranges Standard: Memory shown at the left, the splitter moved.
    left->addWidget(memory, 2);
    // The three add up to 720, the width the fixture asks for the window. Handles and margins take
    // their share, so the test does not expect these very numbers back but compares with the
    // snapshot taken after the splitter has fitted them.
    areas->setSizes({300, 100, 320});
    QApplication::processEvents();
    // Moving a window by hand is recorded under the current perspective, unlike the switch before
    // it, which left the store untouched.
    EXPECT_EQ(stored("Environment/Memory/Perspectives/Standard/Dock Site Host"), "DockLeftTop");
    EXPECT_EQ(stored("Environment/Memory/Perspectives/Standard/State"), "Active");
    const Snapshot standard = snapshot();
    saveWindowScreenshot(&mainWindow, "standard");

    switchTo("Debug");
    EXPECT_EQ(right->currentWidget(), memory);
    // Find has its Debug site here but is hidden by default, and Memory has gone back to the
    // right, so the group has no page to show.
    EXPECT_EQ(left->currentWidget(), nullptr);
    // Makes sure Debug really looks different; without this the equality after switching back
    // could hold simply because nothing had moved.
    EXPECT_FALSE(snapshot() == standard);
    saveWindowScreenshot(&mainWindow, "debug");

    switchTo("Standard");
    EXPECT_TRUE(snapshot() == standard) << "the same groups, pages and pane sizes";
    saveWindowScreenshot(&mainWindow);
}

TEST_F(Perspectives, DamagedStoredLayoutFallsBackToTheDefault)
{
    // A settings file left by another version: groups that no longer exist, a state that is no
    // state, and pane sizes that collapse every pane.
    ::Settings *store = settings.settingsStore(1);
    // Written beneath the property values, before the window is shown or a perspective is applied.
    // Output gets no stored state, so its "^" default still makes it the current page, while
    // Memory stays hidden by its own default.
    for (const char *window : {"Output", "Memory", "Find"})
        store->setValue(QString("Environment/%1/Perspectives/Standard/Dock Site Host").arg(window), "DockGone");
    store->setValue("Environment/Find/Perspectives/Standard/State", "Sideways");
    store->setValue("Environment/MainWindow/Splitters/Areas/Standard", "0,-40,zero");
    show();
    switchTo("Standard");
    EXPECT_EQ(bottom->currentWidget(), output) << "the default layout";
    EXPECT_EQ(bottom->openWidgets(), QList<QWidget *>({output, find}));
    EXPECT_TRUE(right->openWidgets().isEmpty());
    for (int size : areas->perspectiveSizes("Standard"))
        EXPECT_GT(size, 0) << "no pane collapsed";
    // The value itself reads as the default group, so code asking for the site does not meet the
    // name of a group that is gone.
    EXPECT_EQ(dockSiteHostValue("Standard", find)->value(), "DockBottom");
    saveWindowScreenshot(&mainWindow);

    // One window left at a group that is gone stays where it is, and the switch writes nothing;
    // the others take their places.
    left->addWidget(output, 2);
    // Output now sits in the left group because of its place in Standard, and only its Debug site
    // is broken. With a group to stay in, it is left there instead of going to its default at the
    // bottom.
    dockSiteHostValue("Debug", output)->setValue("DockVanished");
    switchTo("Debug");
    // The group is the grandparent of a member, since a container lies between the two. A change
    // in how groups nest their pages would break this check and the similar one for the late
    // window.
    EXPECT_EQ(output->parentWidget()->parentWidget(), left);
    EXPECT_EQ(right->currentWidget(), memory);
    EXPECT_EQ(stored("Environment/Output/Perspectives/Debug/Dock Site Host"), "DockVanished");
}

TEST_F(Perspectives, AWindowInNoGroupYetWhoseGroupIsGoneTakesItsDefaultPlace)
{
    show();
    switchTo("Standard");
    // Made after the first switch, so it sits in no group; its stored group no longer exists.
    auto *late = new TestDock("Late", &mainWindow, {{"*", "*DockBottom"}});
    // Unlike Output in the test above, this window has no group to remain in. Its "*" entry covers
    // Debug as well, so the default is shown at DockBottom.
    dockSiteHostValue("Debug", late)->setValue("DockGone");
    switchTo("Debug");
    ASSERT_TRUE(WindowGroup::isInWindowGroup(late)) << "not left out of every group";
    EXPECT_EQ(late->parentWidget()->parentWidget(), bottom);
    EXPECT_TRUE(bottom->openWidgets().contains(late));
    EXPECT_EQ(stored("Environment/Late/Perspectives/Debug/Dock Site Host"), "DockGone") << "the switch writes nothing";
}

TEST_F(Perspectives, AWindowHiddenByAPerspectiveHasItsToggleOffWithoutItsHandler)
{
    switchTo("Standard");
    find->show();
    // The spy is attached after find->show(), so only the switch can add to its count. Zero
    // signals with the action off means the toggle was changed quietly; a signal would run the
    // handlers as if the user had clicked it.
    QSignalSpy toggles(find->toggleAction(), SIGNAL(toggled(bool)));
    switchTo("Debug");
    // Asks isHidden() and not isVisible(), because the main window is never shown in this test and
    // nothing inside it could be visible anyway.
    EXPECT_TRUE(find->isHidden());
    EXPECT_FALSE(find->toggleAction()->isOn());
    EXPECT_EQ(toggles.count(), 0);
}

TEST_F(Perspectives, SizesFromALargerScreenArePassedOnForTheSplitterToFit)
{
    const int width = QGuiApplication::primaryScreen()->availableGeometry().width();
    // A single arg() replaces every "%1", so one number fills all three panes. On a screen 1920
    // wide the text is "3840,3840,3840", and the sizes come back unreduced.
    splitterStateValue(areas, "Debug")->setValue(QString("%1,%1,%1").arg(width * 2));
    EXPECT_EQ(areas->perspectiveSizes("Debug"), (QList<int>{width * 2, width * 2, width * 2}));
}

TEST_F(Perspectives, ResetLayoutStoresTheDefaults)
{
    // No switch is needed first: the host starts in Standard, so the move is stored there and the
    // reset has something to undo.
    left->addWidget(output, 2);
    EXPECT_EQ(stored("Environment/Output/Perspectives/Standard/Dock Site Host"), "DockLeftTop");
    WindowGroup::resetLayout("Standard");
    EXPECT_EQ(bottom->currentWidget(), output);
    EXPECT_EQ(dockSiteHostValue("Standard", output)->value(), "DockBottom");
    EXPECT_FALSE(left->isVisible());
}

TEST_F(Perspectives, AGroupDestroyedAfterAnotherTookItsNameLeavesThatOneFound)
{
    auto *earlier = new WindowGroup(&mainWindow, "DockSpare", "Spare");
    auto *later = new WindowGroup(&mainWindow, "DockSpare", "Spare");
    // Both groups carry the name DockSpare, and the later one is the one a lookup should give.
    // Destroying the earlier must not take the name away with it, or the reset would find no group
    // for the window made below.
    delete earlier;
    auto *spare = new TestDock("Spare", &mainWindow, {{"Standard", "^DockSpare"}});
    WindowGroup::resetLayout("Standard");
    EXPECT_EQ(later->currentWidget(), spare) << "the reset still finds the group of that name";
    delete later;
}

TEST_F(Perspectives, ToolBarsShowWhereTheirDefinitionNamesThem)
{
    Q3MainWindow window;
    // Declared after its window and so destroyed before it, which keeps the parent from deleting a
    // child that lives on the stack.
    CorvelToolBar bar(&window, "StandardBar");
    bar.setWindowTitle("Standard");
    // The empty entry between the two commas stands for no perspective and does not disturb its
    // neighbours: both Standard and Debug are still found.
    bar.setPerspectives("Standard,,Debug");
    for (const char *p : {"Standard", "Debug"})
        EXPECT_TRUE(bar.perspectiveShowValue(p, false)->boolValue()) << p;
    for (const char *p : {"Welcome", "Properties"})
        EXPECT_FALSE(bar.perspectiveShowValue(p, false)->boolValue()) << p;
    EXPECT_TRUE(bar.perspectiveShowValue("Debug", false)->propertyClass()->page().isEmpty())
        << "never on an options page";
    EXPECT_EQ(bar.perspectiveShowValue("Debug", false)->propertyClass()->group(), "Perspective")
        << "the property system trims \" Settings\"";
    window.show();
    bar.applyPerspective("Welcome");
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(stored("Environment/Standard Toolbar/Perspectives/Welcome/Show"), "absent")
        << "applying is not a user change";
    bar.applyPerspective("Debug");
    EXPECT_TRUE(bar.isVisible());
}

// The layout lives in the settings file: it is replaced whole on saving, and a file damaged on
// disk gives the default layout at the next start.
TEST(LayoutFile, WrittenWholeAndADamagedOneGivesTheDefaultLayout)
{
    // Declared outside the inner block so that both directories outlive the first settings object
    // and the second one reads the same file. The shared fixture is not used, as it builds its
    // settings only once per test.
    QTemporaryDir root, release;
    const QString file = release.filePath("settings.xml");
    {
        EnvironmentSettings settings(false, root.path(), release.path(), {"Default~~Common"});
        QWidget window;
        WindowGroup bottom(&window, "DockBottom", "Bottom"), right(&window, "DockRightMiddle", "Right");
        TestDock output("Output", &window, {{"*", "^DockBottom"}});
        // Puts the window somewhere other than its default, DockBottom. The saved file then has to
        // contain DockRightMiddle, and the later check can tell the default layout from the saved
        // one.
        right.addWidget(&output, 2);
        ASSERT_TRUE(settings.saveSettings());
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(saved.readAll().contains("DockRightMiddle"));
        EXPECT_FALSE(QFile::exists(file + ".new")) << "written beside and renamed over";
    }
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text stops in the middle of an attribute, so it is not well-formed XML. Truncating on
    // opening makes sure nothing of the good file follows it.
    damaged.write("<settings><setting name=\"Environment/Output/Perspectives/Standard/Dock");
    damaged.close();

    EnvironmentSettings settings(false, root.path(), release.path(), {"Default~~Common"});
    QWidget window;
    WindowGroup bottom(&window, "DockBottom", "Bottom"), right(&window, "DockRightMiddle", "Right");
    TestDock output("Output", &window, {{"*", "^DockBottom"}});
    WindowGroup::applyPerspectiveToAll("Standard");
    EXPECT_EQ(bottom.currentWidget(), &output) << "the default place";
    EXPECT_TRUE(right.members().isEmpty());
}
