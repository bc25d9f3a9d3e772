/*
 * Runs one transfer and paints its state. startDownload() empties the partial file and starts the
 * downloader; dataReceived() appends each block to that file and readProgress() updates the
 * record, the status text and the meter. downloadComplete(bool) either schedules another attempt
 * from the bytes already on disk or calls end(), which settles the files, notifies the receivers
 * and moves the row. The downloader outlives end() until a queued call deletes it, because end()
 * can be running inside one of its signals.
 */
#include "DownloadsListViewItem.h"

#include "DownloadsListView.h"

#include <base/core/FileSystemOperations.h>
#include <base/core/HException.h>
#include <base/core/SizeTexts.h>
#include <base/download/Downloader.h>
#include <gui/help/DownloaderSettings.h>
#include <gui/paint/ProgressMeter.h>
#include <gui/q3/Q3ListView.h>

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {
const QPixmap &cancelPixmap()
{
    static const QPixmap cross = [] {
        QPixmap pixmap(12, 12);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setPen(QPen(QColor(160, 40, 40), 2));
        p.drawLine(2, 2, 9, 9);
        p.drawLine(9, 2, 2, 9);
        return pixmap;
    }();
    return cross;
}
} // namespace

// The list must be a CorvelListView, as the cast is unchecked. The row goes in below the last one,
// so waiting rows queue in the order they were requested.
DownloadsListViewItem::DownloadsListViewItem(Q3ListView *list, const QUrl &url, const QString &destination,
                                             void *user, int flags, bool waiting)
    : QObject(list),
      CorvelListViewItem(list, static_cast<CorvelListView *>(list)->lastTopLevelItem(), url.toString()),
      requestFlags(flags), waiting(waiting)
{
    record.url = url;
    record.destination = Path(destination);
    record.user = user;
    updateRowHeight();
    updateVisibility();
}

void DownloadsListViewItem::startDownload()
{
    QFile file(partialPath());
    // WriteOnly truncates what an earlier transfer left under this name, so the appended blocks
    // begin in an empty file. Opening it here also shows that it can be written before any network
    // traffic starts.
    if (!file.open(QIODevice::WriteOnly))
        throw HException(("cannot open " + record.destination.toString() + ".part for writing").toStdString());
    file.close();
    downloader = createHttpDownloader(DownloaderOptions::fromSettings(), this);
    connect(downloader, &Downloader::dataReceived, this, &DownloadsListViewItem::dataReceived);
    connect(downloader, &Downloader::downloadProgress, this, &DownloadsListViewItem::readProgress);
    connect(downloader, &Downloader::downloadComplete, this, qOverload<bool>(&DownloadsListViewItem::downloadComplete));
    // Started once and not again on a retry: the estimate divides this time by all bytes received,
    // over all attempts.
    started.start();
    dataSinceStart = false;
    offset = 0;
    downloader->start(record.url, 0);
    networkLogMessage(QStringLiteral("download: %1").arg(record.url.toString()));
    running = true;
}

void DownloadsListViewItem::startWaiting()
{
    // Cleared before the start: if that fails, end() makes the list look for the next waiting row,
    // and it must not find this one again.
    waiting = false;
    updateVisibility();
    try {
        startDownload();
    } catch (const HException &e) {
        // No requester is on this call to hear the exception: it learns of the failure as of any other.
        end(true, QString::fromStdString(e.message));
    }
}

void DownloadsListViewItem::dataReceived(const QByteArray &block)
{
    networkLogMessage(QStringLiteral("dataReceived: bytes=%1").arg(block.size()));
    // A block that cannot be stored ends the attempt, since anything appended after it would leave
    // a gap in the file.
    if (appendToFile(block))
        dataSinceStart = true;
    else
        downloader->abort();
}

bool DownloadsListViewItem::appendToFile(const QByteArray &block)
{
    if (block.size() < 1)
        return true;
    QFile file(partialPath());
    // A short write counts as a failure, just like a file that cannot be opened.
    return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(block) == block.size();
}

