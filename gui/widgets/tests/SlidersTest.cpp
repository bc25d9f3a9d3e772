// The stepping slider and the on/off switch button.
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/widgets/CheckSlider.h>
#include <gui/widgets/CorvelSlider.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <WindowScreenshot.h>

TEST(Sliders, ButtonsStepAndRepeatUpToTheMaximum)
{
    QWidget window;
    auto *zoom = new CorvelSlider(&window, "zoom");
    zoom->slider()->setOrientation(Qt::Horizontal);
    zoom->slider()->setRange(0, 5);
    zoom->setGeometry(0, 0, 200, 26);
    showAndWait(window, QSize(200, 30));
    EXPECT_LT(zoom->decrementButton()->x(), zoom->slider()->x());
    EXPECT_LT(zoom->slider()->x(), zoom->incrementButton()->x());
    QSignalSpy changed(zoom->slider(), &QAbstractSlider::valueChanged);
    QTest::mouseClick(zoom->incrementButton(), Qt::LeftButton);
    EXPECT_EQ(zoom->slider()->value(), 1);
    EXPECT_EQ(changed.count(), 1) << "the slider's own signal reports the step";
    // One click has brought the value to 1, so four steps are left. The wait covers the initial
    // delay and eight repeat intervals, twice what is needed, so the value would run past 5 if the
    // range did not hold it.
    QTest::mousePress(zoom->incrementButton(), Qt::LeftButton);
    QTest::qWait(zoom->incrementButton()->autoRepeatDelay() + 8 * zoom->incrementButton()->autoRepeatInterval());
    QTest::mouseRelease(zoom->incrementButton(), Qt::LeftButton);
    EXPECT_EQ(zoom->slider()->value(), 5) << "held, it repeats and stops at the maximum";
    QTest::mouseClick(zoom->decrementButton(), Qt::LeftButton);
    EXPECT_EQ(zoom->slider()->value(), 4);
    saveWindowScreenshot(&window);
}

TEST(Sliders, CheckSliderStatesAndSize)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    CheckSlider empty(nullptr, "empty");
    // Without a text the hint is 82 wide and the font height plus 8 high.
    EXPECT_EQ(empty.sizeHint(), QSize(82, empty.fontMetrics().height() + 8));
    auto *off = new CheckSlider("Show line numbers", &window, "off");
    auto *on = new CheckSlider("Word wrap", &window, "on");
    auto *third = new CheckSlider("Mixed", &window, "third");
    for (CheckSlider *s : {off, on, third})
        layout->addWidget(s);
    on->setOn(true);
    third->setState(CheckSlider::Third);
    showAndWait(window, QSize(240, 110));
    EXPECT_TRUE(third->isOn()) << "the third state counts as on";
    EXPECT_FALSE(off->isOn());
    QSignalSpy clicked(off, &QToolButton::clicked);
    QTest::mouseClick(off, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(off->state(), CheckSlider::Off) << "the owner sets the state, not the click";

    // Reads one pixel from a grab of the widget, 4 in from the switch's left edge at half its
    // height, so the state and the laid-out size must be set before the call.
    auto knobColour = [](CheckSlider *s) {
        const QImage image = s->grab().toImage();
        const QRect r = s->switchRect();
        return QColor(image.pixel(r.left() + 4, r.center().y()));
    };
    const QColor green = knobColour(on);
    const QColor amber = knobColour(third);
    const QColor grey = knobColour(off);
    // The checks compare channels with a margin, not exact colours, so the shading at that pixel
    // may vary: green must beat red by more than 60, while grey needs red and blue less than 10
    // apart.
    EXPECT_GT(green.green(), green.red() + 60);
    EXPECT_GT(amber.red(), amber.blue() + 100);
    EXPECT_LT(qAbs(grey.red() - grey.blue()), 10);
    saveWindowScreenshot(&window);
    CheckSlider wide("Wide", nullptr, "wide");
    wide.resize(200, 30);
    wide.grab();
    // The switch ends at 158 + 26 = 184, which is 200 - 16, and its top is (30 - 16) / 2 = 7.
    EXPECT_EQ(wide.switchRect(), QRect(158, 7, 26, 16)) << "16 pixels in from the right edge, centred";
    // isOn() is already true in the third state, so this shows that setOn(true) still moves it to
    // On.
    third->setOn(true);
    EXPECT_EQ(third->state(), CheckSlider::On);
}
