#pragma once
// The list of the downloads window: every visible download as a two-line row, at most the
// configured number running at once (the others wait), and the finished ones kept as history.
#include "DownloadInfo.h"

#include <base/core/Path.h>
#include <gui/lists/CorvelListView.h>

class DownloadsListViewItem;
class QUrl;

class DownloadsListView : public CorvelListView
{
    Q_OBJECT

public:
    explicit DownloadsListView(QWidget *parent);

    // A new row fetching the URL into the folder; it waits while the running ones are at the limit.
    DownloadsListViewItem *addDownload(const QUrl &url, const Path &directory, void *user, int flags);
    int runningCount() const { return running; }
    static const QPixmap &itemPixmap();

public slots:
    void finished(const DownloadInfo &info);
    void contextMenuRequested(Q3ListViewItem *item, const QPoint &point, int column);
    void clearHistory();
    void viewContainingDirectory();

protected:
    void viewportResizeEvent(QResizeEvent *event) override;
    void contentsMousePressEvent(QMouseEvent *event) override;

private:
    void saveHistory();
    void restoreHistory();
    QList<DownloadsListViewItem *> rows() const;

    int running = 0;
};
