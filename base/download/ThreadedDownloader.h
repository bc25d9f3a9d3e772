#pragma once
// A downloader whose blocking transfer runs on a thread of its own: the transfer hands each block
// to the downloader's thread in an event, which reports it; an abort only raises a flag that the
// transfer looks at. Subclasses supply the transfer.
#include "Downloader.h"

#include <QByteArray>
#include <QEvent>
#include <QThread>
#include <QUrl>

#include <atomic>

class ThreadedDownloader;

// One received block, copied, on its way from the transfer's thread to the downloader's.
class DownloadDataEvent : public QEvent
{
public:
    static constexpr QEvent::Type eventType = QEvent::Type(9000);

    // Nothing is copied from a null source or for a length below 1.
    DownloadDataEvent(const char *data, int length);
    const QByteArray &data() const { return block; }

private:
    QByteArray block;
};

// Runs the downloader's transfer and then its finishing step, and nothing else.
class ThreadedDownloaderThread : public QThread
{
public:
    explicit ThreadedDownloaderThread(ThreadedDownloader *downloader);

protected:
    void run() override;

private:
    ThreadedDownloader *downloader;
};

class ThreadedDownloader : public Downloader
{
    Q_OBJECT
public:
    ThreadedDownloader(const DownloaderOptions &options, QObject *parent);
    // Stops and waits for a running transfer; a subclass whose transfer uses its own members
    // calls stopTransfer in its own destructor, before those members go.
    ~ThreadedDownloader() override;

    void start(const QUrl &url, qint64 offset) override;
    void abort() override;
    QString errorString() const override;
    virtual bool isFinished() const;

protected:
    friend class ThreadedDownloaderThread;
    // The blocking transfer, on the worker thread: it posts its blocks with postData, sets
    // totalSize, stops once `aborted` is set and leaves a failure in `error`.
    virtual void transfer() = 0;
    // Runs after the transfer, on the same thread.
    virtual void finishTransfer() = 0;
    void postData(const char *data, int length);
    void stopTransfer();
    void customEvent(QEvent *event) override;

    QUrl url;
    qint64 delivered = 0;
    std::atomic<int> totalSize{0};
    QString userAgent;
    // Written by the worker before it ends; read here only once it has.
    const char *error = nullptr;
    std::atomic<bool> aborted{false};

private slots:
    void threadFinished();

private:
    ThreadedDownloaderThread *worker;
};
