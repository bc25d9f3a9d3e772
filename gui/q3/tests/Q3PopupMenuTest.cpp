// The Qt 3 popup menu's numbered entries: choosing one announces its number before its slot runs.
#include <gui/q3/Q3PopupMenu.h>

#include <QAction>
#include <gtest/gtest.h>

TEST(Q3PopupMenu, ChoosingAnEntryAnnouncesItsNumberBeforeItsSlotRuns)
{
    Q3PopupMenu menu;
    QAction receiver(nullptr);
    QStringList heard;
    QObject::connect(&menu, &Q3PopupMenu::activated, [&heard](int id) { heard << QString("activated %1").arg(id); });
    QObject::connect(&receiver, &QAction::triggered, [&heard] { heard << "slot"; });
    EXPECT_EQ(menu.insertItem("Zero", &receiver, SLOT(trigger()), QKeySequence(), 0), 0);
    const int automatic = menu.insertItem("Automatic", &receiver, SLOT(trigger()));
    EXPECT_LT(automatic, -1);
    menu.findItem(0)->trigger();
    menu.findItem(automatic)->trigger();
    EXPECT_EQ(heard, QStringList({"activated 0", "slot", QString("activated %1").arg(automatic), "slot"}));
}

// Moving to an entry, by the pointer or the keyboard, announces its number.
TEST(Q3PopupMenu, MovingToAnEntryAnnouncesItsNumber)
{
    Q3PopupMenu menu;
    QList<int> heard;
    QObject::connect(&menu, &Q3PopupMenu::highlighted, [&heard](int id) { heard << id; });
    menu.insertItem("Seven", nullptr, nullptr, QKeySequence(), 7);
    const int automatic = menu.insertItem("Automatic", nullptr, nullptr);
    // Added as it is, as the editor's go-to menus add a registry action: no number of its own.
    QAction shared("Shared", nullptr);
    menu.addAction(&shared);
    menu.popup(QPoint(0, 0));
    menu.setActiveAction(menu.findItem(automatic));
    menu.setActiveAction(menu.findItem(7));
    menu.setActiveAction(&shared);
    EXPECT_EQ(heard, QList<int>({automatic, 7, -1}));
}
