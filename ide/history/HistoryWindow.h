#pragma once
// The dock window over one history store: its bookmarks grouped under headings by one column, to
// open, edit, rate, pin and remove; for the waypoint trail also the waypoint the user stands at.
#include <gui/shell/CorvelDockWindow.h>
#include <project/diagnostics/Bookmark.h>
#include <project/diagnostics/BookmarkFilter.h>

#include <QList>
#include <QTimer>

class CorvelPopupMenu;
class HistoryListView;
class HistoryManager;
class Q3ListViewItem;

class HistoryWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    HistoryWindow(HistoryManager *manager, const QString &caption, const QIcon &icon, const char *name,
                  QWidget *parent, const char *identifier, Qt::WindowFlags flags = {});
    ~HistoryWindow() override;

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockLeftMiddle"); }

    // The store the window shows, which its history menus list too.
    HistoryManager *historyMenuList() const { return store; }
    HistoryListView *list() const { return rows; }
    const Bookmark &current() const { return currentBookmark; }
    EnvironmentPropertyValue *confirmSetting() const { return confirmValue; }

    // The columns of the grouped table, the groupings a click on header section 0 steps through,
    // and the filter whose first key groups the table.
    void setColumns(const QList<int> &columns, const QList<int> &cycle, const BookmarkFilter &filter);
    void setFlatFilter(const BookmarkFilter &filter) { flatFilter = filter; }
    // Shown over the list while it is empty.
    void setEmptyText(const QString &text);
    // No rows and an empty store (which announces the change).
    void clearAll();

    // Makes the bookmark current and selects the row with its identity, when there is one.
    void selectBookmark(const Bookmark &bookmark);
    // The selected row's rating, 0 to 5.
    void setRating(int rating);

    // The editor's position as the user moves: a passing position replaces the one before it, and
    // moving on from a snap point keeps the snap point.
    void recordWaypoint(const Bookmark &position);
    // The waypoint made last before the current one, or first after it; a null bookmark for none.
    Bookmark previousWaypoint() const;
    Bookmark nextWaypoint() const;
    Bookmark previousPinnedWaypoint() const;
    Bookmark nextPinnedWaypoint() const;

    // The context menu of a row (or of empty space, for none); the caller owns it.
    CorvelPopupMenu *contextMenuFor(Q3ListViewItem *item);

public slots:
    void flatView();
    void groupView();
    void historyChanged();
    void updateHistory();
    void openBookmark();
    void editBookmark();
    void removeBookmark();
    void removeAllBookmarks();
    void removeUnpinnedBookmarks();
    void linkClicked(Q3ListViewItem *item);
    void headerClicked(int section);
    void itemClicked(Q3ListViewItem *item, const QPoint &point, int column);
    void itemPressed(Q3ListViewItem *item, const QPoint &point, int column);
    void contextMenuRequested(Q3ListViewItem *item, const QPoint &point, int column);
    void dropped(QDropEvent *event);

signals:
    // Opening an entry asks the main window to show its place.
    void locateBookmark(const Bookmark &bookmark);

protected:
    void showEvent(QShowEvent *event) override;
    // A window that accepts drops takes texts dropped beside its list too.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool confirmed(const QString &heading, const QString &what);
    void restartUpdate();

    bool pendingUpdate = false;
    HistoryListView *rows;
    HistoryManager *store;
    QTimer updateTimer;
    QList<int> groupColumns;
    QList<int> groupingCycle;
    BookmarkFilter groupFilter;
    BookmarkFilter flatFilter;
    Bookmark currentBookmark;
    std::unique_ptr<PropertyClass> confirmClass;
    EnvironmentPropertyValue *confirmValue;
};

// The waypoint of the store before or after the reference, by the order the waypoints were made;
// the pinned variants pass over the passing positions. A null bookmark when there is none.
Bookmark findPreviousWaypoint(HistoryManager *store, const Bookmark &reference);
Bookmark findNextWaypoint(HistoryManager *store, const Bookmark &reference);
Bookmark findPreviousPinnedWaypoint(HistoryManager *store, const Bookmark &reference);
Bookmark findNextPinnedWaypoint(HistoryManager *store, const Bookmark &reference);
