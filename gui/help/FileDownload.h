#pragma once
// One address fetched into a folder in the background, the file named after the address's last
// part (or the whole address) and written through a temporary file, replacing an earlier one; it
// deletes itself once it has said how it ended.
#include "DownloadInfo.h"

#include <QObject>

class Downloader;
class QSaveFile;

class FileDownload : public QObject
{
    Q_OBJECT

public:
    // With `wholeUrlName` files of one name from different places stay apart.
    FileDownload(const QString &url, const QString &directory, QObject *parent, bool wholeUrlName = false);
    ~FileDownload() override;
    const DownloadInfo &info() const { return record; }

signals:
    void finished(const DownloadInfo &info);
    void error(const DownloadInfo &info);

private:
    void complete(bool failed);

    DownloadInfo record;
    Downloader *transfer;
    QSaveFile *file;
};