void DownloadsListViewItem::readProgress(int doneNow, int totalNow)
{
    networkLogMessage(QStringLiteral("readProgress: done = %1, total=%2 offset=%3").arg(doneNow).arg(totalNow).arg(offset));
    // The downloader counts from where this attempt began, so the offset is added back: resumed at
    // 600, a report of 100 out of 400 becomes 700 out of 1000.
    const qint64 total = totalNow + offset, received = doneNow + offset;
    if (total == -1) {
        repaint();
        return;
    }
    // The first known total is kept for the whole transfer, and the row grows to make room for the
    // meter.
    if (record.total == -1) {
        record.total = total;
        updateRowHeight();
    }
    record.done = received;
    // Also keeps the division below from having a zero divisor.
    if (received > 0) {
        // Time per byte so far, multiplied by the bytes left and rounded up to minutes: 30000 ms
        // for 1,000,000 bytes with 5,000,000 left gives 150000 ms, or 2.5, shown as 3.
        const int minutes = int(std::ceil(double(started.elapsed()) / double(received) * double(totalNow - doneNow) / 60000.0));
        statusText = minutes > 1 ? QStringLiteral("%1 minutes remaining").arg(minutes) : QStringLiteral("1 minute remaining");
    }
    emit progress(record);
    repaint();
}

void DownloadsListViewItem::downloadComplete(bool failed)
{
    networkLogMessage(QStringLiteral("readFinished: (error = %2)").arg(failed ? 1 : 0));
    // An attempt that brought no data is not repeated, which keeps a dead address from being
    // retried forever. The row stays running meanwhile and so keeps its place in the list's count.
    if (failed && !cancelled && dataSinceStart) {
        // Queued so that start() is not called on the downloader from within its own signal.
        QTimer::singleShot(0, this, &DownloadsListViewItem::retryDownload);
        return;
    }
    end(failed, failed ? downloader->errorString() : QString());
}

void DownloadsListViewItem::end(bool failed, const QString &errorText)
{
    // Set before the signals below, whose receivers may ask the row whether it still runs.
    done = true;
    running = false;
    record.finished = true;
    if (failed) {
        networkLogMessage(QStringLiteral("readFinished: error, removing file %1 (error = %2)\n")
                              .arg(partialPath(), errorText));
        QTx::removeFile(partialPath());
        record.fail(errorText);
    } else {
        const QString destination = record.destination.toString();
        networkLogMessage(QStringLiteral("readFinished: success"));
        // QFile::rename() does not overwrite, so the old file has to go first. It is removed only
        // now, when the new content is complete.
        if ((requestFlags & Replace) && QFileInfo::exists(destination)) {
            networkLogMessage(QStringLiteral("readFinished: removing %1").arg(destination));
            QTx::removeFile(destination);
        }
        networkLogMessage(QStringLiteral("readFinished: renaming %1 to %2").arg(partialPath(), destination));
        // A file that appeared under the name meanwhile is not the download: the requester hears of
        // the failure, and the downloaded bytes stay in the partial file.
        if (!QFile::rename(partialPath(), destination)) {
            failed = true;
            record.fail(QStringLiteral("cannot rename %1 to %2").arg(partialPath(), destination));
        }
    }
    // Without a total the row returns to its lower height and loses the meter; the final notices
    // carry this -1 too.
    record.total = -1;
    // The list and the requesters hear of the end while the row still stands where it ran: the
    // history the list saves now keeps that order.
    emit progress(record);
    // Sent for failures as well, with error() following it, so a receiver of finished() has to
    // look at the record's error text.
    emit finished(record);
    if (failed)
        emit error(record);
    updateRowHeight();
    showFileStatus();
    // Replaces the size text that showFileStatus() has just set.
    if (cancelled)
        statusText = QStringLiteral("Cancelled - ") + record.url.host();
    repaint();
    // Below the last row that still runs or waits.
    Q3ListViewItem *after = nullptr;
    // The list has already started the next waiting row by now, so that one counts as running. If
    // this row is followed by a running, an ended and a waiting one, it moves below the waiting
    // one; with no active row after it, it stays.
    for (Q3ListViewItem *row = nextSibling(); row; row = row->nextSibling())
        if (auto *download = dynamic_cast<DownloadsListViewItem *>(row))
            if (download->isRunning() || download->isWaiting())
                after = row;
    if (after)
        moveItem(after);
    QTimer::singleShot(0, this, qOverload<>(&DownloadsListViewItem::downloadComplete));
}

void DownloadsListViewItem::showFileStatus()
{
    const QFileInfo file(record.destination.toString());
    statusText = formatByteSize(uint32_t(file.exists() ? file.size() : 0), 1, false) + QStringLiteral(" - ")
        + record.url.host();
}

