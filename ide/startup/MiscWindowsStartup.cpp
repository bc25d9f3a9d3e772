#include "MiscWindowsStartup.h"

#include <calcpad/CalcpadWindow.h>
#include <gui/help/DownloadsWindow.h>
#include <history/ErrorsWindow.h>
#include <history/RSSWindow.h>
#include <mainwindow/CorvelWindow.h>

RSSWindow *latestNewsWindow = nullptr;
ErrorsWindow *errorsWindow = nullptr;
DownloadsWindow *downloadsWindow = nullptr;
CalcpadWindow *calcpadWindow = nullptr;

void createMiscWindows(CorvelWindow *window)
{
    latestNewsWindow = new RSSWindow(window->newsFeeds(), QStringLiteral("Latest &News"), QIcon(), "LatestNewsWindow",
                                     window, "$ide_latest_news_window");
    QObject::connect(latestNewsWindow, &RSSWindow::linkClicked, window,
                     qOverload<const QString &>(&CorvelWindow::linkClicked));
    errorsWindow = new ErrorsWindow(QStringLiteral("Error List"), QIcon(), "ErrorsWindow", window, "$ide_errors_window");
    errorsWindow->setEmptyText(QStringLiteral("No issues"));
    downloadsWindow =
        new DownloadsWindow(QStringLiteral("&Downloads"), QIcon(), "DownloadsWindow", window, "$ide_downloads_window");
    calcpadWindow = new CalcpadWindow(QStringLiteral("Calcpad"), QIcon(), "CalcpadWindow", window, "$ide_calcpad_window");
}
