// The property list's columns, its row styles and the row map that clearing empties.
#include <dialogs/PropertyListView.h>
#include <dialogs/PropertyListViewItem.h>

#include <gui/q3/Q3ListViewItem.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>
#include <settings/SimplePropertyValue.h>

#include <gtest/gtest.h>

namespace {
// A row whose editors take the focus their own way.
class OwnFocusRow : public PropertyListViewItem
{
public:
    using PropertyListViewItem::PropertyListViewItem;
    // Counts the calls and moves no focus, so the press test can tell whether a press reached the
    // editor without needing a real one.
    void focusEditor() override { ++focused; }
    int focused = 0;
};
} // namespace

TEST(PropertyListView, ColumnsStylesAndClearingTheRowMap)
{
    PropertyListView view(nullptr, "property-view");
    ASSERT_EQ(view.columns(), 2);
    EXPECT_EQ(view.columnText(0), "Property");
    EXPECT_EQ(view.columnText(1), "Setting");
    EXPECT_TRUE(view.groupStyle());
    EXPECT_TRUE(view.itemStyle());

    new Q3ListViewItem(&view, "Optimization");
    // The address is only a key with no class object behind it, and the row is null, so clear()
    // must drop the entries without following either pointer.
    view.classRows().insert(reinterpret_cast<PropertyClass *>(0x10), nullptr);
    view.clear();
    EXPECT_EQ(view.childCount(), 0);
    EXPECT_TRUE(view.classRows().isEmpty()) << "no row is found for a class after clearing";
}

TEST(PropertyListView, RowsAreFoundByTheirTextAndThePressToggleTakesTheFirstTwentyPixels)
{
    PropertyListView view(nullptr, "property-view");
    view.resize(300, 200);
    auto *group = new Q3ListViewItem(&view, "Build");
    auto *first = new Q3ListViewItem(group, "Optimization");
    // Placed after the first row with the same text, so the search has two matches and must take
    // the upper one.
    auto *second = new Q3ListViewItem(group, first, "Optimization");
    auto *other = new Q3ListViewItem(group, second, "Defines");
    group->setOpen(true);

    view.selectPropertyByText("Optimization");
    EXPECT_EQ(view.currentItem(), first) << "the first in list order";
    // Moves away from the earlier match, so that a failed search which changed the row would be
    // noticed.
    view.setCurrentItem(other);
    view.selectPropertyByText("No Such Property");
    EXPECT_EQ(view.currentItem(), other) << "no match keeps the current row";

    struct Case {
        int x;
        bool toggles;
    };
    // The edge of the open box: x = 19 is the last pixel that toggles, x = 20 the first that does
    // not.
    for (const Case &each : {Case{19, true}, Case{20, false}}) {
        // Read anew for each press, because the first one closes the group. Only a change counts,
        // not a particular state.
        const bool open = group->isOpen();
        // itemPressed() takes a screen position, so the viewport point is converted first.
        view.itemPressed(group, view.viewport()->mapToGlobal(QPoint(each.x, 2)), 0);
        EXPECT_EQ(group->isOpen() != open, each.toggles) << each.x;
    }

    PropertyClass optimization(QStringLiteral("optimization"), PropertyType::String, QString(), QString(),
                               QStringLiteral("Level"), QString(), QString(), 0);
    SimplePropertyValue level(&optimization, QStringLiteral("2"));
    auto *row = new OwnFocusRow(group, other, &level, false);
    // The same edge on a property row: at 19 the press belongs to the open box and the editor is
    // left alone.
    view.itemPressed(row, view.viewport()->mapToGlobal(QPoint(19, 2)), 0);
    EXPECT_EQ(row->focused, 0);
    view.itemPressed(row, view.viewport()->mapToGlobal(QPoint(20, 2)), 0);
    EXPECT_EQ(row->focused, 1) << "past the open box a property row focuses its editor";
}
