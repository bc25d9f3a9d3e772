#pragma once
// The bookmarks of one history store, either as a table grouped under heading rows by the first key
// of its filter, or flat in one title column; bookmarks are dropped or pasted into the store here.
#include <gui/lists/CorvelListView.h>
#include <gui/shell/LocateInterface.h>
#include <project/diagnostics/Bookmark.h>
#include <project/diagnostics/BookmarkFilter.h>

#include <QVector>

class HistoryManager;
class QMimeData;

class HistoryListView : public CorvelListView, public LocateInterface
{
    Q_OBJECT

public:
    enum { FlatMode = 0, GroupedMode = 1, UnchosenMode = 2 };

    HistoryListView(HistoryManager *manager, QWidget *parent, const char *name);

    HistoryManager *manager() const { return store; }
    int mode() const { return viewMode; }
    const BookmarkFilter &grouping() const { return sortFilter; }
    const QVector<int> &columnIds() const { return ids; }
    // The bookmark field a view column shows; 0 outside the columns.
    int columnField(int column) const { return column >= 0 && column < ids.size() ? ids[column] : 0; }

    void showGrouped(const BookmarkFilter &filter, const QList<int> &columnList);
    void showFlat(const BookmarkFilter &filter);
    // A new filter regroups the rows and names header section 0 after its first key.
    void setFilter(const BookmarkFilter &filter);
    void addColumnFor(int columnId);

    // Opens the selected row and moves on to the next one, from the last row back to the first.
    void locateNext() override;
    void locatePrevious() override {}

    // A dragged bookmark, a URI list or plain text.
    static bool canDecode(const QMimeData *source);
    // A dropped or pasted text, else the dragged bookmark or first URI, becomes a bookmark of the
    // "Inbox" category.
    void dropMimeSource(const QMimeData *source);
    // The bookmark of the selected link or news row; null for any other row.
    Q3DragObject *dragObject() override;
    // The bookmark a link or news row shows; null for headings and previews.
    static const Bookmark *rowBookmark(Q3ListViewItem *item);

public slots:
    void populate();
    void paste();
    void openRSSItem(Q3ListViewItem *item);

signals:
    // Opening a row asks the main window to show its place.
    void locateBookmark(const Bookmark &bookmark);
    void dropped(QDropEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void viewportResizeEvent(QResizeEvent *event) override;
    // A drag is taken exactly when `canDecode` accepts its data, on entering and on every move.
    void contentsDragEnterEvent(QDragEnterEvent *event) override;
    void contentsDragMoveEvent(QDragMoveEvent *event) override;
    void contentsDropEvent(QDropEvent *event) override;

private:
    void populateGrouped();
    void populateFlat();
    void fitItemsToWidth();
    void removeAllColumns();

    HistoryManager *store;
    int viewMode = UnchosenMode;
    QVector<int> ids;
    BookmarkFilter sortFilter;
};
