// Tool bars: the close button only while floating, no minimized dock, the end decoration, and the
// visibility remembered per perspective.
#include <gui/actions/CorvelAction.h>
#include <gui/bars/CorvelToolBar.h>
#include <gui/frames/WidgetSeparator.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/q3/Q3MainWindow.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>

#include <QCoreApplication>
#include <QHoverEvent>
#include <QLayout>
#include <QStyleOptionToolBar>
#include <QToolButton>
#include <WindowScreenshot.h>

// Takes one tool bar through docking, hovering, perspectives and floating in sequence. The steps
// build on each other: the visibility, close mode and current perspective left by one are the
// starting point of the next.
TEST(ToolBar, CloseButtonDocksAndPerspectives)
{
    // Declared first so that it outlives the window and the bar, whose settings are written into
    // it.
    MemoryEnvironmentStore store;
    Q3MainWindow window(nullptr, "main");
    window.setCentralWidget(new QWidget);
    CorvelToolBar bar(&window, "Build");
    bar.setWindowTitle("Build");
    CorvelAction build("Build", "&Build", QKeySequence("F7"), &window, "Build.Build");
    build.addTo(&bar);
    // Must follow the last button: the checks below expect the decoration as the last action and
    // the button just before it.
    CorvelToolBar::finishPopulate(&bar);
    showAndWait(window, QSize(300, 120));
    saveWindowScreenshot(&window);

    EXPECT_FALSE(window.isDockEnabled(&bar, Q3MainWindow::DockMinimized));
    EXPECT_TRUE(window.isDockEnabled(&bar, Q3MainWindow::DockTop));
    EXPECT_EQ(bar.closeMode(), Q3ToolBar::Undocked);
    auto *close = bar.findChild<QToolButton *>("q3toolbar-close");
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->isVisible()) << "docked: no close button";
    EXPECT_FALSE(bar.isCloseButtonShown());
    // The first action belongs to the close button, so its visibility shows the effect of the mode
    // without floating the bar.
    bar.setCloseMode(Q3ToolBar::Always);
    EXPECT_TRUE(bar.actions().first()->isVisible()) << "a docked bar shows it when the mode allows";
    bar.setCloseMode(Q3ToolBar::Undocked);

    // The grip is where the bar is dragged from: it shows the move cursor, the buttons do not.
    QStyleOptionToolBar grip;
    grip.initFrom(&bar);
    // The style reserves room for a handle only on a movable tool bar, so the option has to say so
    // for the grip to have a position.
    grip.features = QStyleOptionToolBar::Movable;
    grip.toolBarArea = Qt::TopToolBarArea;
    grip.state |= QStyle::State_Horizontal;
    const QPoint onGrip = bar.style()->subElementRect(QStyle::SE_ToolBarHandle, &grip, &bar).center();
    QHoverEvent enter(QEvent::HoverMove, onGrip, QPoint(-1, -1));
    QCoreApplication::sendEvent(&bar, &enter);
    EXPECT_EQ(bar.cursor().shape(), Qt::SizeAllCursor);
    // Size minus two is the Build button, as the last action is the decoration.
    const QPoint onButton = bar.widgetForAction(bar.actions().at(bar.actions().size() - 2))->geometry().center();
    QHoverEvent leave(QEvent::HoverMove, onButton, onGrip);
    QCoreApplication::sendEvent(&bar, &leave);
    EXPECT_NE(bar.cursor().shape(), Qt::SizeAllCursor);

    auto *decoration = dynamic_cast<ToolBarDecoration *>(bar.widgetForAction(bar.actions().last()));
    ASSERT_TRUE(decoration) << "at the end";
    EXPECT_EQ(decoration->width(), 3);
    EXPECT_EQ(decoration->foregroundRole(), bar.backgroundRole()) << "the bar's own mode";
    EXPECT_EQ(decoration->backgroundRole(), QPalette::Window);
    EXPECT_EQ(bar.layout()->spacing(), 0);

    bar.setPerspectives("Debug");
    CorvelToolBar::setCurrentPerspective("Debug");
    // Hiding the bar is what records the value; the lookup that follows passes true as default and
    // still gets false, so the stored value wins over the default.
    bar.hide();
    PropertyValue *debug = bar.perspectiveShowValue("Debug", true);
    EXPECT_FALSE(debug->boolValue()) << "hiding is remembered for the current perspective";
    EXPECT_EQ(store.values.value("Environment/Build Toolbar/Perspectives/Debug/Show"), "No");
    // A second lookup returns the same object instead of creating another setting.
    EXPECT_EQ(bar.perspectiveShowValue("Debug", true), debug);
    // This flag is global, so it has to be set back before the next change that should be
    // recorded.
    layoutRestoring = true;
    bar.show();
    EXPECT_FALSE(debug->boolValue()) << "a restored layout is not the user's choice";
    layoutRestoring = false;
    // The bar is already visible from the restored layout; it has to be hidden first for show() to
    // be a change.
    bar.hide();
    bar.show();
    EXPECT_TRUE(debug->boolValue());
    // "Edit" is not in the list given to setPerspectives(), but the default passed with the call
    // decides for a new value.
    EXPECT_TRUE(bar.perspectiveShowValue("Edit", true)->boolValue());
    // A perspective that does not list the bar hides it by default, so showing it there by hand
    // must be stored.
    CorvelToolBar::setCurrentPerspective("Trace");
    bar.hide();
    bar.show();
    EXPECT_EQ(store.values.value("Environment/Build Toolbar/Perspectives/Trace/Show"), "Yes");
    bar.applyPerspective("Trace");
    EXPECT_TRUE(bar.isVisible());
    // The current perspective is static and would otherwise carry over into later tests.
    CorvelToolBar::setCurrentPerspective("Default");

    bar.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Changing the window flags makes the bar a window of its own but does not send this signal,
    // so the test emits it. The flags also hide the bar; the check below still holds because it
    // reads the visible property of the action, not of a widget on screen.
    emit bar.topLevelChanged(true);
    ASSERT_TRUE(bar.isFloating());
    EXPECT_TRUE(bar.actions().first()->isVisible()) << "a floating bar shows its close button";
}

namespace {
class FrameCountingToolBar : public CorvelToolBar
{
public:
    using CorvelToolBar::CorvelToolBar;
    int frames = 0;

protected:
    // Counts the call and then draws as usual, so the painting under test is unchanged.
    void drawFrame(QPainter *painter) override
    {
        ++frames;
        CorvelToolBar::drawFrame(painter);
    }
};
}

// A tool bar paints through its frame operation.
TEST(ToolBar, PaintingGoesThroughTheDockFrame)
{
    Q3MainWindow window(nullptr, "main");
    FrameCountingToolBar bar(&window, "Build");
    bar.setMovable(true);
    bar.resize(120, 30);
    QImage image(bar.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Without render flags only the bar itself is painted, not its children or window background,
    // so exactly one frame is expected. The bar need not be shown for this.
    bar.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(bar.frames, 1);
}
