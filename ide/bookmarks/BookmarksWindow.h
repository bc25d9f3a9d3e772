#pragma once
// The dock window that lists every source bookmark, one row per file position: it steps through
// them in list order or through those of the edited document, keeps the numbered ones, follows
// inserted and deleted lines, and keeps the marks of the open editors in step with its rows.
#include <gui/shell/CorvelDockWindow.h>
#include <gui/shell/LocateInterface.h>
#include <settings/SessionObject.h>

#include <memory>

class Bookmark;
class BookmarkItem;
class BookmarkList;
class CodeEdit;
class CorvelListView;
class CorvelToolButton;
class EnvironmentPropertyValue;
class Path;
class PropertyClass;
class Q3ListViewItem;

class BookmarksWindow : public CorvelDockWindow, public LocateInterface, public SessionObject
{
    Q_OBJECT

public:
    BookmarksWindow(const QString &caption, const QIcon &icon, const char *name, QWidget *parent,
                    const char *identifier, Qt::WindowFlags flags = {});
    ~BookmarksWindow() override;
    // The IDE's one window; null before it is made.
    static BookmarksWindow *instance();
    // The palette index of "Environment/Bookmark Default Fill"; 0 for a name it does not know.
    static int defaultFill();

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightMiddle"); }
    CorvelListView *list() const { return listView; }
    BookmarkItem *current() const { return currentBookmark; }
    // Deletes the row; with the flag the open editor of its file drops the line's mark too. The
    // first remaining row becomes current when the deleted one was.
    void removeBookmark(BookmarkItem *item, bool clearMark);
    // A row for the file position at the end of the list, replacing the line's row (a line has one
    // bookmark); fill 0 takes the default fill, a negative number is kept and any other number
    // becomes the next serial one. The row is selected and shown, and the open editor of the file
    // marks the line.
    BookmarkItem *addBookmark(const QString &path, int line, int column, int number, int fill);
    // Removes the first row of the file's line with its editor mark; nothing when there is none.
    void removeBookmarkAt(const QString &path, int line);
    // The file's rows as (line, fill), by line.
    QList<QPair<int, int>> bookmarksInFile(const QString &path) const;
    // The file's rows by line; the caller owns the list, not the rows.
    BookmarkList *bookmarksOfDocument(const Path &file) const;
    BookmarkItem *findNumberedBookmark(int number) const;
    void dropNumberedBookmark(int number);
    void goToNumberedBookmark(int number);
    void removeNumberedBookmark(int number);
    // Whether "Delete all bookmarks" asks first.
    EnvironmentPropertyValue *confirmSetting() const { return confirmValue; }

    void locateNext() override { nextBookmark(); }
    void locatePrevious() override { prevBookmark(); }

    // One "BookmarkItem" element per row, in list order; restoring replaces every row. The marks
    // in open editors are not touched.
    void clearSession() override;
    void saveSession(QDomDocument &document, QDomElement &element, const QString &sessionDirectory) override;
    void restoreSession(QDomDocument &document, const QDomElement &element, const QString &sessionDirectory) override;

public slots:
    void clearBookmark();
    void del();
    void deleteBookmark() { del(); }
    void editBookmark();
    void goToBookmark();
    void goToBookmark(Q3ListViewItem *item) { goToBookmark(item, QString()); }
    void goToBookmark(Q3ListViewItem *item, const QString &message);
    void setBookmarkFlag(const QString &fillName);
    void dropBookmark1() { dropNumberedBookmark(-1); }
    void dropBookmark2() { dropNumberedBookmark(-2); }
    void dropBookmark3() { dropNumberedBookmark(-3); }
    void dropBookmark4() { dropNumberedBookmark(-4); }
    void dropBookmark5() { dropNumberedBookmark(-5); }
    void dropBookmark6() { dropNumberedBookmark(-6); }
    void dropBookmark7() { dropNumberedBookmark(-7); }
    void dropBookmark8() { dropNumberedBookmark(-8); }
    void dropBookmark9() { dropNumberedBookmark(-9); }
    void goToBookmark1() { goToNumberedBookmark(-1); }
    void goToBookmark2() { goToNumberedBookmark(-2); }
    void goToBookmark3() { goToNumberedBookmark(-3); }
    void goToBookmark4() { goToNumberedBookmark(-4); }
    void goToBookmark5() { goToNumberedBookmark(-5); }
    void goToBookmark6() { goToNumberedBookmark(-6); }
    void goToBookmark7() { goToNumberedBookmark(-7); }
    void goToBookmark8() { goToNumberedBookmark(-8); }
    void goToBookmark9() { goToNumberedBookmark(-9); }
    void nextBookmark();
    void prevBookmark();
    void firstBookmark();
    void lastBookmark();
    void clearAllBookmarks() { clearAllBookmarks(false); }
    // Without force the user confirms first.
    void clearAllBookmarks(bool force);
    void nextBookmarkInDocument();
    void prevBookmarkInDocument();
    void firstBookmarkInDocument();
    void lastBookmarkInDocument();
    void clearAllBookmarksInDocument();
    void bookmarkContextMenuRequested(Q3ListViewItem *item, const QPoint &point, int column);
    void setDefaultBookmarkFill(const QString &fillName);
    void settingChanged(const QString &key);
    void linesInserted(const Path &file, int line, int count);
    void linesDeleted(const Path &file, int firstLine, int count);
    void editorLinesChanged(const Path &file, int line, int delta);

signals:
    void locateBookmark(const Bookmark &bookmark);
    void message(const QString &text);

private:
    // The current editor's file bookmarks by line with its caret line; false without an editor or
    // (after reporting it) without bookmarks.
    bool documentBookmarks(std::unique_ptr<BookmarkList> &rows, int &caretLine);
    // Marks the row's line with the fill in the open editor of its file (fill 0 clears the mark).
    static void markEditorLine(const BookmarkItem *item, int fill);

    CorvelListView *listView;
    CorvelToolButton *defaultFillButton;
    BookmarkItem *currentBookmark = nullptr;
    std::unique_ptr<PropertyClass> confirmClass;
    EnvironmentPropertyValue *confirmValue;
};
