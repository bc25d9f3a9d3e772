// The ribbon: panels of stacks and groups, their frame, ribbon actions, and the buttons the IDE's
// actions make in ribbon panels, widget strips and menu bars.
#include <gui/actions/CorvelAction.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/ribbon/FluentAction.h>
#include <gui/ribbon/FluentPanel.h>
#include <gui/ribbon/FluentPanelLabel.h>
#include <gui/ribbon/FluentRibbon.h>

#include <QHBoxLayout>
#include <QMenuBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <WindowScreenshot.h>

namespace {

QIcon squareIcon(const QColor &colour)
{
    QPixmap pm(32, 32);
    pm.fill(colour);
    return QIcon(pm);
}

// The window owns the ribbon, and the ribbon its panels, so the raw pointers need no delete.
// Member order matters: each panel adds itself to the ribbon in its constructor, which puts
// "Build" at index 0 of the row and "Debug" at index 1.
struct Ribbon : ::testing::Test {
    QWidget window;
    FluentRibbon *ribbon = new FluentRibbon(&window, "MainRibbon");
    FluentPanel *build = new FluentPanel("Build", ribbon);
    FluentPanel *debug = new FluentPanel("Debug", ribbon);
    void SetUp() override { (new QVBoxLayout(&window))->addWidget(ribbon); }
    // Call this once per test, since each call appends another stretch to the row.
    void show()
    {
        ribbon->addStretch();
        showAndWait(window, QSize(500, 120));
    }
    // Finds the layout that directly holds the widget. Stacks and groups are nested layouts, which
    // the recursive findChildren reaches, while indexOf looks only at a layout's own items, so an
    // outer layout does not match. The parent's layout may be null, hence the check in the loop.
    static QLayout *layoutHolding(QWidget *w)
    {
        QWidget *parent = w->parentWidget();
        QList<QLayout *> layouts = parent->findChildren<QLayout *>();
        layouts.prepend(parent->layout());
        for (QLayout *l : layouts)
            if (l && l->indexOf(w) >= 0)
                return l;
        return nullptr;
    }
};

} // namespace

TEST_F(Ribbon, PanelsHoldStacksAndGroups)
{
    auto button = [this](FluentPanel *panel, const char *text) {
        auto *b = new QToolButton(panel);
        b->setText(text);
        panel->addButton(b);
        return b;
    };
    // No beginStack was called, so addButton has to create the column itself.
    QToolButton *first = button(build, "first");
    EXPECT_TRUE(qobject_cast<QVBoxLayout *>(layoutHolding(first))) << "a stack was created for the first item";
    QToolButton *second = button(build, "second");
    EXPECT_EQ(layoutHolding(first), layoutHolding(second));
    EXPECT_EQ(layoutHolding(first)->spacing(), 2);
    EXPECT_EQ(build->layout()->contentsMargins(), QMargins(2, 2, 2, 2));
    EXPECT_EQ(build->layout()->spacing(), 0);
    build->beginGroup();
    QToolButton *grouped = button(build, "g1");
    // The new stack becomes an empty second column, while "g2" still goes beside "g1" in the group
    // of the first one.
    build->beginStack();
    QToolButton *stillGrouped = button(build, "g2");
    EXPECT_TRUE(qobject_cast<QHBoxLayout *>(layoutHolding(grouped)));
    EXPECT_EQ(layoutHolding(grouped), layoutHolding(stillGrouped)) << "a new stack keeps the group";
    EXPECT_EQ(layoutHolding(grouped)->spacing(), 0);
    // This panel has no stack yet, so beginGroup must make one before it can add its row.
    debug->beginGroup();
    button(debug, "early group");
    show();
    EXPECT_EQ(build->captionLabel()->text(), "Build");
    EXPECT_EQ(build->frameStyle(), QFrame::Box | QFrame::Plain);
    auto *row = ribbon->rowLayout();
    // Two panels plus the stretch that show() added.
    ASSERT_EQ(row->count(), 3);
    EXPECT_TRUE(row->itemAt(2)->spacerItem()) << "the ribbon ends in a stretch";
    // Without the stretch the 500 pixel wide window would spread its spare width over the panels.
    EXPECT_EQ(build->width(), build->sizeHint().width()) << "panels keep their preferred width";
    saveWindowScreenshot(&window);
}

