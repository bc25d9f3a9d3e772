// Web view dialogs: the size and place their style asks for, a page that ends its dialog, the
// geometry kept between runs and the inspector of the debugging aids.
#include "WebPageFixture.h"

#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>
#include <web/CorvelWebView.h>
#include <web/CorvelWebViewDialog.h>

#include <QFontMetrics>
#include <QScreen>
#include <QTimer>
#include <QWebInspector>
#include <WindowScreenshot.h>

namespace {

using Placement = CorvelWebViewDialog::Placement;

// Runs the dialog; the function runs once the page has placed it.
int execPlaced(CorvelWebViewDialog &dialog, const std::function<void()> &placed)
{
    // The ticks arrive inside the event loop that exec() runs. A dialog that closes before it has
    // a width never reaches the function, and exec() still returns its result.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (dialog.isVisible() && dialog.width() > 0) {
            // Stopped before the call, because the function may process events itself and a
            // further tick would then run it a second time.
            poll.stop();
            placed();
        }
    });
    poll.start(10);
    return dialog.exec();
}

} // namespace

TEST(WebViewDialogPlacement, TheStyleGivesSizeLimitsAndCorner)
{
    const QRect area(0, 0, 1920, 1040);
    const QFontMetrics metrics(QFont("DejaVu Sans", 10));
    // One side given alone yields the other from the aspect ratio: 400 at four-by-three gives 300.
    // With no ratio, or an unknown one, the expected 600 by 370 and 323 by 200 both lie near 1.62.
    // A percentage is taken of the area, so 50% of 1920 is 960, and 2000px is cut to the area's
    // 1920. An em counts average character widths across and line spacings down. An alignment
    // alone gives no size.
    const struct {
        const char *style;
        QSize size;
        Placement::Limit widthLimit, heightLimit;
    } cases[] = {
        {"width: 50%; aspect-ratio: sixteen-by-nine", {960, 539}, Placement::NoLimit, Placement::NoLimit},
        {"height: 20em; width: 40em", {40 * metrics.averageCharWidth(), 20 * metrics.lineSpacing()},
         Placement::NoLimit, Placement::NoLimit},
        {"width: 2000px; height: 300", {1920, 300}, Placement::NoLimit, Placement::NoLimit},
        // "width" comes after "max-width" in name order and decides.
        {"width: 400; max-width: 600; aspect-ratio: four-by-three", {400, 300}, Placement::NoLimit, Placement::NoLimit},
        {"max-width: 600", {600, 370}, Placement::Maximum, Placement::NoLimit},
        {"min-height: 200; aspect-ratio: unknown", {323, 200}, Placement::NoLimit, Placement::Minimum},
        {"width: 'abc'", {0, 0}, Placement::NoLimit, Placement::NoLimit},
        {"width: auto; height: auto", {700, 500}, Placement::NoLimit, Placement::NoLimit},
        {"alignment: top-left", {0, 0}, Placement::NoLimit, Placement::NoLimit},
    };
    for (const auto &c : cases) {
        // The last argument is the size that "auto" takes, here 700 by 500. The other rows do not
        // fall back on it: a width that is not a number gives 0 by 0.
        const Placement p = CorvelWebViewDialog::placement(parseWebViewStyle(c.style), area, metrics, QSize(700, 500));
        EXPECT_EQ(p.size, c.size) << c.style;
        EXPECT_EQ(p.widthLimit, c.widthLimit) << c.style;
        EXPECT_EQ(p.heightLimit, c.heightLimit) << c.style;
    }
    // No "auto" in these two styles, so the content size can stay unset. The value "saved" makes a
    // dialog resizable as well as keeping its size.
    const Placement flags = CorvelWebViewDialog::placement(
        parseWebViewStyle("resize: saved; position: saved; alignment: bottom-right"), area, metrics, QSize());
    EXPECT_TRUE(flags.resizable && flags.saveSize && flags.savePosition);
    EXPECT_EQ(flags.alignment, Placement::BottomRight);
    const Placement fixed = CorvelWebViewDialog::placement(parseWebViewStyle("resize: disabled; alignment: middle"),
                                                           area, metrics, QSize());
    EXPECT_FALSE(fixed.resizable || fixed.saveSize || fixed.savePosition);
    EXPECT_EQ(fixed.alignment, Placement::Centre) << "an unknown alignment centres";
}

