#include "FileDownload.h"
#include "DownloadFileName.h"

#include <base/download/QHttpDownloader.h>

#include <QDir>
#include <QSaveFile>
#include <QUrl>

FileDownload::FileDownload(const QString &url, const QString &directory, const QString &label, QObject *parent,
                           bool wholeUrlName)
    : QObject(parent)
{
    record.url = url;
    record.label = label;
    QDir().mkpath(directory);
    record.file = QDir(directory).filePath(downloadFileName(QUrl(url), wholeUrlName));
    file = new QSaveFile(record.file, this);
    transfer = createHttpDownloader(DownloaderOptions(), this);
    connect(transfer, &Downloader::dataReceived, this, [this](const QByteArray &block) { file->write(block); });
    connect(transfer, &Downloader::downloadComplete, this, &FileDownload::complete);
    if (!file->open(QIODevice::WriteOnly)) {
        record.error = file->errorString();
        QMetaObject::invokeMethod(this, [this] { complete(true); }, Qt::QueuedConnection);
        return;
    }
    transfer->start(QUrl(url), 0);
}

FileDownload::~FileDownload() = default;

void FileDownload::complete(bool failed)
{
    if (failed)
        file->cancelWriting();
    record.failed = failed || !file->commit();
    if (failed && record.error.isEmpty())
        record.error = transfer->errorString();
    emit record.failed ? error(record) : finished(record);
    deleteLater();
}