TEST_F(Ribbon, PanelFrameColour)
{
    show();
    const QRgb mid = build->palette().color(QPalette::Mid).rgb();
    // Column 0 at half height lies on the left edge of the frame, away from the corners.
    EXPECT_EQ(build->grab().toImage().pixel(0, build->height() / 2), mid);
    build->setFrameColor(QColor(200, 0, 0));
    const QImage framed = build->grab().toImage();
    EXPECT_EQ(framed.pixelColor(0, build->height() / 2), QColor(200, 0, 0));
    // The last pixel in both directions proves that the rectangle reaches the right and bottom
    // edges and is not cut off by one.
    EXPECT_EQ(framed.pixelColor(build->width() - 1, build->height() - 1), QColor(200, 0, 0));
    build->setFrameColor(QColor());
    EXPECT_EQ(build->grab().toImage().pixel(build->width() / 2, 0), mid);
    // This style takes the other branch of drawFrame, which draws a single line through the middle
    // of the frame rectangle.
    build->setFrameStyle(QFrame::HLine | QFrame::Plain);
    build->setFrameColor(QColor(0, 0, 200));
    const QImage line = build->grab().toImage();
    EXPECT_EQ(line.pixelColor(build->width() / 2, build->frameRect().top() + build->frameRect().height() / 2),
              QColor(0, 0, 200));
    // The corner would have the frame colour only if the full rectangle were still drawn.
    EXPECT_NE(line.pixelColor(0, 0), QColor(0, 0, 200));
}

