// Tool buttons: the right press that checks, the Shift/Ctrl gesture, badge painting and retitling.
#include <gui/buttons/ButtonFillStyles.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <QMenu>
#include <QSignalSpy>
#include <PaintCount.h>
#include <WindowScreenshot.h>

namespace {

// A shown window with one button of each kind. The window is declared before the pointers because
// their initialisers use it as parent; as parent it also deletes the buttons.
struct ToolButton : ::testing::Test {
    QWidget window;
    CorvelToolButton *plain = new CorvelToolButton(&window, "plain");
    CorvelToolButton *badge = new CorvelToolButton(FillStyle(33), FillStyle(35), "Registers", &window);
    void SetUp() override
    {
        plain->setText("Plain");
        plain->setGeometry(5, 5, 60, 24);
        badge->move(80, 5);
        // The badge gets exactly its hint, so its text has the room the hint reserves.
        badge->resize(badge->sizeHint());
        showAndWait(window, QSize(200, 40));
    }
};

} // namespace

TEST_F(ToolButton, RightPressChecksAndShiftClickIsItsOwnGesture)
{
    plain->setCheckable(true);
    QSignalSpy clicked(plain, &QToolButton::clicked);
    QSignalSpy toggled(plain, &QToolButton::toggled);
    QSignalSpy shift(plain, &CorvelToolButton::shiftClicked);
    // Press and release are sent apart, with Ctrl held, to show that the modifier does not turn
    // the right press into something else.
    QTest::mousePress(plain, Qt::RightButton, Qt::ControlModifier);
    QTest::mouseRelease(plain, Qt::RightButton, Qt::ControlModifier);
    EXPECT_TRUE(plain->isChecked()) << "Ctrl+right press checks: the right button wins";
    QTest::mouseClick(plain, Qt::RightButton);
    EXPECT_TRUE(plain->isChecked()) << "a right press never unchecks";
    // Drops the toggle recorded by the right press, so the zero expected below speaks for the
    // Shift click alone.
    toggled.clear();

    // A Shift click emits shiftClicked in place of clicked and leaves the checked state as it was.
    QTest::mouseClick(plain, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(shift.count(), 1);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(toggled.count(), 0);
    QTest::mousePress(plain, Qt::LeftButton, Qt::ShiftModifier);
    // x 150 lies beyond the 60 pixels of the button, so the gesture is abandoned and the count
    // stays at 1.
    QTest::mouseRelease(plain, Qt::LeftButton, Qt::ShiftModifier, QPoint(150, 10));
    EXPECT_EQ(shift.count(), 1) << "released outside: nothing";
    QTest::mouseClick(plain, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ToolButton, BadgeButtonsPaintTheirStyleByState)
{
    EXPECT_EQ(badge->objectName(), "tool-no-background");
    EXPECT_TRUE(badge->autoRaise());
    EXPECT_TRUE(badge->toolTip().isEmpty());
    const QRect r = badge->fontMetrics().boundingRect("Registers");
    // right() - left() is one less than the width, and the same holds for the height. A text
    // rectangle of 50 x 12 therefore gives a hint of 69 x 23, not 70 x 24.
    EXPECT_EQ(badge->sizeHint(), QSize(r.right() - r.left() + 20, r.bottom() - r.top() + 12));
    // Renders the button and looks along its middle row for pixels whose green exceeds red by more
    // than 40. More than a quarter of the row must be such pixels: in a button 80 wide, at least
    // 21. The text crossing the row therefore does not upset the result.
    auto centreGreen = [&] {
        const QImage image = badge->grab().toImage();
        int green = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, image.height() / 2);
            green += c.green() > c.red() + 40 ? 1 : 0;
        }
        return green > image.width() / 4;
    };
    EXPECT_FALSE(centreGreen()) << "normal style";
    badge->setCheckable(true);
    badge->setChecked(true);
    EXPECT_TRUE(centreGreen()) << "checked style";
    saveWindowScreenshot(&window);

    // Built from parent and name only, without fill styles, for comparison with a bare
    // QToolButton.
    CorvelToolButton styled(&window, "styled");
    EXPECT_EQ(styled.sizeHint(), QToolButton(&window).sizeHint()) << "no checked style: a standard button";
}

TEST_F(ToolButton, RetitlingAndContextMenu)
{
    // All three calls pass the same flag, yet the outcome depends on the button: the badge has its
    // text as tool tip only while the text stays the same, whereas the plain button ends with its
    // new text as tool tip.
    updateButtonText(badge, "Registers", true);
    EXPECT_EQ(badge->toolTip(), "Registers") << "unchanged text keeps the tool tip";
    updateButtonText(badge, "Memory", true);
    EXPECT_TRUE(badge->toolTip().isEmpty()) << "a changed badge drops it";
    updateButtonText(plain, "Other", true);
    EXPECT_EQ(plain->toolTip(), "Other");

    QMenu menu;
    menu.addAction("one");
    plain->setContextMenu(&menu);
    // The event is built by hand with matching local and global positions. sendEvent delivers it
    // synchronously, and the menu is still open when the call returns, so opening it does not
    // block.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), plain->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(plain, &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_TRUE(menu.isVisible());
    menu.close();
    EXPECT_EQ(plain->iconSize(), QToolButton().iconSize()) << "outside a strip, Qt's default icon size";
}

