#pragma once
// A row of the open-file-in-solution dialog: a file or directory of the current place, with its
// size and modification time.
#include <gui/lists/CorvelListViewItem.h>

#include <QFileInfo>
#include <QPixmap>

class ProjectOpenItem : public CorvelListViewItem
{
public:
    // A root directory shows its display name; other entries their file name.
    ProjectOpenItem(Q3ListView *list, const QFileInfo &file, const QString &displayName, const QPixmap &icon);

    const QFileInfo &fileInfo() const { return file; }
    QString path() const { return file.absoluteFilePath(); }

    // "File", "Size" and "Modified".
    QString text(int column) const override;
    const QPixmap *pixmap(int column) const override;

private:
    QFileInfo file;
    QString displayName;
    QString pathText;
    QPixmap icon;
};
