#pragma once
// The record of one download as its notifications pass it on: where from, the local file it was
// saved to, its label and whether it failed.
#include <QMetaType>
#include <QString>

struct DownloadInfo {
    QString url;
    QString file;
    QString label;
    bool failed = false;
    // Set on the last notice, whether the download succeeded or not.
    bool finished = false;
    QString error;
    // What the requester handed in, given back with every notice.
    void *user = nullptr;
    // Bytes received and in all; -1 while not known.
    qint64 done = -1;
    qint64 total = -1;
};

Q_DECLARE_METATYPE(DownloadInfo)
