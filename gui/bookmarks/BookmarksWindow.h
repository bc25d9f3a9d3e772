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

private:
    CorvelListView *view;
    std::unique_ptr<PropertyClass> confirmClass;
    EnvironmentPropertyValue *confirmValue;
};
