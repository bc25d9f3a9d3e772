#pragma once
// A packages folder listed and copied as a tree: each entry relative to the root and starting
// with "/", a folder before what it holds.
class QDir;
class QString;
class QStringList;

// Appends the entries below root/relativePath in name order, ignoring case; hidden entries are
// left out and linked folders are followed, but never back into a folder being listed.
void listDirectoryTree(const QDir &root, const QString &relativePath, QStringList &list);

// Copies the tree below a "Copying Files" progress that can be cancelled. The number of entries
// copied; 0 after a cancel, which removes the copies again; -1 when a folder could not be made
// and -2 when a file could not be copied, with the error text set and the copies so far kept.
int copyDirectoryTree(const QDir &source, const QDir &destination, QString &error);