void DownloadsListViewItem::retryDownload()
{
    // The size on disk is what was really stored, so the next attempt continues exactly where the
    // file ends.
    offset = QFileInfo(partialPath()).size();
    // Each attempt has to bring data of its own to earn another.
    dataSinceStart = false;
    downloader->start(record.url, offset);
    networkLogMessage(QStringLiteral("retrying download: %1 (from %2)").arg(record.url.toString()).arg(offset));
}

void DownloadsListViewItem::downloadComplete()
{
    networkLogMessage(QStringLiteral("downloadComplete"));
    delete downloader;
    // cancel() tests this pointer, so it must not keep the deleted object's address.
    downloader = nullptr;
}

void DownloadsListViewItem::cancel()
{
    // A row that waits or has ended has no transfer to stop.
    if (!running || !downloader)
        return;
    // Set before the abort, so that downloadComplete() sees it whenever the completion arrives and
    // does not retry.
    cancelled = true;
    downloader->abort();
}

QRect DownloadsListViewItem::cancelRect(int viewWidth) const
{
    const QPixmap &cross = cancelPixmap();
    // For a view 400 wide and a row 64 high the mark's corner is at x 380, y 26. Painting and the
    // press test both use this rectangle.
    return QRect(viewWidth - cross.width() - 8, height / 2 - cross.height() / 2, cross.width(), cross.height());
}

void DownloadsListViewItem::clickAt(const QPoint &point)
{
    if ((requestFlags & Cancellable) && listView() && cancelRect(listView()->viewport()->width()).contains(point))
        cancel();
}

void DownloadsListViewItem::updateRowHeight()
{
    setRowHeight(record.total == -1 ? 48 : 64);
}

void DownloadsListViewItem::setRowHeight(int pixels)
{
    // Kept in a field of its own because setup() has to apply it again after the base class has
    // set up the row.
    height = pixels;
    setHeight(pixels);
}

void DownloadsListViewItem::updateVisibility()
{
    // A waiting row is invisible but still in the list, where finished() finds it.
    setVisible(!(requestFlags & Hidden) && !waiting);
}

int DownloadsListViewItem::width(const QFontMetrics &, const Q3ListView *view, int) const
{
    return view->viewport()->width() + 1;
}

void DownloadsListViewItem::setup()
{
    CorvelListViewItem::setup();
    setHeight(height);
}

void DownloadsListViewItem::paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment)
{
    if (column != 0) {
        CorvelListViewItem::paintCell(p, cg, column, width, alignment);
        return;
    }
    const int h = height;
    // The cell is composed off screen and copied in one step, which avoids flicker. The width is
    // at least 1, as a painter cannot work on an empty pixmap.
    QPixmap buffer(qMax(width, 1), h);
    QPainter q(&buffer);
    if (isSelected())
        paintCellBackground(&q, cg.palette(), QRect(0, 0, width, h));
    else
        q.fillRect(0, 0, width, h, cg.brush(QPalette::Base));
    q.setPen(QColor(204, 204, 204));
    q.drawLine(0, 0, width, 0);
    const QPixmap &icon = DownloadsListView::itemPixmap();
    q.drawPixmap(8, (h - 16 - icon.height()) / 2 + 8, icon);
    const int textLeft = icon.width() + 16;
    q.setPen(cg.color(QPalette::Text));
    q.drawText(QRect(QPoint(textLeft, 8), QPoint(icon.width() + width - 1, h - 9)), Qt::AlignLeft | Qt::AlignTop,
               record.url.toString());
    if (record.total != -1) {
        const QPixmap &cross = cancelPixmap();
        // The meter counts in ints: past 2 GiB both counts go in kibibytes.
        const qint64 scale = record.total > 0x7fffffff ? 1024 : 1;
        drawProgressMeter(&q, textLeft, h / 2 - 8, width - icon.width() - cross.width() - 32, 16,
                          int(record.total / scale), int(record.done / scale));
        if (requestFlags & Cancellable)
            q.drawPixmap(cancelRect(width).topLeft(), cross);
    }
    const int f = q.fontMetrics().height();
    q.setPen(cg.color(QPalette::Dark));
    // The status line sits 8 pixels above the bottom edge: with h 48 and a font height of 14 it
    // starts at y 26.
    q.drawText(QRect(QPoint(textLeft, h - f - 8), QPoint(icon.width() + width - 1, 2 * h - f - 25)),
               Qt::AlignLeft | Qt::AlignTop, statusText);
    // Painting on the buffer must be finished before the buffer itself is drawn.
    q.end();
    p->drawPixmap(0, 0, buffer);
}
