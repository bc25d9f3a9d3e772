#pragma once
// One row of the downloads list and the transfer it stands for: the address fetched into a
// ".part" file beside its destination, resumed while each attempt brings data, then renamed.
#include "DownloadInfo.h"

#include <gui/lists/CorvelListViewItem.h>

#include <QElapsedTimer>
#include <QObject>
#include <QUrl>

class Downloader;
class Q3ListView;

class DownloadsListViewItem : public QObject, public CorvelListViewItem
{
    Q_OBJECT

public:
    enum Flags { Hidden = 1, Cancellable = 2, Replace = 4, WholeUrlName = 8 };

    DownloadsListViewItem(Q3ListView *list, const QUrl &url, const QString &destination, void *user, int flags,
                          bool waiting);

    const DownloadInfo &info() const { return record; }
    const QUrl &url() const { return record.url; }
    int flags() const { return requestFlags; }
    bool isRunning() const { return running; }
    bool isWaiting() const { return waiting; }
    bool isFinished() const { return done; }
    QString status() const { return statusText; }
    int rowHeight() const { return height; }

    // Creates the ".part" file and starts the transfer; throws HException when the file cannot be made.
    void startDownload();
    // A waiting row that is started now; when its partial file cannot be made it ends as failed.
    void startWaiting();
    // The status of a row that has ended: the file's size and the address's host.
    void showFileStatus();
    // A press at the row-relative point: on the cancel mark of a running row, ends its transfer.
    void clickAt(const QPoint &point);
    void cancel();

    int width(const QFontMetrics &metrics, const Q3ListView *view, int column) const override;
    void setup() override;
    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;

signals:
    void progress(const DownloadInfo &info);
    void finished(const DownloadInfo &info);
    void error(const DownloadInfo &info);

private slots:
    void dataReceived(const QByteArray &block);
    void readProgress(int done, int total);
    void downloadComplete(bool failed);
    void retryDownload();
    // After the end, once the downloader's own notification has returned: the downloader goes.
    void downloadComplete();

private:
    // The transfer has ended for good: the partial file renamed or removed, the requester told.
    void end(bool failed, const QString &errorText);
    QString partialPath() const { return record.destination.toString() + QStringLiteral(".part"); }
    bool appendToFile(const QByteArray &block);
    // 48 pixels without a progress meter, 64 with one.
    void updateRowHeight();
    void setRowHeight(int pixels);
    void updateVisibility();
    QRect cancelRect(int viewWidth) const;

    DownloadInfo record;
    int requestFlags;
    bool waiting;
    bool running = false;
    bool done = false;
    bool cancelled = false;
    bool dataSinceStart = false;
    qint64 offset = 0;
    QString statusText;
    Downloader *downloader = nullptr;
    QElapsedTimer started;
    int height = 48;
};
