#pragma once
// The transfer object of every download: one HTTP GET at a time, reported through signals
// (each block received, the byte counts, the end with a failure flag). It writes no files.
#include <QObject>
#include <QString>
#include <functional>

class QUrl;

// The network settings a downloader copies at construction.
struct DownloaderOptions {
    // When false every request asks that no cache answer it.
    bool caching = true;
    // Empty for a direct connection.
    QString proxyHost;
    int proxyPort = 0;

    // The options as the environment settings hold them now. Defined beside those settings
    // (gui/help/DownloaderSettings.cpp): this layer stands below them.
    static DownloaderOptions fromSettings();
};

class Downloader : public QObject
{
    Q_OBJECT
public:
    Downloader(const DownloaderOptions &options, QObject *parent);

signals:
    void dataReceived(const QByteArray &block);
    // Bytes of the current request done and in all (0 while the total is unknown).
    void downloadProgress(int done, int total);
    // Once per start; true when the transfer failed or was aborted.
    void downloadComplete(bool failed);

public slots:
    // An offset above 0 resumes the transfer at that byte.
    virtual void start(const QUrl &url, qint64 offset) = 0;
    // The transfer then completes as failed.
    virtual void abort() = 0;
    virtual QString errorString() const = 0;

protected:
    bool caching;
    QString proxyHost;
    int proxyPort;
};

// A new HTTP downloader owned by `parent`.
Downloader *createHttpDownloader(const DownloaderOptions &options, QObject *parent);

// "<product>-<platform>/<release>.<revision>.<build>.<source revision> (<system>;<machine>;x64)".
QString userAgentString();

// The downloader's trace lines go to the handler that the main window installs (its
// network log, when connection debugging is on); without one they go nowhere.
void setNetworkLogHandler(const std::function<void(const QString &)> &handler);
void networkLogMessage(const QString &text);
