/*
 * Streams one address into a QSaveFile, which puts the file in place only on commit. Both the
 * transfer's end and a failed open lead to complete(), which emits one signal and schedules the
 * object's deletion.
 */
#include "FileDownload.h"
#include "DownloadFileName.h"
#include "DownloaderSettings.h"

#include <base/download/QHttpDownloader.h>

#include <QDir>
#include <QSaveFile>
#include <QUrl>

FileDownload::FileDownload(const QString &url, const QString &directory, QObject *parent, bool wholeUrlName)
    : QObject(parent)
{
    record.url = QUrl(url);
    QDir().mkpath(directory);
    record.destination = Path(QDir(directory).filePath(downloadFileName(record.url, wholeUrlName)));
    file = new QSaveFile(record.destination.toString(), this);
    transfer = createHttpDownloader(DownloaderOptions::fromSettings(), this);
    connect(transfer, &Downloader::dataReceived, this, [this](const QByteArray &block) { file->write(block); });
    connect(transfer, &Downloader::downloadComplete, this, &FileDownload::complete);
    if (!file->open(QIODevice::WriteOnly)) {
        record.fail(file->errorString());
        // Queued because nobody can have connected to error() while the constructor still runs;
        // the transfer is never started in this case.
        QMetaObject::invokeMethod(this, [this] { complete(true); }, Qt::QueuedConnection);
        return;
    }
    transfer->start(record.url, 0);
}

FileDownload::~FileDownload() = default;

void FileDownload::complete(bool failed)
{
    record.finished = true;
    if (failed)
        file->cancelWriting();
    // The text of a failed open is already in the record and must not be replaced by the
    // transfer's.
    if (failed && record.error.isEmpty())
        record.fail(transfer->errorString());
    else if (!failed && !file->commit())
        record.fail(file->errorString());
    emit record.error.isEmpty() ? finished(record) : error(record);
    // Deferred, since the receivers are handed a reference to this object's record.
    deleteLater();
}
