// The waypoints window's list: one row per waypoint in the order they were made, the current one
// marked, and a message shown over the list while it has no row.
#include <history/HistoryWindow.h>

#include <gui/help/HistoryManager.h>
#include <gui/lists/CorvelListView.h>
#include <gui/q3/Q3ListViewItem.h>

#include <gtest/gtest.h>

TEST(HistoryWindow, ListFollowsTheStoreAndMarksTheCurrentWaypoint)
{
    HistoryManager store(QString(), 1);
    HistoryWindow window(&store, nullptr, "WaypointsWindow");
    CorvelListView *list = window.historyMenuList();
    EXPECT_EQ(list->childCount(), 0);

    store.storeBookmark(Bookmark("/src/a.c", 4, 1, "main", 0));
    window.setCurrent(store.storeBookmark(Bookmark("/src/b.c", 9, 1, "init", 0)));
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->firstChild()->text(0), "a.c(4): main");
    EXPECT_EQ(list->firstChild()->nextSibling()->text(0), "b.c(9): init");
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(0), "b.c(9): init");
}

TEST(HistoryWindow, MessageIsABadgeWithoutProgress)
{
    HistoryManager store(QString(), 1);
    HistoryWindow window(&store, nullptr, "WaypointsWindow");
    window.showMessage("No waypoints");
    CorvelListView *list = window.historyMenuList();
    EXPECT_EQ(list->overlayText(), "No waypoints");
    EXPECT_EQ(list->overlayStyle(), 3873);
    EXPECT_EQ(list->overlayProgress(), -1);
}