TEST_F(ToolButton, FillStylesAndTitleInOneCall)
{
    // Gives the badge a tip to lose; otherwise the empty tool tip checked below would prove
    // nothing.
    badge->setToolTip("old tip");
    // Two styles cover four states: the first is the normal one, the second serves pressed, hover
    // and checked alike.
    setButtonFillStyles(badge, FillStyle(14), FillStyle(15), "Editor.cpp");
    EXPECT_EQ(badge->normalStyle(), FillStyle(14));
    EXPECT_EQ(badge->thirdStyle(), FillStyle(15)) << "pressed";
    EXPECT_EQ(badge->hoverStyle(), FillStyle(15));
    EXPECT_EQ(badge->checkedStyle(), FillStyle(15));
    EXPECT_EQ(badge->text(), "Editor.cpp");
    EXPECT_TRUE(badge->toolTip().isEmpty());
    // Four different styles show that the arguments go to normal, pressed, hover and checked in
    // this order and that none is shared.
    badge->setStylesAndText(FillStyle(1), FillStyle(2), FillStyle(3), FillStyle(4), "Main.cpp");
    EXPECT_EQ(QList<FillStyle>({badge->normalStyle(), badge->thirdStyle(), badge->hoverStyle(), badge->checkedStyle()}),
              QList<FillStyle>({FillStyle(1), FillStyle(2), FillStyle(3), FillStyle(4)}));
    EXPECT_EQ(badge->text(), "Main.cpp");
}

// A state's setter repaints only when the style changes.
TEST_F(ToolButton, AStyleSetterRepaintsOnlyForAnotherStyle)
{
    // Leaves style 1 in the normal state and 2 in the other three, which is what the held column
    // below lists.
    badge->setStyles(FillStyle(1), FillStyle(2));
    // Works off the repaints this has queued, so they are not counted in the loop.
    QApplication::processEvents();
    // Each row pairs a state's setter with its getter through member pointers, so one loop body
    // serves all four.
    const struct {
        void (CorvelToolButton::*set)(const FillStyle &);
        const FillStyle &(CorvelToolButton::*get)() const;
        int held;
    } states[] = {
        {&CorvelToolButton::setNormalStyle, &CorvelToolButton::normalStyle, 1},
        {&CorvelToolButton::setPressedStyle, &CorvelToolButton::thirdStyle, 2},
        {&CorvelToolButton::setHoverStyle, &CorvelToolButton::hoverStyle, 2},
        {&CorvelToolButton::setCheckedStyle, &CorvelToolButton::checkedStyle, 2},
    };
    for (const auto &state : states) {
        SCOPED_TRACE(state.held);
        // Made anew for each state, so every count starts at 0.
        PaintCount paints;
        badge->installEventFilter(&paints);
        (badge->*state.set)(FillStyle(state.held));
        // Paint events are queued and merged, so they arrive only once events are processed;
        // without this the zero would hold for any setter.
        QApplication::processEvents();
        EXPECT_EQ(paints.count, 0) << "the same style";
        (badge->*state.set)(FillStyle(7));
        QApplication::processEvents();
        EXPECT_GT(paints.count, 0) << "another style";
        badge->removeEventFilter(&paints);
        EXPECT_EQ((badge->*state.get)(), FillStyle(7));
    }
}

namespace {

// Stands in for the IDE's main window, found by its class name.
class CorvelWindow : public QWidget
{
    Q_OBJECT
public:
    // Q_INVOKABLE puts the method into the meta-object, so it can be called by name without this
    // class being known.
    Q_INVOKABLE bool usesBigPixmaps() const { return big; }
    bool big = true;
signals:
    void pixmapSizeChanged(bool big);
};

} // namespace

TEST(ToolButtonInStrip, IconSizeFollowsTheMainWindowsSetting)
{
    // Declared from the outside in: locals are destroyed in reverse order, so the button goes
    // before its strip and the strip before the window, and no parent deletes a child that lives
    // on the stack.
    CorvelWindow mainWindow;
    WidgetStrip strip(&mainWindow, "DockToolbar");
    CorvelToolButton inStrip(&strip, "in-strip");
    QWidget elsewhere;
    CorvelToolButton outside(&elsewhere, "outside");
    EXPECT_EQ(inStrip.iconSize(), QSize(32, 32)) << "big pixmaps";
    // The member big is still true here, so the 22 pixels come from the signal's argument and not
    // from asking the window again.
    emit mainWindow.pixmapSizeChanged(false);
    EXPECT_EQ(inStrip.iconSize(), QSize(22, 22));
    EXPECT_EQ(outside.iconSize(), QToolButton().iconSize()) << "not in a strip: Qt's size";
}

#include "CorvelToolButtonTest.moc"
