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
    QString error;
};

Q_DECLARE_METATYPE(DownloadInfo)
