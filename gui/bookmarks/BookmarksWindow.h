#pragma once
// The dock window that lists every source bookmark, one row per file position; deleting its rows
// also takes the marks out of the open editors of their files.
#include <gui/shell/CorvelDockWindow.h>
#include <settings/SessionObject.h>

#include <memory>

class BookmarkItem;
class CorvelListView;
class EnvironmentPropertyValue;
class PropertyClass;

class BookmarksWindow : public CorvelDockWindow, public SessionObject
{
    Q_OBJECT

public:
    explicit BookmarksWindow(QWidget *parent);
    ~BookmarksWindow() override;

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightMiddle"); }
    CorvelListView *list() const { return view; }
    // Deletes the row; with the flag the open editor of its file drops the line's mark too. The
    // first remaining row becomes current when the deleted one was.
    void removeBookmark(BookmarkItem *item, bool inEditorToo);
    // A row for the file position at the end of the list, replacing the line's row (a line has one
    // bookmark); fill 0 takes the default fill, a negative number is kept and any other number
    // becomes the next serial one. The row is selected and shown, and `bookmarkAdded` tells the
    // open editor of the file.
    BookmarkItem *addBookmark(const QString &path, int line, int column, int number, int fill);
    // Removes the first row of the file's line with its editor mark; nothing when there is none.
    void removeBookmarkAt(const QString &path, int line);
    // The file's rows as (line, fill), by line.
    QList<QPair<int, int>> bookmarksInFile(const QString &path) const;
    // The palette index of "Environment/Bookmark Default Fill"; 0 for a name it does not know.
    static int defaultFill();
    // Whether "Delete all bookmarks" asks first.
    EnvironmentPropertyValue *confirmSetting() const { return confirmValue; }

    // One "BookmarkItem" element per row, in list order; restoring replaces every row. The marks
    // in open editors are not touched.
    void clearSession() override;
    void saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory) override;
    void restoreSession(QDomDocument &document, const QDomElement &element, const QString &sessionDirectory) override;

public slots:
    void clearAllBookmarks() { clearAllBookmarks(false); }
    // Without force the user confirms first.
    void clearAllBookmarks(bool force);

signals:
    // The open editor of the file clears the bookmark mark of the 0-based line.
    void editorBookmarkRemoved(const QString &file, int line);
    // A new row, whose line the open editor of its file marks with the row's colour.
    void bookmarkAdded(BookmarkItem *item);

private:
    CorvelListView *view;
    std::unique_ptr<PropertyClass> confirmClass;
    EnvironmentPropertyValue *confirmValue;
    int serial = 0;
};
