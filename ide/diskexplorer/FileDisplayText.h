#pragma once
// How the disk explorer and the quick-open places show a file-system entry: its text (the name or
// the path, "Computer" for the top place "//", a drive's label) and its icon, shared for the run.
#include <QFileInfo>
#include <QString>

class QPixmap;
class QWidget;
class Q3ListViewItem;

struct FileDisplay {
    QString text;
    const QPixmap *icon = nullptr;
};

enum FileDisplayFlag { FileDisplayName = 1, FileDisplayShortened = 2, FileDisplayTypeIcon = 4, FileDisplayProviderIcon = 8 };

FileDisplay fileDisplayText(const QFileInfo &entry, int flags, const QPixmap *defaultIcon = nullptr);
const QPixmap *fileDisplayIcon(const QFileInfo &entry, int flags, const QPixmap *defaultIcon = nullptr);
// The generic icon of a file.
const QPixmap *genericFileIcon();
// The entries of the folder as FileSystemItems under the parent item, or as the view's top-level
// items; only folders, as folder-tree items, when `folderTreeItems` is set. "//" lists the volumes.
void listDirectory(QWidget *view, Q3ListViewItem *parentItem, const QString &path, bool folderTreeItems);
