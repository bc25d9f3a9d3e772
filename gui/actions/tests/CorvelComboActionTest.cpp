// Combo actions: one box per strip, all kept alike from the never-shown master, a user's choice
// reported once, the program's changes silent.
#include <gui/actions/CorvelComboAction.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <QAbstractItemView>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolBar>
#include <QVBoxLayout>
#include <WindowScreenshot.h>

// The action keeps a hidden master box that holds the items, the current entry and the tip. Boxes
// made later copy it, and later changes reach the boxes already made.
TEST(CorvelComboAction, BoxesInSeveralStripsStayAlike)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new WidgetStrip(&window, "first");
    auto *second = new WidgetStrip(&window, "second");
    layout->addWidget(first);
    layout->addWidget(second);
    CorvelComboAction action("Project", "&Project", QKeySequence(), &window, "BuildActiveProjectComboBox");
    action.insertItem("blinky");
    action.insertItem("uart");
    action.setCurrentItem(1);
    action.setToolTip("The active project");
    ASSERT_TRUE(action.addTo(first));
    ASSERT_TRUE(action.addTo(second));
    showAndWait(window, QSize(300, 80));
    saveWindowScreenshot(&window);

    // Two strips give three boxes, because the master is at index 0; the strips' boxes follow in
    // the order they were added.
    ASSERT_EQ(action.combos().size(), 3);
    CorvelComboBox *a = action.combos().at(1);
    CorvelComboBox *b = action.combos().at(2);
    EXPECT_EQ(a->objectName(), "BuildActiveProjectComboBox:flat");
    EXPECT_EQ(a->count(), 2) << "a later box copies the master";
    EXPECT_EQ(a->currentIndex(), 1);
    EXPECT_EQ(a->toolTip(), "The active project");
    EXPECT_EQ(a->focusPolicy(), Qt::NoFocus);
    EXPECT_GE(a->width(), 220);
    EXPECT_FALSE(action.master()->isVisible());

    QSignalSpy activated(&action, &CorvelComboAction::activated);
    // The entry really changes here, from 1 to 0, so the silence is not due to an unchanged value.
    action.setCurrentItem(0);
    action.insertItem("usb");
    EXPECT_EQ(activated.count(), 0) << "the program's changes emit nothing";
    EXPECT_EQ(b->currentIndex(), 0);
    EXPECT_EQ(b->count(), 3);
    EXPECT_EQ(action.count(), 3);

    // Emitting the box's own signal stands for the user's choice; index 2 is "usb", added just
    // before.
    emit a->activated(2);
    ASSERT_EQ(activated.count(), 1) << "a choice is reported once";
    EXPECT_EQ(activated.at(0).at(0).toInt(), 2);

    action.setVisible(false);
    EXPECT_FALSE(a->isVisible());
    action.setVisible(true);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(action.master()->isVisible()) << "the master is never shown";

    // The strip takes its box with it and the action drops that box from its list, so "b" must not
    // be used from here on. The remaining calls would otherwise reach a destroyed box.
    delete second;
    EXPECT_EQ(action.combos().size(), 2);
    action.removeItem(0);
    EXPECT_EQ(a->count(), 2);
    action.clear();
    EXPECT_EQ(action.count(), 0);
    action.setEmptyText("No project");
    EXPECT_EQ(a->emptyText(), "No project");
}

// A refused host gets no box and addTo() returns false, so the list still has only the master.
TEST(CorvelComboAction, OnlyStripsAndToolBarsTakeABox)
{
    QWidget plain;
    QMenu menu;
    QMenuBar bar;
    CorvelComboAction action("Frame", "&Frame", QKeySequence(), &plain, "SwitchFrameComboBox");
    EXPECT_FALSE(action.addTo(&plain));
    EXPECT_FALSE(action.addTo(&menu));
    EXPECT_FALSE(action.addTo(&bar));
    EXPECT_EQ(action.combos().size(), 1) << "only the master";
    QToolBar toolBar;
    // Set before the box exists, so the new box must take the width over from the action.
    action.setMinimumComboWidth(130);
    EXPECT_TRUE(action.addTo(&toolBar));
    EXPECT_EQ(action.combos().last()->parentWidget(), &toolBar);
    EXPECT_EQ(action.combos().last()->minimumWidth(), 130);
}
