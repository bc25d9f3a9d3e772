#pragma once
// The "Downloads" dock window: the list of every visible download, and the one object through
// which the IDE's requesters start theirs.
#include "DownloadInfo.h"

#include <base/core/Path.h>
#include <gui/shell/CorvelDockWindow.h>

class DownloadsListView;
class QUrl;

class DownloadsWindow : public CorvelDockWindow
{
    Q_OBJECT

public:
    DownloadsWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                    const char *name, Qt::WindowFlags flags = {});

    QString defaultDockSite(const QString &) override { return QStringLiteral("DockRightBottom"); }
    DownloadsListView *listView() const { return list; }

    // Fetches the URL into the folder (flags: 1 hidden, 2 cancellable, 4 replace an existing
    // file, 8 name the file after the whole URL); each receiver given with its slot hears of the
    // row's progress, end and failure. The record lives as long as the row; throws HException
    // when the partial file cannot be made or a slot does not fit its signal (then no row is made).
    const DownloadInfo *download(const QUrl &url, const Path &directory, void *user, int flags,
                                 QObject *progressReceiver = nullptr, const char *progressSlot = nullptr,
                                 QObject *finishedReceiver = nullptr, const char *finishedSlot = nullptr,
                                 QObject *errorReceiver = nullptr, const char *errorSlot = nullptr);

signals:
    void progress(const DownloadInfo &info);
    void finished(const DownloadInfo &info);

private:
    DownloadsListView *list;
};
