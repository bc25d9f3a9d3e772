#pragma once
// Downloads one URL into a folder for the command-line package tool, with a console indicator.
// The data goes to "<name>.part" and takes the final name only once it is complete.
#include "Downloader.h"

#include <QFile>
#include <QObject>
#include <memory>

class Path;
class QUrl;
class TextProgressIndicator;

class TextDownloader : public QObject
{
    Q_OBJECT
public:
    TextDownloader(const DownloaderOptions &options, QObject *parent = nullptr);
    ~TextDownloader() override;

    // Non-zero shows no indicator.
    void setQuiet(int quiet);
    // Stores the URL's file in the directory (as "name(1).ext", "name(2).ext", ... when the name is
    // taken and overwrite is false) and returns its path. Failures are thrown as HException.
    QString downloadToFile(const QUrl &url, const Path &directory, bool overwrite, const QString &label);

public slots:
    void dataReceived(const QByteArray &block);
    void readProgress(int done, int total);
    void downloadComplete(bool failed);

private:
    Downloader *downloader;
    bool inProgress = false;
    bool failed = false;
    QFile file;
    std::unique_ptr<TextProgressIndicator> indicator;
    bool quiet = false;
};
