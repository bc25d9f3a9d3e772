#include "MiscWindowsStartup.h"

#include <calcpad/CalcpadWindow.h>
#include <gui/help/BookmarkDragObject.h>
#include <gui/help/DownloadsWindow.h>
#include <gui/packages/PackageManagerDialog.h>
#include <gui/packages/PackageSystem.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/icons/IconCatalogue.h>
#include <history/BookmarkPictures.h>
#include <history/ErrorsWindow.h>
#include <history/HistoryListView.h>
#include <history/RSSWindow.h>
#include <mainwindow/CorvelWindow.h>

#include <QToolButton>

RSSWindow *latestNewsWindow = nullptr;
ErrorsWindow *errorsWindow = nullptr;
DownloadsWindow *downloadsWindow = nullptr;
CalcpadWindow *calcpadWindow = nullptr;

void createDownloadsWindow(CorvelWindow *window)
{
    downloadsWindow =
        new DownloadsWindow(QStringLiteral("&Downloads"), catalogueIcon("Import"), "DownloadsWindow", window,
                            "$ide_downloads_window");
    PackageManagerDialog::setDownloadsWindow(downloadsWindow);
    PackageSystem::instance().setDownloadsWindow(downloadsWindow);
}

void createLatestNewsWindow(CorvelWindow *window)
{
    setBookmarkFileTypes(&window->fileTypes());
    setNewsClassification(installedNewsClassification());
    BookmarkDragObject::setPictureMaker(bookmarkDragPixmap);
    // Rows drawn after the window has gone fall back to plain pictures.
    QObject::connect(window, &QObject::destroyed, [types = &window->fileTypes()] {
        if (bookmarkFileTypes() == types)
            setBookmarkFileTypes(nullptr);
    });
    latestNewsWindow = new RSSWindow(window->newsFeeds(), QStringLiteral("Latest &News"),
                                     QIcon(bookmarkPicture(BookmarkPicture::Feed)), "LatestNewsWindow",
                                     window, "$ide_latest_news_window");
    QObject::connect(latestNewsWindow, &RSSWindow::linkClicked, window,
                     qOverload<const QString &>(&CorvelWindow::linkClicked));
    // The news rows open themselves, at the main window's place for the item.
    QObject::connect(latestNewsWindow->listView(), &HistoryListView::locateBookmark, window,
                     &CorvelWindow::locateBookmark);
    // The strip's refresh button fetches the subscribed feeds again.
    if (auto *refresh = qobject_cast<QToolButton *>(GUIBuilder::findObject(QStringLiteral("LatestNewsRefresh"))))
        QObject::connect(refresh, &QToolButton::clicked, window, &CorvelWindow::updateFeeds);
}

void createCalcpadWindow(CorvelWindow *window)
{
    calcpadWindow = new CalcpadWindow(QStringLiteral("Calcpad"), QIcon(), "CalcpadWindow", window, "$ide_calcpad_window");
}

void createErrorsWindow(CorvelWindow *window)
{
    errorsWindow =
        new ErrorsWindow(QStringLiteral("Error List"), catalogueIcon("ErrorList"), "ErrorsWindow", window, "$ide_errors_window");
    errorsWindow->setEmptyText(QStringLiteral("No issues"));
    QObject::connect(errorsWindow, &HistoryWindow::locateBookmark, window, &CorvelWindow::locateBookmark);
}
