/*
 * Moves a blocking transfer to a worker thread and brings its results back to the thread the
 * downloader lives in. Blocks travel as posted events, and the worker's finished signal is queued
 * behind them, so completion is reported after the last block.
 */
#include "ThreadedDownloader.h"

#include <QCoreApplication>

DownloadDataEvent::DownloadDataEvent(const char *data, int length) : QEvent(eventType)
{
    if (data && length > 0)
        block = QByteArray(data, length);
}

ThreadedDownloaderThread::ThreadedDownloaderThread(ThreadedDownloader *downloader)
    : QThread(downloader), downloader(downloader)
{
}

void ThreadedDownloaderThread::run()
{
    downloader->transfer();
    downloader->finishTransfer();
}

ThreadedDownloader::ThreadedDownloader(const DownloaderOptions &options, QObject *parent)
    : Downloader(options, parent), worker(new ThreadedDownloaderThread(this))
{
    connect(worker, &QThread::finished, this, &ThreadedDownloader::threadFinished);
}

ThreadedDownloader::~ThreadedDownloader()
{
    // The thread object is a child: it must not be destroyed while the transfer still runs.
    stopTransfer();
}

void ThreadedDownloader::stopTransfer()
{
    // Raised before the wait, which would otherwise last for the whole transfer.
    aborted = true;
    worker->wait();
}

void ThreadedDownloader::start(const QUrl &address, qint64 offset)
{
    url = address;
    // Counting starts at the offset, so progress covers the whole file: resumed at 1000, a block
    // of 200 reports 1200.
    delivered = offset;
    aborted = false;
    userAgent = userAgentString();
    error = nullptr;
    worker->start(QThread::InheritPriority);
}

void ThreadedDownloader::abort()
{
    aborted = true;
}

QString ThreadedDownloader::errorString() const
{
    // Only the pointer is stored, so the text has to outlive the transfer.
    return error ? QString::fromLatin1(error) : QString();
}

bool ThreadedDownloader::isFinished() const
{
    return worker->isFinished();
}

void ThreadedDownloader::postData(const char *data, int length)
{
    QCoreApplication::postEvent(this, new DownloadDataEvent(data, length));
}

void ThreadedDownloader::customEvent(QEvent *event)
{
    // Blocks still queued when the transfer is aborted are dropped here.
    if (event->type() != DownloadDataEvent::eventType || aborted)
        return;
    const QByteArray &block = static_cast<DownloadDataEvent *>(event)->data();
    emit dataReceived(block);
    delivered += block.size();
    emit downloadProgress(int(delivered), totalSize);
}

void ThreadedDownloader::threadFinished()
{
    // An aborted transfer ends as failed, as every downloader's does, even when it set no error.
    emit downloadComplete(error != nullptr || aborted);
}