TEST(WebViewDialogPlacement, AlignmentsPlaceTheCorner)
{
    // The area starts away from (0, 0) to show where its origin counts. A centred coordinate
    // includes it: Top has x = 100 + 500 - 150 = 450, and Left has y = 40 + 400 - 100 = 340. A
    // coordinate at an edge does not: TopRight has x = 1000 - 300 = 700.
    const QRect area(100, 40, 1000, 800);
    const QSize size(300, 200);
    const struct {
        Placement::Alignment alignment;
        QPoint corner;
    } cases[] = {
        {Placement::Centre, {100 + 500 - 150, 40 + 400 - 100}}, {Placement::None, {0, 0}},
        {Placement::TopLeft, {0, 0}},           {Placement::TopRight, {700, 0}},
        {Placement::BottomLeft, {0, 600}},      {Placement::BottomRight, {700, 600}},
        {Placement::Top, {450, 0}},             {Placement::Bottom, {450, 600}},
        {Placement::Left, {0, 340}},            {Placement::Right, {700, 340}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CorvelWebViewDialog::alignedCorner(c.alignment, area, size), c.corner) << c.alignment;
}

TEST_F(WebPageTest, ThePageEndsItsDialogWithAStatus)
{
    CorvelWebViewDialog dialog(page("ask.htm", "<title>Question</title><script>var asked;</script>"), window.get(),
                               Qt::Dialog);
    dialog.setStyle("width: 400; height: 300; alignment: bottom-right");
    EXPECT_EQ(dialog.size(), QSize(0, 0)) << "no size until the page is laid out";
    const int result = execPlaced(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), "Question");
        EXPECT_EQ(dialog.size(), QSize(400, 300));
        const QRect area = dialog.screen()->availableGeometry();
        // In an area of 1920 by 1040 this is (1520, 740); as in alignedCorner(), the area's own
        // origin is not added.
        EXPECT_EQ(dialog.pos(), QPoint(area.width() - 400, area.height() - 300));
        saveWindowScreenshot(&dialog);
        // Last in the function, since it ends the dialog; the script's argument becomes the result
        // of exec().
        dialog.webView()->page()->mainFrame()->evaluateJavaScript("corvel.closeWindow(3)");
    });
    EXPECT_EQ(result, 3);
}

TEST_F(WebPageTest, APageThatClosesBeforeItsLayoutClosesTheDialogUnplaced)
{
    CorvelWebViewDialog dialog(page("early.htm", "<script>corvel.closeWindow(1);</script><p>never placed</p>"),
                               window.get(), Qt::Dialog);
    dialog.setStyle("width: 400; height: 300");
    QTimer::singleShot(10000, &dialog, &QDialog::reject); // a dialog that stays open fails below
    const int result = dialog.exec();
    EXPECT_EQ(result, QDialog::Rejected) << "closed, not ended with the page's status";
    // The ten-second timer also ends in Rejected, so the result alone cannot tell the two apart. A
    // dialog that had been placed by then would measure 400 by 300 here.
    EXPECT_EQ(dialog.size(), QSize(0, 0));
}

TEST_F(WebPageTest, SavedGeometryComesBackOnTheNextRun)
{
    const QUrl url = page("kept.htm", "<script>var kept;</script>");
    QRect closedAt;
    {
        // The block destroys this dialog before the next one is made, so the second can learn the
        // rectangle only from what was stored.
        CorvelWebViewDialog dialog(url, window.get(), Qt::Dialog);
        dialog.setObjectName("KeptDialog");
        dialog.setStyle("width: 400; height: 300; resize: saved; position: saved");
        execPlaced(dialog, [&] {
            dialog.setGeometry(QRect(120, 90, 500, 350));
            // Read back rather than repeated, so that the later comparison uses what the dialog
            // itself reported when it closed.
            closedAt = dialog.geometry();
            dialog.close();
        });
        ASSERT_TRUE(dialog.savedGeometry());
        // The object name is part of the property's path, which is how a later dialog of the same
        // name finds the rectangle.
        EXPECT_EQ(dialog.savedGeometry()->propertyClass()->name(), "Environment/WebViewDialogs/KeptDialog/Geometry");
    }
    CorvelWebViewDialog again(url, window.get(), Qt::Dialog);
    again.setObjectName("KeptDialog");
    again.setStyle("width: 400; height: 300; resize: saved; position: saved");
    execPlaced(again, [&] {
        // The kept 500 by 350 wins over the 400 by 300 in the style.
        EXPECT_EQ(again.geometry(), closedAt);
        again.done(0);
    });

    CorvelWebViewDialog unnamed(url, window.get(), Qt::Dialog);
    unnamed.setStyle("width: 400; height: 300; resize: saved");
    execPlaced(unnamed, [&] {
        EXPECT_EQ(unnamed.size(), QSize(400, 300));
        unnamed.close();
    });
    EXPECT_FALSE(unnamed.savedGeometry()) << "a dialog without a name keeps nothing";
}

