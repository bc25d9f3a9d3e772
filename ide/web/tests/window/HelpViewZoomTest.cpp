// The help view's zoom: the five text sizes over the base zoom, the size kept in the setting and
// on every page, the main window's size actions following it; the page itself never changes it
// (Ctrl with the wheel or the zoom keys leave the size alone).
#include <gui/actions/Actions.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/q3/Q3Action.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/tests/EnvironmentFixture.h>
#include <web/HTMLView.h>
#include <web/HelpView.h>

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "WebPageActions.h"

namespace {

// The text size setting with its five choices, as the environment's descriptions give it.
struct Descriptions {
    // Held as the fixture's first member, so the descriptions are loaded before the settings and
    // the actions are made, and the builder goes after them.
    std::unique_ptr<GUIBuilder> builder;
    Descriptions()
    {
        builder = std::make_unique<GUIBuilder>(nullptr);
        loadDescriptions(builder->strings());
    }
    ~Descriptions() { builder.reset(); }
};

// The order of the members matters: the descriptions come first, then the settings, then the
// actions, and the setting's value is looked up once the settings exist. SetUp() stops if that
// lookup gives null.
struct HelpViewZoom : ::testing::Test {
    Descriptions descriptions;
    QTemporaryDir root, release, pages;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    QWidget mainWindow;
    Actions registry{&mainWindow};
    EnvironmentPropertyValue *size = settings.builtinValue("Environment/Browser/Text Size");
    HelpView *view = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(size);
        // Set before the view is made, so each test starts at the middle size, whose factor is 1.
        size->setValue(2);
        view = new HelpView(&mainWindow);
    }
    // The zoom of the page shown, over the base zoom (the web view keeps it in single precision).
    double shownFactor() const { return view->htmlView()->zoomFactor() / view->baseZoomFactor(); }
    // Also false when no action of that name exists, so a false result means something only for a
    // name seen on before.
    bool actionOn(const char *name) const
    {
        auto *action = qobject_cast<Q3Action *>(GUIBuilder::findObject(QLatin1String(name)));
        return action && action->isOn();
    }
    // Sends the wheel event directly to the web view. A delta of 120 is one notch up, -120 one
    // notch down.
    void wheel(int delta, Qt::KeyboardModifiers modifiers)
    {
        QWheelEvent event(QPointF(20, 20), view->mapToGlobal(QPoint(20, 20)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->htmlView(), &event);
    }
};

} // namespace

TEST_F(HelpViewZoom, TextSizesScaleTheBaseZoomAndOthersGiveTheBase)
{
    // Size 7 follows size 4, so its factor of 1.0 cannot be left over from the 2.0 before it: a
    // size out of range really resets the zoom.
    const struct {
        int size;
        double factor;
    } cases[] = {{0, 0.5}, {1, 0.75}, {2, 1.0}, {3, 1.5}, {4, 2.0}, {7, 1.0}, {-1, 1.0}};
    for (const auto &c : cases) {
        view->setHelpTextSize(c.size);
        EXPECT_FLOAT_EQ(view->zoomFactor(), view->baseZoomFactor() * c.factor) << c.size;
        EXPECT_FLOAT_EQ(shownFactor(), c.factor) << c.size;
    }
    // At 120 dots per inch the base is 1.25, and size 3 then shows the page at 1.25 * 1.5 = 1.875.
    EXPECT_DOUBLE_EQ(view->baseZoomFactor(), QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 96.0);
    EXPECT_DOUBLE_EQ(view->baseZoomFactor(), view->htmlView()->baseZoomFactor());
}

TEST_F(HelpViewZoom, TheSavedSizeHoldsOnEveryPageAndChecksItsAction)
{
    ASSERT_TRUE(loadAndWait(view->htmlView(), [&] { view->showHtml("<h1>One</h1><p>first</p>", "One", QString()); }));
    // Only the setting is changed. The view has to notice by itself, rescale the page already
    // shown and check the matching action.
    size->setValue(4);
    EXPECT_EQ(view->textSize(), 4);
    EXPECT_TRUE(actionOn("BrowserLargestTextSize"));
    EXPECT_FLOAT_EQ(shownFactor(), 2.0);

    QFile file(pages.filePath("two.htm"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><head><title>Two</title></head><body><p>second</p></body></html>");
    file.close();
    // A page by address and, after it, generated HTML are two ways into the view, and the size
    // must hold through both.
    ASSERT_TRUE(loadAndWait(view->htmlView(), [&] { view->showUrl(file.fileName(), QString()); }));
    EXPECT_EQ(view->htmlView()->title(), "Two");
    EXPECT_FLOAT_EQ(shownFactor(), 2.0) << "a new page keeps the size";
    ASSERT_TRUE(loadAndWait(view->htmlView(), [&] { view->showHtml("<p>third</p>", "Three", QString()); }));
    EXPECT_FLOAT_EQ(shownFactor(), 2.0);

    size->setValue(0);
    EXPECT_TRUE(actionOn("BrowserSmallestTextSize"));
    // The same name was found checked above, so false here means unchecked and not missing.
    EXPECT_FALSE(actionOn("BrowserLargestTextSize"));
    EXPECT_FLOAT_EQ(shownFactor(), 0.5);

    HelpView later(&mainWindow);
    EXPECT_EQ(later.textSize(), 0) << "a new view starts at the saved size";
}

TEST_F(HelpViewZoom, CtrlWheelAndZoomKeysLeaveTheTextSizeAlone)
{
    showAndWait(mainWindow, QSize(400, 300));
    // The main window has no layout, so the view gets its size by hand.
    view->resize(400, 300);
    ASSERT_TRUE(loadAndWait(view->htmlView(), [&] { view->showHtml("<p>page</p>", "Page", QString()); }));
    // One step up and two down do not cancel out: if the wheel did change the size, 2 would end at
    // 1. The zoom keys below follow the same pattern.
    wheel(120, Qt::ControlModifier);
    wheel(-120, Qt::ControlModifier);
    wheel(-120, Qt::ControlModifier);
    QTest::keySequence(view->htmlView(), QKeySequence::ZoomIn);
    QTest::keySequence(view->htmlView(), QKeySequence::ZoomOut);
    QTest::keySequence(view->htmlView(), QKeySequence::ZoomOut);
    // The stored setting, the view's own size and the zoom of the page are checked apart, as one
    // could change without the others.
    EXPECT_EQ(size->intValue(), 2);
    EXPECT_EQ(view->textSize(), 2);
    EXPECT_FLOAT_EQ(shownFactor(), 1.0);
}
