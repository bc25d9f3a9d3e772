/*
 * Lists a folder depth first and copies it entry by entry into another. The copy takes the whole
 * list before it writes anything, so files it creates cannot lengthen its own work, even with the
 * destination inside the source. The order of the list, each folder ahead of its contents, lets
 * the copy make folders in time and, walked backwards, undo them.
 */
#include "DirectoryTree.h"

#include <base/core/FileFunctions.h>
#include <base/core/FileSystemOperations.h>
#include <gui/progress/CorvelProgressDialog.h>

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QStringList>

namespace {

void listBelow(const QDir &root, const QString &relativePath, QStringList &list, QSet<QString> &open)
{
    const QDir folder(root.path() + QLatin1Char('/') + relativePath);
    const QString canonical = folder.canonicalPath();
    // A link "/a/up" pointing back to "/a" is itself already listed by the caller; only the
    // descent stops here.
    if (open.contains(canonical))
        return;
    open.insert(canonical);
    for (const QFileInfo &entry : folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        const QString path = relativePath + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            list.append(path);
            listBelow(root, path, list, open);
        } else if (entry.isFile()) {
            list.append(path);
        }
    }
    // The set holds just the folders on the current path, so a folder reached by two separate
    // links is listed under both.
    open.remove(canonical);
}

} // namespace

void listDirectoryTree(const QDir &root, const QString &relativePath, QStringList &list)
{
    QSet<QString> open;
    listBelow(root, relativePath, list, open);
}

int copyDirectoryTree(const QDir &source, const QDir &destination, QString &error)
{
    QStringList entries;
    listDirectoryTree(source, QString(), entries);
    CorvelProgressDialog progress(QStringLiteral("Copying Files"), QStringLiteral("Cancel"), entries.size(), nullptr,
                                  Qt::Dialog | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    progress.setWindowModality(Qt::WindowModal);
    progress.show();
    const QString from = source.absolutePath(), to = destination.absolutePath();
    QStringList done;
    for (int i = 0; i < entries.size(); ++i) {
        const QString &entry = entries[i];
        // This test follows links, so a linked folder becomes a real one in the destination.
        if (QFileInfo(from + entry).isDir()) {
            if (!QTx::makeDirectory(to + entry)) {
                error = QStringLiteral("Cannot make directory ") + destination.path() + entry;
                return -1;
            }
        } else if (!QTx::copyFile(from + entry, to + entry, false)) {
            error = QStringLiteral("Cannot copy '") + source.path() + entry + QStringLiteral("' to '") +
                    destination.path() + entry + QLatin1Char('\'');
            return -2;
        }
        // Newest first: after "/a" and "/a/x" the undo meets "/a/x" before "/a", which must be
        // empty to go.
        done.prepend(entry);
        progress.setValue(i + 1);
        // Lets a click on Cancel arrive; it is noticed between entries, and after the last one
        // still undoes everything.
        QCoreApplication::processEvents();
        if (progress.wasCancelled()) {
            int shown = i + 1;
            for (const QString &copied : qAsConst(done)) {
                if (QFileInfo(to + copied).isDir()) {
                    QTx::removeEmptyDirectory(to + copied);
                } else {
                    QTx::removeFile(to + copied);
                    progress.setValue(--shown);
                }
            }
            return 0;
        }
    }
    // An empty source gives 0 too, the same as a cancel.
    return entries.size();
}