TEST_F(Ribbon, ActionButtonsInPanels)
{
    CorvelAction icon("Build", squareIcon(Qt::darkGreen), "&Build", QKeySequence(), &window, "Build.Build");
    CorvelAction large("Rebuild", squareIcon(Qt::blue), "&Rebuild", QKeySequence(), &window, "Build.Rebuild");
    CorvelAction small("Clean", squareIcon(Qt::red), "&Clean", QKeySequence(), &window, "Build.Clean", true);
    CorvelAction partner("Partner", "Partner", QKeySequence(), &window, "Partner");
    // The partner is set before any button exists, so the missing gesture below is due to the
    // panel and not to a missing partner.
    icon.setShiftAction(&partner);
    ASSERT_TRUE(icon.addTo(build));
    auto *plain = icon.buttons().first();
    EXPECT_EQ(plain->size(), QSize(22, 22));
    EXPECT_EQ(plain->toolTip(), "Build");
    EXPECT_TRUE(plain->autoRaise());
    EXPECT_FALSE(qobject_cast<CorvelToolButton *>(plain)) << "no shift-click gesture in panels";
    // The second argument selects the large form, 60 pixels wide with the text under a 32 pixel
    // icon; false puts the text beside the icon.
    auto *big = qobject_cast<QToolButton *>(large.createButton(build, true));
    auto *beside = qobject_cast<QToolButton *>(small.createButton(build, false));
    ASSERT_TRUE(big && beside);
    EXPECT_TRUE(qobject_cast<FluentToolButton *>(big));
    EXPECT_EQ(big->width(), 60);
    EXPECT_EQ(big->iconSize(), QSize(32, 32));
    EXPECT_EQ(big->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(beside->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_TRUE(beside->isCheckable());
    show();
    saveWindowScreenshot(&window);

    QSignalSpy activated(&icon, &Q3Action::activated);
    QSignalSpy partnerActivated(&partner, &Q3Action::activated);
    QTest::mouseClick(plain, Qt::LeftButton);
    EXPECT_EQ(activated.count(), 1);
    // In a panel the Shift key must not redirect the click, so the partner's count stays at 0.
    QTest::mouseClick(plain, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(partnerActivated.count(), 0);

    small.setEnabled(false);
    EXPECT_FALSE(beside->isEnabled());
    // Deletes the button behind the action's back: the action must drop it from its list and not
    // keep a dangling pointer.
    delete big;
    EXPECT_TRUE(large.buttons().isEmpty()) << "a destroyed button leaves the list";
    EXPECT_EQ(large.createButton(nullptr, false), nullptr);
}

// One action is shown in two kinds of container, and only the button in the strip follows
// Shift+click to the partner action.
TEST(ActionButtons, InWidgetStripsAndMenuBars)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new QMenuBar(&window);
    auto *strip = new WidgetStrip(&window, "strip");
    layout->addWidget(bar);
    layout->addWidget(strip);
    CorvelAction withIcon("Go", squareIcon(Qt::darkGreen), "&Go", QKeySequence(), &window, "Debug.Go");
    CorvelAction textOnly("Stop", "&Stop", QKeySequence(), &window, "Debug.Stop");
    CorvelAction partner("Go Here", "Go &Here", QKeySequence(), &window, "Debug.GoHere");
    withIcon.setShiftAction(&partner);
    // The order of these calls fixes the indexes used below: the strip's button is buttons().at(0)
    // and the menu bar's is at(1).
    ASSERT_TRUE(withIcon.addTo(strip));
    ASSERT_TRUE(textOnly.addTo(strip));
    ASSERT_TRUE(withIcon.addTo(bar));
    bar->addMenu("&File");
    showAndWait(window, QSize(300, 80));
    saveWindowScreenshot(&window);

    ASSERT_EQ(withIcon.buttons().size(), 2);
    auto *iconButton = qobject_cast<CorvelToolButton *>(withIcon.buttons().at(0));
    ASSERT_TRUE(iconButton);
    EXPECT_EQ(iconButton->objectName(), "ToolButton-Debug.Go");
    auto *textButton = qobject_cast<CorvelToolButton *>(textOnly.buttons().first());
    ASSERT_TRUE(textButton);
    EXPECT_TRUE(textButton->objectName().isEmpty()) << "a text button has no name";
    EXPECT_EQ(textButton->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(textButton->text(), "Stop");

    QToolButton *barButton = withIcon.buttons().at(1);
    EXPECT_EQ(barButton->size(), QSize(22, 22));
    // A menu bar holds actions, not widgets, so the button is wrapped in a QWidgetAction. It comes
    // first because the File menu was added later.
    EXPECT_TRUE(qobject_cast<QWidgetAction *>(bar->actions().first()));

    QSignalSpy go(&withIcon, &Q3Action::activated);
    QSignalSpy goHere(&partner, &Q3Action::activated);
    QTest::mouseClick(iconButton, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(goHere.count(), 1) << "Shift+click on a strip button activates the partner";
    EXPECT_EQ(go.count(), 0);
    QTest::mouseClick(barButton, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(goHere.count(), 1) << "not on a menu-bar button";
    // The Shift+click on the menu-bar button counted as a plain click, which is the first
    // activation of the action itself.
    EXPECT_EQ(go.count(), 1);

    // Disabling the action once has to reach its buttons in both containers.
    withIcon.setEnabled(false);
    EXPECT_FALSE(iconButton->isEnabled());
    EXPECT_FALSE(barButton->isEnabled());
}

TEST_F(Ribbon, FluentActionsShowTheirStateEvenWhenDisabled)
{
    // The "%1" in both menu texts marks where a menu-text argument goes; it does not appear on the
    // buttons.
    FluentAction wrap("Wrap", squareIcon(Qt::gray), "&Wrap%1", QKeySequence(), &window, "View.Wrap", true);
    FluentAction find("Find", "&Find%1", QKeySequence(), &window, "Edit.Find");
    ASSERT_TRUE(wrap.addTo(build));
    auto *text = qobject_cast<QToolButton *>(find.createButton(debug));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->height(), 24);
    EXPECT_EQ(text->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // The window is no ribbon panel, so the action is added the general way and no button comes
    // back.
    EXPECT_EQ(find.createButton(&window), nullptr);
    show();
    QToolButton *button = wrap.buttons().first();
    // The action is switched on first and disabled second. buttonsChecked() returns isOn() alone,
    // so the check mark has to survive the disabling.
    wrap.setOn(true);
    wrap.setEnabled(false);
    EXPECT_TRUE(button->isChecked()) << "unlike the IDE's actions";
    EXPECT_FALSE(button->isEnabled());
    wrap.setText("Changed");
    wrap.setToolTip("Wraps lines");
    // The tool tip follows later changes of the action, but the text set when the button was made
    // does not.
    EXPECT_EQ(button->text(), "Wrap") << "the button keeps its text";
    EXPECT_EQ(button->toolTip(), "Wraps lines");

    find.setMenuTextArgument("R&D");
    // The ampersand in "R&D" is not doubled, and the expansion puts a space before the argument:
    // "&Find%1" becomes "&Find R&D".
    EXPECT_EQ(find.menuText(), "&Find R&D") << "substituted as it stands";
    QSignalSpy activated(&find, &Q3Action::activated);
    QTest::mouseClick(text, Qt::LeftButton);
    EXPECT_EQ(activated.count(), 1);
    find.setEnabled(false);
    find.activate();
    // The count remains 1 from the mouse click, because activate() emits nothing while the action
    // is disabled.
    EXPECT_EQ(activated.count(), 1);
}
