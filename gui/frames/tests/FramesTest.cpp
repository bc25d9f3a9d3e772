// Frames draw one pixel whatever their style, keep a corner widget pinned; strips line tools up;
// separators draw their line.
#include <gui/frames/CorvelFrame.h>
#include <gui/frames/WidgetSeparator.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/frames/WidgetStripSeparator.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <QLabel>
#include <QPointer>
#include <QBoxLayout>
#include <WindowScreenshot.h>

namespace {

// Compares whole pixel values, so a blended or slightly different shade does not count.
int pixelsOf(const QImage &image, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour.rgb() ? 1 : 0;
    return n;
}

} // namespace

TEST(Frames, OnePixelOutlineRuleOrNothing)
{
    CorvelFrame frame(nullptr, "panel");
    frame.resize(40, 20);
    EXPECT_EQ(frame.frameStyle(), QFrame::Box | QFrame::Plain);
    const QColor red(Qt::red);
    frame.setFrameColor(red);
    // A sunken shadow and a width of 3 would change an ordinary Qt frame; here they must change
    // nothing.
    frame.setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame.setLineWidth(3);
    QImage image = frame.grab().toImage();
    // Two full rows of 40 pixels and two columns of 18, since the corners already belong to the
    // rows: 116 in all.
    EXPECT_EQ(pixelsOf(image, red), 2 * 40 + 2 * 18) << "a single one-pixel outline";
    EXPECT_EQ(image.pixel(0, 0), red.rgb());
    EXPECT_NE(image.pixel(1, 1), red.rgb());

    frame.setFrameStyle(QFrame::HLine | QFrame::Plain);
    image = frame.grab().toImage();
    // The rule is drawn to one pixel past the right edge, where it is clipped, so exactly the 40
    // pixels of the width remain.
    EXPECT_EQ(pixelsOf(image, red), 40);
    EXPECT_EQ(image.pixel(20, frame.frameRect().height() / 2), red.rgb());

    frame.setFrameStyle(0);
    EXPECT_EQ(pixelsOf(frame.grab().toImage(), red), 0) << "style 0 draws nothing, whatever the colour";
    // Box without a shadow is neither 0 nor the exact rule style, so it gives the outline, and the
    // invalid colour falls back to Mid.
    frame.setFrameStyle(QFrame::Box);
    frame.setFrameColor(QColor());
    EXPECT_EQ(frame.grab().toImage().pixel(0, 0), frame.palette().color(QPalette::Mid).rgb());
}

TEST(Frames, CornerWidgetFollowsTheBottomRight)
{
    QWidget window;
    auto *frame = new CorvelFrame(&window, "with-corner");
    auto *corner = new QLabel(frame);
    corner->resize(16, 16);
    // Set before the frame has its final size, so the position checked below comes from the resize
    // handling alone.
    frame->setCornerWidget(corner);
    frame->setGeometry(0, 0, 100, 50);
    showAndWait(window, QSize(220, 120));
    frame->resize(200, 100);
    // The frame's size less the widget's: 200 - 16 and 100 - 16.
    EXPECT_EQ(corner->pos(), QPoint(184, 84));
}

TEST(Frames, StripRowAndClear)
{
    QWidget window;
    auto *strip = new WidgetStrip(&window, "DockToolbar");
    EXPECT_EQ(strip->frameStyle(), 0);
    // Clearing a row that holds nothing yet must work, as the first take already returns null.
    strip->clear();
    auto *first = new QLabel("first", strip);
    strip->addWidget(first);
    strip->addSeparator();
    strip->addSpacing(6);
    auto *second = new QLabel("second", strip);
    strip->addWidget(second);
    strip->setGeometry(0, 0, 300, 24);
    showAndWait(window, QSize(300, 30));
    EXPECT_EQ(first->x(), 0) << "left-aligned";
    // Strictly greater, because the separator takes up room in addition to the 6 pixels of
    // spacing.
    EXPECT_GT(second->x(), first->geometry().right() + 6);
    // Two labels, the separator and the spacing each count as one item.
    EXPECT_EQ(strip->rowLayout()->count(), 4);
    saveWindowScreenshot(&window);
    // A guarded pointer becomes null when its object is destroyed, which makes the deletion
    // visible without touching freed memory.
    QPointer<QLabel> gone = first;
    strip->clear();
    EXPECT_EQ(strip->rowLayout()->count(), 0);
    EXPECT_TRUE(gone.isNull()) << "the row's widgets are deleted with their items";
}

TEST(Frames, Separators)
{
    QWidget window;
    WidgetSeparator line(5, &window, Qt::Horizontal);
    line.resize(30, 5);
    EXPECT_EQ(line.height(), 5);
    EXPECT_EQ(line.sizeHint(), QSize(0, 5));
    const QImage image = line.grab().toImage();
    // Half of height 5 is 2 in whole numbers; the row above it must still show the base fill.
    EXPECT_EQ(image.pixel(10, 2), QColor(204, 204, 204).rgb()) << "the line at y 2";
    EXPECT_EQ(image.pixel(10, 1), line.palette().color(QPalette::Base).rgb());

    // 0 is neither Qt::Horizontal nor Qt::Vertical, and the two decisions treat it differently:
    // size and painting ask whether it is horizontal, the policy asks whether it is vertical.
    CorvelMenuSeparator odd(&window, 0);
    EXPECT_EQ(odd.sizeHint(), QSize(3, 0)) << "orientation 0 paints and sizes as vertical";
    EXPECT_EQ(odd.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum) << "but keeps the horizontal policy";
    odd.resize(3, 20);
    // The vertical line is at x 1, the middle of the three columns.
    EXPECT_EQ(odd.grab().toImage().pixel(1, 10), odd.palette().color(QPalette::Mid).rgb());
    CorvelMenuSeparator vertical(&window, Qt::Vertical);
    EXPECT_EQ(vertical.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

    WidgetStripSeparator strip(&window, nullptr);
    EXPECT_FALSE(strip.isEnabled());
    // The actual extent depends on the style, so only its being square and positive is checked.
    EXPECT_EQ(strip.sizeHint().width(), strip.sizeHint().height());
    EXPECT_GT(strip.sizeHint().width(), 0);
    EXPECT_EQ(ToolBarDecoration(&window).width(), 3);
}
