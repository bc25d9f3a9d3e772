/*
 * Owns the queue of transfers and the history kept in the settings. addDownload() picks a
 * destination, adds a row and either starts it or leaves it waiting, depending on how many run.
 * When a row reports its end, finished() saves the history and hands the freed place to the first
 * waiting row, so the running count falls only when nobody waits. Rows restored from the history
 * are never started and take no place in that count.
 */
#include "DownloadsListView.h"

#include "DownloadFileName.h"
#include "DownloaderSettings.h"
#include "DownloadsListViewItem.h"

#include <base/core/FileSystemOperations.h>
#include <base/core/Path.h>
#include <base/qtx/DesktopServices.h>
#include <gui/actions/GuiSettings.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Header.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QDesktopServices>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>

namespace {
const QString historyKey = QStringLiteral("Environment/Internet/Download History");
}

DownloadsListView::DownloadsListView(QWidget *parent) : CorvelListView(parent, "downloads-list-view")
{
    addColumn(QStringLiteral("File"));
    header()->hide();
    setAllColumnsShowFocus(true);
    header()->setStretchEnabled(true, 0);
    setTreeStepSize(0);
    // Sorting is off, so rows stay where they are inserted or moved; the queue and the saved
    // history both follow that order.
    setSorting(-1);
    connect(this, &Q3ListView::contextMenuRequested, this, &DownloadsListView::contextMenuRequested);
    restoreHistory();
}

// Painted on the first call and then shared, because a QPixmap needs the GUI application to exist
// already.
const QPixmap &DownloadsListView::itemPixmap()
{
    static const QPixmap page = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setPen(QColor(90, 90, 90));
        p.setBrush(Qt::white);
        p.drawRect(2, 0, 11, 15);
        p.setPen(QColor(40, 120, 200));
        p.drawLine(8, 4, 8, 11);
        p.drawLine(5, 8, 8, 11);
        p.drawLine(11, 8, 8, 11);
        return pixmap;
    }();
    return page;
}

DownloadsListViewItem *DownloadsListView::addDownload(const QUrl &url, const Path &folder, void *user, int flags)
{
    const QString directory = folder.toString();
    const QString name = downloadFileName(url, flags & DownloadsListViewItem::WholeUrlName);
    // The folder has to exist before startDownload() opens the partial file in it.
    QTx::makeDirectory(directory);
    const QString destination =
        uniqueDownloadPath(directory, name, downloadFileName(url, false), flags & DownloadsListViewItem::Replace);
    // With a limit of 4 and four rows running, the fifth waits; hidden rows count as well.
    const bool waiting = running >= environmentInt(QStringLiteral("Environment/Internet/Max Concurrent Downloads"), 4);
    auto *item = new DownloadsListViewItem(this, url, destination, user, flags, waiting);
    // Connected before the start and before any requester connects, so the list handles a row's
    // end first.
    connect(item, &DownloadsListViewItem::finished, this, &DownloadsListView::finished);
    if (!waiting) {
        item->startDownload();
        // Counted only once startDownload() has returned, so a start that throws takes no place.
        ++running;
    }
    return item;
}

QList<DownloadsListViewItem *> DownloadsListView::rows() const
{
    QList<DownloadsListViewItem *> list;
    for (Q3ListViewItem *row = firstChild(); row; row = row->nextSibling())
        if (auto *download = dynamic_cast<DownloadsListViewItem *>(row))
            list.append(download);
    return list;
}

// Passes the ended row's place on instead of freeing it: with four running and one waiting, the
// waiting row starts and the count stays at 4.
void DownloadsListView::finished(const DownloadInfo &)
{
    saveHistory();
    for (DownloadsListViewItem *row : rows())
        if (row->isWaiting()) {
            // A row that cannot start ends at once, and its own end passes the transfer on.
            row->startWaiting();
            // One end frees one place, so only one waiting row may start here.
            return;
        }
    --running;
}

void DownloadsListView::saveHistory()
{
    EnvironmentPropertyValue *history = environmentSetting(historyKey);
    if (!history)
        return;
    const int limit = environmentInt(QStringLiteral("Environment/Internet/Max Download History Items"), 50);
    QStringList entries;
    // Rows that still run or have failed are written too; restoreHistory() later drops those whose
    // destination is not a file.
    for (DownloadsListViewItem *row : rows()) {
        if (entries.size() >= limit)
            break;
        if (!(row->flags() & DownloadsListViewItem::Hidden))
            entries.prepend(row->url().toString() + QLatin1Char(',') + row->info().destination.toString() + QLatin1Char(','));
    }
    history->setValue(entries);
}

void DownloadsListView::restoreHistory()
{
    EnvironmentPropertyValue *history = environmentSetting(historyKey);
    if (!history)
        return;
    for (const QString &entry : history->stringListValue()) {
        const QStringList parts = entry.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // The count is tested first, since parts[1] exists only with two parts or more.
        if (parts.size() < 2 || !QFileInfo(parts[1]).isFile())
            continue;
        // Flags 0 and not waiting make the row visible at once, without a cancel mark.
        auto *item = new DownloadsListViewItem(this, QUrl(parts[0]), parts[1], nullptr, 0, false);
        item->showFileStatus();
    }
}

void DownloadsListView::clearHistory()
{
    // rows() returns a separate list, so deleting rows does not upset the walk. Running and
    // waiting rows stay, because the count and the queue depend on them. A deleted row takes its
    // DownloadInfo record with it.
    for (DownloadsListViewItem *row : rows())
        if (!row->isRunning() && !row->isWaiting())
            delete row;
    if (EnvironmentPropertyValue *history = environmentSetting(historyKey))
        history->setValue(QString());
}

void DownloadsListView::viewContainingDirectory()
{
    // With nothing selected the cast gives null and the command does nothing.
    auto *row = dynamic_cast<DownloadsListViewItem *>(selectedItem());
    if (!row)
        return;
    const QUrl folder = QUrl::fromLocalFile(row->info().destination.directoryPath(true));
    // The desktop hand-off does nothing on this platform; the folder then opens in the file manager.
    if (!QTx::openUrl(folder.toString()))
        QDesktopServices::openUrl(folder);
}

void DownloadsListView::contextMenuRequested(Q3ListViewItem *, const QPoint &point, int)
{
    auto *menu = new CorvelPopupMenu(this, nullptr);
    QAction *view = menu->addAction(QStringLiteral("&View Containing Directory"), this,
                                    &DownloadsListView::viewContainingDirectory);
    menu->addAction(QStringLiteral("&Clear History"), this, &DownloadsListView::clearHistory);
    // The menu opens with its first entry under the pointer; it is also the active one, for the keys.
    QTimer::singleShot(0, menu, [menu, view] { menu->setActiveAction(view); });
    menu->exec(point, view);
    delete menu;
}

void DownloadsListView::viewportResizeEvent(QResizeEvent *event)
{
    CorvelListView::viewportResizeEvent(event);
    // The rows report the viewport's width as their own, so fitting the column again makes them
    // follow the new size.
    adjustColumn(0);
}

void DownloadsListView::contentsMousePressEvent(QMouseEvent *event)
{
    // The event carries contents coordinates while itemAt() and itemRect() use the viewport's. A
    // press at viewport y 120 on a row whose top is at 96 reaches clickAt() as y 24.
    const QPoint viewportPoint = contentsToViewport(event->pos());
    if (auto *row = dynamic_cast<DownloadsListViewItem *>(itemAt(viewportPoint)))
        row->clickAt(viewportPoint - itemRect(row).topLeft());
    CorvelListView::contentsMousePressEvent(event);
}
