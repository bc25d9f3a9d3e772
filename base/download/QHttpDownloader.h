#pragma once
// The HTTP downloader over Qt's network access: honours the URL's scheme and port, an HTTP
// proxy, resuming at an offset; any answer but 200 or 206 ends the transfer as failed.
#include "Downloader.h"

#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

class QHttpDownloader : public Downloader
{
    Q_OBJECT
public:
    QHttpDownloader(const DownloaderOptions &options, QObject *parent);
    ~QHttpDownloader() override;

public slots:
    void start(const QUrl &url, qint64 offset) override;
    void abort() override;
    QString errorString() const override;

private slots:
    void readData();
    void readFinished();
    void forwardProgress(qint64 done, qint64 total);

private:
    bool isCurrent(QObject *sender) const;
    int httpStatus() const;
    void rejectStatus(int status);
    void dropReply();
    void finish(bool failed);
    void failLater(const QString &error);

    QNetworkAccessManager *network;
    QNetworkReply *reply = nullptr;
    // Numbers the requests for the trace lines and tells a late notification from the current one.
    int requestId = 0;
    bool completed = true;
    // Body bytes of the current reply, checked against its announced length at the end.
    qint64 receivedBytes = 0;
    QString lastError;
};