TEST_F(WebPageTest, ASizeOrAPositionIsKeptAloneAndARectangleOffEveryScreenIsIgnored)
{
    const QUrl url = page("part.htm", "<script>var part;</script>");
    // Runs a dialog of the name and style; the function sees it placed and ends it.
    const auto run = [&](const char *style, const std::function<void(CorvelWebViewDialog &)> &placed) {
        // Each run makes a new dialog under the same name, so the runs are linked by the stored
        // rectangle alone and their order matters.
        CorvelWebViewDialog dialog(url, window.get(), Qt::Dialog);
        dialog.setObjectName("PartlyKeptDialog");
        dialog.setStyle(style);
        execPlaced(dialog, [&] { placed(dialog); });
    };
    const char *both = "width: 400; height: 300; resize: saved; position: saved";
    run(both, [](CorvelWebViewDialog &d) {
        d.setGeometry(QRect(120, 90, 500, 350));
        d.close();
    });
    // Ends with done(), which stores nothing: the next run must still see the rectangle from the
    // close() before it.
    run(both, [](CorvelWebViewDialog &d) {
        d.setGeometry(QRect(200, 100, 450, 320));
        d.done(0);
    });
    run("width: 400; height: 300; position: saved", [](CorvelWebViewDialog &d) {
        EXPECT_EQ(d.geometry(), QRect(120, 90, 400, 300)) << "the closed place, not the ended one, in the style's size";
        d.done(0);
    });
    run("width: 400; height: 300; resize: saved; alignment: top-left", [](CorvelWebViewDialog &d) {
        EXPECT_EQ(d.size(), QSize(500, 350)) << "the kept size, placed by the alignment";
        EXPECT_EQ(d.pos(), QPoint(0, 0));
        // The whole rectangle is stored although this style keeps only the size. Otherwise the
        // last run would find the earlier position, which is on the screen.
        d.setGeometry(QRect(-20000, -20000, 500, 350));
        d.close();
    });
    run(both, [](CorvelWebViewDialog &d) {
        const QRect area = d.screen()->availableGeometry();
        EXPECT_EQ(d.size(), QSize(400, 300)) << "a rectangle on no screen is not used";
        // Falls back to the style's size, centred: in an area of 1920 by 1040 at (0, 0) that is
        // (960 - 200, 520 - 150) = (760, 370).
        EXPECT_EQ(d.pos(), QPoint(area.left() + area.width() / 2 - 200, area.top() + area.height() / 2 - 150));
        d.done(0);
    });
}

TEST_F(WebPageTest, AFixedDialogLimitsAndOpacityFollowTheStyle)
{
    const QUrl url = page("fixed.htm", "<script>var fixed;</script>");
    // Disabled resizing pins minimum and maximum to the size itself. A limit in the style binds
    // its own side and leaves the other at Qt's default, 0 or QWIDGETSIZE_MAX. In the last row the
    // height comes from min-height, not from a ratio to the width.
    const struct {
        const char *style;
        QSize size, minimum, maximum;
        double opacity;
    } cases[] = {
        {"width: 400; height: 300; resize: disabled; opacity: 0.5", {400, 300}, {400, 300}, {400, 300}, 0.5},
        {"max-width: 600", {600, 370}, {0, 0}, {600, QWIDGETSIZE_MAX}, 1.0},
        {"min-height: 200; width: 500", {500, 200}, {0, 200}, {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}, 1.0},
    };
    for (const auto &c : cases) {
        CorvelWebViewDialog dialog(url, window.get(), Qt::Dialog);
        dialog.setStyle(c.style);
        execPlaced(dialog, [&] {
            EXPECT_EQ(dialog.size(), c.size) << c.style;
            EXPECT_EQ(dialog.minimumSize(), c.minimum) << c.style;
            EXPECT_EQ(dialog.maximumSize(), c.maximum) << c.style;
            // Qt keeps the opacity in steps of 1/255, so 0.5 comes back as about 0.498.
            EXPECT_NEAR(dialog.windowOpacity(), c.opacity, 0.01) << c.style;
            dialog.done(0);
        });
    }
}

TEST_F(WebPageTest, DebuggingDialogsOpenTheInspectorBelowThePage)
{
    CorvelWebViewDialog dialog(page("debug.htm", "<script>var debug;</script>"), window.get(), Qt::Dialog);
    dialog.setStyle("width: 400; height: 300; debug: enabled");
    execPlaced(dialog, [&] {
        // With Alt the keys open the inspector; the same keys without Alt, further down, hide it.
        QTest::keyClick(&dialog, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        QWebInspector *inspector = dialog.inspector();
        ASSERT_TRUE(inspector);
        EXPECT_EQ(inspector->page(), dialog.webView()->page());
        // The dialog grows from the style's 300 to make room, so the page keeps its space above
        // the inspector.
        EXPECT_EQ(dialog.height(), 540);
        QTest::keyClick(&dialog, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(inspector->isVisible());
        EXPECT_EQ(dialog.height(), 540) << "hiding does not shrink it";
        dialog.done(0);
    });
}
