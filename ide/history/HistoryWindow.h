#pragma once
// The waypoints window: a list over a history store with the waypoint the user stands at, and the
// waypoints before and after it.
#include <project/diagnostics/Bookmark.h>

#include <QWidget>

class CorvelListView;
class HistoryManager;

class HistoryWindow : public QWidget
{
    Q_OBJECT

public:
    HistoryWindow(HistoryManager *history, QWidget *parent, const char *name);

    HistoryManager *history() const { return store; }
    const Bookmark &current() const { return currentWaypoint; }
    // Makes the bookmark the current waypoint and marks its row.
    void setCurrent(const Bookmark &bookmark);
    // The editor's position as the user moves: a passing position replaces the one before it, and
    // moving on from a snap point keeps the snap point (see the waypoint trail rules).
    void recordWaypoint(const Bookmark &position);
    // The waypoint made last before the current one, or first after it; a null bookmark for none.
    Bookmark previousWaypoint() const;
    Bookmark nextWaypoint() const;
    // The list the start-up hands to the "RecentFilesMenu" and "MostVisitedFilesMenu" history menus.
    CorvelListView *historyMenuList() const { return rows; }
    // A message over the list while it shows no row.
    void showMessage(const QString &text);

private slots:
    void refresh();

private:
    HistoryManager *store;
    Bookmark currentWaypoint;
    CorvelListView *rows;
};
