#include "DownloadsWindow.h"

#include "DownloadsListView.h"
#include "DownloadsListViewItem.h"

#include <base/core/HException.h>

#include <QBoxLayout>
#include <QUrl>

namespace {
// A requester's slot that the row's signal cannot reach would leave it waiting for news forever.
void requireSlot(const char *signal, QObject *receiver, const char *slot)
{
    if (!receiver || !slot)
        return;
    // SLOT() and SIGNAL() put a code before the signature.
    const QByteArray method = QMetaObject::normalizedSignature(slot + 1);
    if (receiver->metaObject()->indexOfMethod(method) < 0 || !QMetaObject::checkConnectArgs(signal, method))
        throw HException("cannot connect " + std::string(signal) + " to " + receiver->metaObject()->className() +
                         "::" + method.toStdString());
}
} // namespace

DownloadsWindow::DownloadsWindow(const QString &caption, const QIcon &icon, const char *dockWindowName,
                                 QWidget *parent, const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name, flags)
{
    qRegisterMetaType<DownloadInfo>();
    list = new DownloadsListView(this);
    contentLayout()->addWidget(list);
}

const DownloadInfo *DownloadsWindow::download(const QUrl &url, const Path &directory, void *user, int flags,
                                              QObject *progressReceiver, const char *progressSlot,
                                              QObject *finishedReceiver, const char *finishedSlot,
                                              QObject *errorReceiver, const char *errorSlot)
{
    requireSlot("progress(DownloadInfo)", progressReceiver, progressSlot);
    requireSlot("finished(DownloadInfo)", finishedReceiver, finishedSlot);
    requireSlot("error(DownloadInfo)", errorReceiver, errorSlot);
    DownloadsListViewItem *item = list->addDownload(url, directory, user, flags);
    connect(item, &DownloadsListViewItem::progress, this, &DownloadsWindow::progress);
    connect(item, &DownloadsListViewItem::finished, this, &DownloadsWindow::finished);
    if (progressReceiver && progressSlot)
        connect(item, SIGNAL(progress(DownloadInfo)), progressReceiver, progressSlot);
    if (finishedReceiver && finishedSlot)
        connect(item, SIGNAL(finished(DownloadInfo)), finishedReceiver, finishedSlot);
    if (errorReceiver && errorSlot)
        connect(item, SIGNAL(error(DownloadInfo)), errorReceiver, errorSlot);
    return &item->info();
}
