// The status bar's message kinds and their display time, and scroll bars asking to move beyond
// their range.
#include <gui/bars/CorvelScrollBar.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QPainter>
#include <cstdlib>

#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <WindowScreenshot.h>

namespace {

// Fixture for the status bar tests. The temporary directories are declared before the settings
// because the settings are constructed from their paths, and members are initialised in
// declaration order. The bar is never handed the settings object, so a timeout set here has to
// reach it through the shared settings.
struct StatusBar : ::testing::Test {
    QTemporaryDir root, release;
    EnvironmentSettings settings{false, root.path(), release.path(), {}};
    QWidget window;
    CorvelStatusBar *bar = new CorvelStatusBar(&window, "status");
    void setTimeout(int seconds)
    {
        settings.builtinValue("Environment/Error Display Timeout")->setValue(QString::number(seconds));
    }
};

} // namespace

TEST_F(StatusBar, StyledMessagesStayForTheTimeout)
{
    setTimeout(5);
    bar->error("Build failed");
    EXPECT_EQ(bar->messageKind(), CorvelStatusBar::Error);
    // While a styled message is inside its timeout, a plain one reaches only currentMessage();
    // message() and messageKind() go on reporting the error.
    bar->note("Ready");
    EXPECT_EQ(bar->message(), "Build failed") << "the error stays up";
    EXPECT_EQ(bar->messageKind(), CorvelStatusBar::Error);
    EXPECT_EQ(bar->currentMessage(), "Ready");
    // A styled message does not wait for the one before it: the warning replaces the error well
    // before the five seconds are over, and the find message then replaces the warning.
    bar->warning("Unused variable");
    EXPECT_EQ(bar->messageKind(), CorvelStatusBar::Warning);
    bar->find("3 matches");
    EXPECT_EQ(bar->messageKind(), CorvelStatusBar::Find);
    EXPECT_EQ(bar->message(), "3 matches");

    // The find message went up under the five-second timeout, yet the next note replaces it at
    // once, so a changed setting also applies to a message already showing.
    setTimeout(0);
    bar->note("Ready");
    EXPECT_EQ(bar->messageKind(), CorvelStatusBar::Plain) << "with no timeout a plain message replaces it";
    EXPECT_EQ(bar->message(), "Ready");
    bar->error("Again");
    bar->removeMessage();
    EXPECT_TRUE(bar->message().isEmpty());
}

TEST_F(StatusBar, AnErrorHoldsOnlyItsOwnBar)
{
    setTimeout(5);
    // Declared before the bar that has it as parent, so the bar is destroyed first and the parent
    // does not try to delete an object on the stack.
    QWidget otherWindow;
    CorvelStatusBar other(&otherWindow, "other");
    other.error("Build failed");
    bar->note("Ready");
    EXPECT_EQ(bar->message(), "Ready");
    EXPECT_EQ(bar->messageKind(), CorvelStatusBar::Plain);
    EXPECT_EQ(other.message(), "Build failed");
}

TEST_F(StatusBar, ErrorsAreDrawnAsBoxes)
{
    setTimeout(5);
    bar->resize(300, 24);
    bar->show();
    // Reference picture of the empty bar; the later grabs are compared with it at (150, 12), the
    // middle of the 300 by 24 area.
    const QImage plain = bar->grab().toImage();
    bar->error("Build failed");
    const QImage error = bar->grab().toImage();
    EXPECT_NE(error.pixel(150, 12), plain.pixel(150, 12)) << "the error box covers the message area";
    bar->removeMessage();
    EXPECT_EQ(bar->grab().toImage().pixel(150, 12), plain.pixel(150, 12));
    bar->find("3 matches");
    const QImage found = bar->grab().toImage();
    EXPECT_EQ(found.pixelColor(1, 12), QColor(77, 49, 141)) << "the find box's border";
    // With the message area ending at right = 299 the box shows right - 5 = 294 whole columns, 1 to
    // 294, its borders on whole pixels.
    EXPECT_EQ(found.pixelColor(294, 12), QColor(77, 49, 141)) << "the right border";
    // Columns 295 and 0 are the direct neighbours of the box, which pins its borders to exactly
    // columns 294 and 1.
    EXPECT_NE(found.pixelColor(295, 12), QColor(77, 49, 141));
    EXPECT_NE(found.pixelColor(0, 12), QColor(77, 49, 141));
    // Its fill runs from light blue at the top to a deeper blue at the bottom.
    const auto near = [](QColor seen, QColor wanted) {
        // Each channel may be off by 12, as the sampled rows lie a little inside the ends of the
        // gradient: for a wanted red of 0xB7 (183), 171 to 195 passes.
        return std::abs(seen.red() - wanted.red()) <= 12 && std::abs(seen.green() - wanted.green()) <= 12 &&
               std::abs(seen.blue() - wanted.blue()) <= 12;
    };
    EXPECT_TRUE(near(found.pixelColor(4, 2), QColor(0xB7, 0xC9, 0xEE))) << "top";
    EXPECT_TRUE(near(found.pixelColor(4, 21), QColor(0x76, 0x9D, 0xDA))) << "bottom";
    EXPECT_EQ(found.pixelColor(296, 12), bar->palette().color(QPalette::Button)) << "the strip at the right";
    saveWindowScreenshot(bar);
}

