/*
 * Turns the signal-driven downloader into a blocking call that throws on failure. downloadToFile
 * settles the names, creates an empty partial file, starts the transfer and runs the event loop
 * until the completion slot clears a flag. Meanwhile the other slots append each block to the file
 * and move the indicator. File, flags and indicator belong to the object, so it handles one
 * download at a time.
 */
#include "TextDownloader.h"

#include "base/core/FileSystemOperations.h"
#include "base/core/HException.h"
#include "base/core/Path.h"
#include "base/core/TextProgressIndicator.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw HException(text.toUtf8().toStdString());
}

// The last segment of the URL's path; refused when it could name anything but a file in the folder.
QString storedFileName(const QUrl &url)
{
    // An address ending in "/" has an empty last segment and is refused.
    const QString name = url.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QChar()))
        fail(QStringLiteral("no file name to store in %1").arg(url.toString()));
    return name;
}

// The number goes before the first dot, which keeps double suffixes whole: "pkg.tar.gz" becomes
// "pkg(1).tar.gz", then "pkg(2).tar.gz".
QString freeDestination(const QString &directory, const QString &name)
{
    const QFileInfo info(name);
    const QString suffix = info.completeSuffix().isEmpty() ? QString() : QLatin1Char('.') + info.completeSuffix();
    for (int n = 1;; ++n) {
        const QString candidate = directory + QLatin1Char('/') + info.baseName() + QLatin1Char('(') + QString::number(n)
                                  + QLatin1Char(')') + suffix;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

} // namespace

TextDownloader::TextDownloader(const DownloaderOptions &options, QObject *parent)
    : QObject(parent), downloader(createHttpDownloader(options, this))
{
    connect(downloader, &Downloader::dataReceived, this, &TextDownloader::dataReceived);
    connect(downloader, &Downloader::downloadProgress, this, &TextDownloader::readProgress);
    connect(downloader, &Downloader::downloadComplete, this, &TextDownloader::downloadComplete);
}

// Defined here because the header only declares TextProgressIndicator, and the unique_ptr needs
// the complete type to delete it.
TextDownloader::~TextDownloader() = default;

void TextDownloader::setQuiet(int newQuiet)
{
    quiet = newQuiet != 0;
}

void TextDownloader::dataReceived(const QByteArray &block)
{
    if (block.isEmpty())
        return;
    // Open only while a block is written, so the file is closed when it is renamed or removed.
    bool stored = file.open(QIODevice::WriteOnly | QIODevice::Append);
    stored = stored && file.write(block) == block.size() && file.flush();
    file.close();
    // The abort completes the transfer as failed, which ends the wait in downloadToFile and
    // removes the partial file.
    if (!stored || file.error() != QFileDevice::NoError)
        downloader->abort();
}

void TextDownloader::readProgress(int done, int total)
{
    // The indicator takes the total first, the signal gives it last.
    if (!quiet && indicator)
        indicator->setProgress(total, done);
}

void TextDownloader::downloadComplete(bool transferFailed)
{
    inProgress = false;
    failed = transferFailed;
}

QString TextDownloader::downloadToFile(const QUrl &url, const Path &directory, bool overwrite, const QString &label)
{
    const QString name = storedFileName(url);
    const QString folder = directory.toString();
    QTx::makeDirectory(folder);
    QString destination = folder + QLatin1Char('/') + name;
    if (!overwrite && QFileInfo::exists(destination))
        destination = freeDestination(folder, name);

    const QString partial = destination + QLatin1String(".part");
    file.setFileName(partial);
    // Empties what an earlier run may have left, since blocks are appended, and gives a download
    // without any data a file to rename. An unwritable folder also shows before any request is
    // made.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("cannot open %1 for writing").arg(partial));
    file.close();

    // Set before the start: set after it, the flag could overwrite a completion already reported,
    // and the loop would wait for good.
    inProgress = true;
    failed = false;
    if (!quiet)
        indicator.reset(new TextProgressIndicator(QStringLiteral("Downloading ") + label));
    downloader->start(url, 0);
    // Sleeps until the next event instead of spinning while the transfer waits on the network.
    while (inProgress)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // Ends the indicator's console line before a failure is thrown or the path returned.
    indicator.reset();

    if (failed) {
        QTx::removeFile(partial);
        fail(downloader->errorString());
    }
    if (!QTx::renameFile(partial, destination, overwrite))
        fail(QStringLiteral("cannot rename %1.part to %1").arg(destination));
    return destination;
}
