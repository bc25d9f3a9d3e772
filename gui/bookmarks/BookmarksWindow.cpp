#include "BookmarksWindow.h"

#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/lists/BookmarkItem.h>
#include <gui/lists/CorvelListView.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>

#include <QBoxLayout>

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
    delete confirmValue;
}

void BookmarksWindow::removeBookmark(BookmarkItem *item, bool inEditorToo)
{
    if (!item)
        return;
    if (inEditorToo && !item->path().isEmpty())
        emit editorBookmarkRemoved(item->path(), item->line());
    const bool wasCurrent = view->currentItem() == item;
    delete item;
    if (wasCurrent && view->firstChild())
        view->setCurrentItem(view->firstChild());
}

void BookmarksWindow::clearAllBookmarks(bool force)
{
    if (!view->firstChild())
        return;
    if (!force &&
        CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(), QStringLiteral("Delete all bookmarks"),
                              QStringLiteral("Are you sure you wish to delete all bookmarks from the ") +
                                  windowTitle() + QStringLiteral(" list?"),
                              0x1001, 0x302, 0, confirmValue) != 1)
        return;
    while (auto *item = dynamic_cast<BookmarkItem *>(view->firstChild()))
        removeBookmark(item, true);
}