TEST_F(StatusBar, MessagesDuringTheContextMenuRequestAreNotRecorded)
{
    setTimeout(0);
    bar->note("Before");
    // The slot runs inside the emit, so the error is reported while the bar is still handling the
    // menu event.
    QObject::connect(bar, &CorvelStatusBar::contextMenuRequested, bar, [this] { bar->error("Menu"); });
    QSignalSpy requested(bar, &CorvelStatusBar::contextMenuRequested);
    // The local and global positions differ on purpose: the signal must carry the global one,
    // (105, 205).
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(105, 205));
    QApplication::sendEvent(bar, &event);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).toPoint(), QPoint(105, 205));
    EXPECT_TRUE(event.isAccepted());
    EXPECT_EQ(bar->message(), "Before");
}

namespace {

struct ScrollBar : ::testing::Test {
    QWidget window;
    CorvelScrollBar *bar = new CorvelScrollBar(Qt::Vertical, &window, "memory");
    void SetUp() override
    {
        bar->setGeometry(0, 0, 16, 200);
        bar->setRange(0, 10);
        showAndWait(window, QSize(40, 220));
    }
    // Asks the style where a part of the bar lies, so that clicks hit the arrows in whatever style
    // is active. initFrom() copies only general widget state; orientation, range and steps have to
    // be set by hand, and without the orientation the style would lay out a horizontal bar.
    QPoint centreOf(QStyle::SubControl control)
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        option.subControls = QStyle::SC_All;
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, bar).center();
    }
};

} // namespace

TEST_F(ScrollBar, HeldArrowAtTheEndRepeatsUntilTheMouseLeaves)
{
    // At the maximum the arrow cannot change the value, so the press is reported through moveDown
    // instead.
    bar->setValue(10);
    QSignalSpy down(bar, &CorvelScrollBar::moveDown);
    const QPoint arrow = centreOf(QStyle::SC_ScrollBarAddLine);
    QTest::mousePress(bar, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(down.count(), 1) << "at once";
    QTest::qWait(300);
    EXPECT_EQ(down.count(), 1) << "the first repeat waits 500 ms";
    EXPECT_TRUE(down.wait(1000));
    EXPECT_EQ(down.count(), 2);
    EXPECT_TRUE(down.wait(1000));
    // The button is still down here; the leave event alone has to stop the repeating.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar, &leave);
    EXPECT_EQ(bar->pendingMove(), CorvelScrollBar::None);
    // Taken at run time because the number of repeats so far depends on timing.
    const int afterLeaving = down.count();
    QTest::qWait(200);
    EXPECT_EQ(down.count(), afterLeaving);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, arrow);

    bar->setValue(5);
    QTest::mouseClick(bar, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(down.count(), afterLeaving) << "inside the range it just scrolls";
    EXPECT_EQ(bar->value(), 6);
}

TEST_F(ScrollBar, SliderWithNothingToScrollPagesByHalf)
{
    bar->setRange(0, 0);
    QSignalSpy pageDown(bar, &CorvelScrollBar::moveDownPage);
    QSignalSpy pageUp(bar, &CorvelScrollBar::moveUpPage);
    // With an empty range only the half matters: in the 200 pixel high bar, y = 150 is below the
    // middle and pages down, y = 60 is above it and pages up.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(8, 150));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(8, 60));
    EXPECT_EQ(pageDown.count(), 1);
    EXPECT_EQ(pageUp.count(), 1);
    bar->setValue(0);
    QSignalSpy up(bar, &CorvelScrollBar::moveUp);
    // Value 0 is now the minimum of a real range, so the upper arrow asks to move beyond it.
    bar->setRange(0, 10);
    QTest::mouseClick(bar, Qt::LeftButton, {}, centreOf(QStyle::SC_ScrollBarSubLine));
    EXPECT_EQ(up.count(), 1);
}

TEST_F(ScrollBar, WheelCanBeTurnedOff)
{
    bar->setValue(5);
    auto wheel = [this] {
        // An angle delta of -120 is one wheel notch towards the user, which raises the value of a
        // vertical bar.
        QWheelEvent event(QPointF(8, 100), QPointF(bar->mapToGlobal(QPoint(8, 100))), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(wheel());
    EXPECT_GT(bar->value(), 5);
    const int value = bar->value();
    bar->setWheelEnabled(false);
    // The parent is a plain QWidget, which ignores wheel events as well, so the event is still
    // unaccepted after it has been passed on.
    EXPECT_FALSE(wheel()) << "ignored, so it reaches the parent";
    EXPECT_EQ(bar->value(), value);
}

TEST(ScrollBarMarker, FiveByFiveSquare)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Position 10 paints pixels 8 to 12, two on each side of the centre; 7 and 13 stay white.
    CorvelScrollBar::paintMarker(&p, 10, Qt::red, 10.5);
    p.end();
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(7, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(13, 10), QColor(Qt::white));
}
