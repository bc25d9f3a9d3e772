#pragma once
// A row of the disk explorer for one file-system entry: name, size and date columns, folders
// sorted above files in every column, and, in the folder tree, subfolders listed when first opened.
#include <gui/lists/CorvelListViewItem.h>

#include <QFileInfo>

class FileSystemItem : public CorvelListViewItem
{
public:
    // Appended after the parent's last child; no entry makes a plain node.
    FileSystemItem(Q3ListViewItem *parent, const QFileInfo *entry, bool folderTreeItem);
    FileSystemItem(Q3ListView *parent, const QFileInfo *entry, bool folderTreeItem);
    ~FileSystemItem() override;

    void updateDisplay();
    QString text(int column) const override;
    const QPixmap *pixmap(int column) const override;
    int compare(Q3ListViewItem *other, int column, bool ascending) const override;
    void setOpen(bool open) override;
    void setup() override;

    const QFileInfo &entry() const { return fileInfo; }
    bool isFolderTreeItem() const { return folderTreeItem; }
    bool isDirectory() const { return fileInfo.isDir(); }
    bool isFile() const { return fileInfo.isFile(); }
    // Whether opening the item has read its directory, which happens once.
    bool wasRead() const { return read; }

private:
    const QPixmap *icon = nullptr;
    QFileInfo fileInfo;
    bool folderTreeItem;
    bool noFileInfo;
    bool read = false;
    QString displayText;
    // Read once: a sort of ten thousand rows compares them often.
    bool folder;
    QString sortName;
};
