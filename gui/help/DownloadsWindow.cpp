/*
 * Hosts the list and connects each new row both to the window's own signals, which report every
 * download, and to the receivers one requester names. Slots are checked first, then the row is
 * made, then the connections follow.
 */
#include "DownloadsWindow.h"

#include "DownloadsListView.h"
#include "DownloadsListViewItem.h"

#include <base/qtx/RequiredSlot.h>

#include <QBoxLayout>
#include <QUrl>


DownloadsWindow::DownloadsWindow(const QString &caption, const QIcon &icon, const char *dockWindowName,
                                 QWidget *parent, const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name, flags)
{
    // Lets queued connections carry the record as an argument.
    qRegisterMetaType<DownloadInfo>();
    list = new DownloadsListView(this);
    contentLayout()->addWidget(list);
}

const DownloadInfo *DownloadsWindow::download(const QUrl &url, const Path &directory, void *user, int flags,
                                              QObject *progressReceiver, const char *progressSlot,
                                              QObject *finishedReceiver, const char *finishedSlot,
                                              QObject *errorReceiver, const char *errorSlot)
{
    // Checked before addDownload(), so that a slot that does not fit throws while there is no row
    // or transfer yet.
    QTx::requireSlot("progress(DownloadInfo)", progressReceiver, progressSlot);
    QTx::requireSlot("finished(DownloadInfo)", finishedReceiver, finishedSlot);
    QTx::requireSlot("error(DownloadInfo)", errorReceiver, errorSlot);
    DownloadsListViewItem *item = list->addDownload(url, directory, user, flags);
    connect(item, &DownloadsListViewItem::progress, this, &DownloadsWindow::progress);
    connect(item, &DownloadsListViewItem::finished, this, &DownloadsWindow::finished);
    // The slots arrive as text, hence the string-based connect; a missing receiver or slot is
    // skipped.
    if (progressReceiver && progressSlot)
        connect(item, SIGNAL(progress(DownloadInfo)), progressReceiver, progressSlot);
    if (finishedReceiver && finishedSlot)
        connect(item, SIGNAL(finished(DownloadInfo)), finishedReceiver, finishedSlot);
    if (errorReceiver && errorSlot)
        connect(item, SIGNAL(error(DownloadInfo)), errorReceiver, errorSlot);
    // Points into the row, so it dangles once the row is deleted, for instance by clearing the
    // history.
    return &item->info();
}
