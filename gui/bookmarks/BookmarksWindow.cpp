/*
 * Keeps the bookmark rows in a list view and reports changes to the editors through signals.
 * Adding a bookmark first removes the row at the same position, and deleting one by position or
 * deleting all goes through removeBookmark(), which tells the editor before the row is gone.
 * Clearing and restoring a session work on the list directly and emit nothing. The list view is
 * the only store of bookmarks, so lookups walk its rows.
 */
#include "BookmarksWindow.h"

#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/lists/BookmarkItem.h>
#include <gui/lists/CorvelListView.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>
#include <base/xml/XmlObject.h>
#include <gui/actions/GuiSettings.h>
#include <settings/PaletteColors.h>

#include <algorithm>

#include <QBoxLayout>
#include <QDomElement>

BookmarksWindow::BookmarksWindow(QWidget *parent)
    : CorvelDockWindow(QStringLiteral("Boo&kmarks"), QIcon(), "BookmarksWindow", parent, "$ide_bookmarks_window")
{
    view = new CorvelListView(this, "bookmarks-list");
    view->addColumn(QString());
    view->addColumn(QStringLiteral("Location"));
    view->addColumn(QStringLiteral("Description"));
    contentLayout()->addWidget(view, 100);
    confirmClass = std::make_unique<PropertyClass>(
        QStringLiteral("Environment/Bookmarks Window/Confirm Delete All"), QStringLiteral("(Internal)"),
        QStringLiteral("Bookmarks Options"), QStringLiteral("Confirm Delete All"),
        QStringLiteral("Ask before deleting all bookmarks"), true, 0);
    confirmValue = new EnvironmentPropertyValue(confirmClass.get(), 1);
}

BookmarksWindow::~BookmarksWindow()
{
    // Deleted here because the value was created on confirmClass, which as a member is destroyed
    // only after this body has run.
    delete confirmValue;
}

void BookmarksWindow::removeBookmark(BookmarkItem *item, bool inEditorToo)
{
    if (!item)
        return;
    // Emitted before the delete, as path and line are read from the item.
    if (inEditorToo && !item->path().isEmpty())
        emit editorBookmarkRemoved(item->path(), item->line());
    // Has to be asked while the item still exists; after the delete there is nothing to compare
    // with.
    const bool wasCurrent = view->currentItem() == item;
    delete item;
    if (wasCurrent && view->firstChild())
        view->setCurrentItem(view->firstChild());
}

BookmarkItem *BookmarksWindow::addBookmark(const QString &path, int line, int column, int number, int fill)
{
    if (fill == 0)
        fill = defaultFill();
    // Must come before the new row is created, which would otherwise match the same position
    // itself.
    removeBookmarkAt(path, line);
    auto *item = new BookmarkItem(view, view->lastItem(), path, line, column, fill);
    // With serial at 0, a number of 0 or 7 becomes 1, while -4 stays -4 and uses up no serial
    // number.
    item->setNumber(number < 0 ? number : ++serial);
    view->setCurrentItem(item);
    view->setSelected(item, true);
    view->ensureItemVisible(item);
    // Comes last, so that receivers see a row that is numbered, selected and visible.
    emit bookmarkAdded(item);
    return item;
}

void BookmarksWindow::removeBookmarkAt(const QString &path, int line)
{
    for (Q3ListViewItem *row = view->firstChild(); row; row = row->nextSibling()) {
        auto *item = dynamic_cast<BookmarkItem *>(row);
        if (!item || item->path() != path || item->line() != line)
            continue;
        removeBookmark(item, true);
        if (Q3ListViewItem *first = view->firstChild()) {
            view->setSelected(first, true);
            view->ensureItemVisible(first);
        }
        // The row is deleted by now, so the loop must not go on to its next sibling.
        return;
    }
}

QList<QPair<int, int>> BookmarksWindow::bookmarksInFile(const QString &path) const
{
    QList<QPair<int, int>> marks;
    for (Q3ListViewItem *row = view->firstChild(); row; row = row->nextSibling())
        if (auto *item = dynamic_cast<BookmarkItem *>(row); item && item->path() == path)
            marks.append({item->line(), item->color()});
    // Pairs compare by line first, then by fill.
    std::sort(marks.begin(), marks.end());
    return marks;
}

int BookmarksWindow::defaultFill()
{
    const EnvironmentPropertyValue *value = environmentSetting(QStringLiteral("Environment/Bookmark Default Fill"));
    return paletteColorIndex(value ? value->effectiveValue() : QStringLiteral("Green"));
}

void BookmarksWindow::clearAllBookmarks(bool force)
{
    if (!view->firstChild())
        return;
    // Any answer other than 1 keeps all rows.
    if (!force &&
        CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(), QStringLiteral("Delete all bookmarks"),
                              QStringLiteral("Are you sure you wish to delete all bookmarks from the ") +
                                  windowTitle() + QStringLiteral(" list?"),
                              0x1001, 0x302, 0, confirmValue) != 1)
        return;
    // Ends because each pass deletes the first row, so the next one moves up. Each deletion also
    // emits its own signal to the editors.
    while (auto *item = dynamic_cast<BookmarkItem *>(view->firstChild()))
        removeBookmark(item, true);
}

void BookmarksWindow::clearSession()
{
    view->clear();
}

void BookmarksWindow::saveSession(QDomDocument &document, QDomElement &element, const QString &)
{
    for (Q3ListViewItem *row = view->firstChild(); row; row = row->nextSibling())
        if (auto *item = dynamic_cast<BookmarkItem *>(row)) {
            QDomElement written;
            XmlObject::writeObject(document, element, item, written);
        }
}

void BookmarksWindow::restoreSession(QDomDocument &, const QDomElement &element, const QString &)
{
    view->clear();
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        auto *item = new BookmarkItem(view, view->lastItem());
        // The item is already in the list when it is read, so one that cannot be read has to be
        // deleted again.
        if (!XmlObject::readObject(child, item))
            delete item;
    }
    // A row sorts as its number is set, before its colour is: sort again on the complete rows.
    view->sort();
}
