// The Qt 3 action's add-to path: subclasses hear where their entries went.
#include <gui/q3/Q3Action.h>
#include <gui/q3/Q3PopupMenu.h>

#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Records each call of the hook, so the test can check how often it ran as well as with what
// arguments.
struct PlacedAction : Q3Action {
    using Q3Action::Q3Action;
    QList<QPair<int, Q3PopupMenu *>> places;
    void addedTo(int index, Q3PopupMenu *menu) override { places.append({index, menu}); }
};

} // namespace

TEST(Q3Action, APopupMenuEntryReportsItsIndexAndMenu)
{
    Q3PopupMenu menu;
    menu.insertItem("First", nullptr, nullptr);
    menu.addSeparator();
    PlacedAction action(nullptr, "Placed");
    ASSERT_TRUE(action.addTo(&menu));
    ASSERT_EQ(action.places.size(), 1);
    // Indexes count from 0 and a separator takes one: "First" is 0, the separator 1 and the new
    // entry 2.
    EXPECT_EQ(action.places[0].first, 2) << "after the item and the separator";
    EXPECT_EQ(action.places[0].second, &menu);
    EXPECT_EQ(menu.actions().at(2), action.menuAction());

    // Other containers are no popup menus: the hook stays silent.
    QMenu plain;
    QToolBar bar;
    ASSERT_TRUE(action.addTo(&plain));
    ASSERT_TRUE(action.addTo(&bar));
    // The one entry is still that of the popup menu.
    EXPECT_EQ(action.places.size(), 1);
}

TEST(Q3Action, TheToolTipIsTheTextWithoutMnemonicsUntilOneIsSet)
{
    Q3Action action(nullptr, "Tipped");
    action.setText("Save &As && &Close");
    // Four ampersands go, and the spaces on both sides of the doubled one stay, hence two spaces
    // before "Close".
    EXPECT_EQ(action.toolTip(), "Save As  Close") << "every '&' goes, doubled ones too";
    action.setToolTip("Saves a copy");
    EXPECT_EQ(action.toolTip(), "Saves a copy");
}
