// The property list's columns, its row styles and the row map that clearing empties.
#include <dialogs/PropertyListView.h>

#include <gui/q3/Q3ListViewItem.h>

#include <gtest/gtest.h>

TEST(PropertyListView, ColumnsStylesAndClearingTheRowMap)
{
    PropertyListView view(nullptr, "property-view");
    ASSERT_EQ(view.columns(), 2);
    EXPECT_EQ(view.columnText(0), "Property");
    EXPECT_EQ(view.columnText(1), "Setting");
    EXPECT_TRUE(view.groupStyle());
    EXPECT_TRUE(view.showValueOrigin());

    new Q3ListViewItem(&view, "Optimization");
    view.classRows().insert(reinterpret_cast<PropertyClass *>(0x10), nullptr);
    view.clear();
    EXPECT_EQ(view.childCount(), 0);
    EXPECT_TRUE(view.classRows().isEmpty()) << "no row is found for a class after clearing";
}
