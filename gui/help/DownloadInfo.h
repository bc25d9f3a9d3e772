#pragma once
// The record of one download as its notifications pass it on: where from, the file it is saved
// to, what the requester handed in, how far it got and how it ended.
#include <base/core/Path.h>

#include <QMetaType>
#include <QString>
#include <QUrl>

struct DownloadInfo {
    QUrl url;
    // The final file name chosen for the download.
    Path destination;
    // What the requester handed in, given back with every notice.
    void *user = nullptr;
    // Bytes on disk (a resumed transfer's earlier part included) and expected in all; -1 while not
    // known, the total again once the transfer has ended. 64-bit, so files past 2 GiB count right.
    qint64 done = -1;
    qint64 total = -1;
    // Set on the last notice, whether the download succeeded or not.
    bool finished = false;
    // Why it failed; empty on success, which is how receivers tell the two apart.
    QString error;

    // A failure always carries a text, even when the transfer gave none.
    void fail(const QString &why) { error = why.isEmpty() ? QStringLiteral("download failed") : why; }
};

Q_DECLARE_METATYPE(DownloadInfo)
