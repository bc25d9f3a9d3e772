#include "FileSystemItem.h"
#include "FileDisplayText.h"

#include <base/core/DateTexts.h>
#include <base/core/SizeTexts.h>
#include <gui/q3/Q3ListView.h>
#include <settings/EnvironmentSettings.h>

#include <QDir>

namespace {

// The last of the children, where a new row goes. A sorting view places rows by their order
// anyway, and asking it for its children would sort them again for every row added.
template <class Parent>
Q3ListViewItem *appendPoint(Parent *parent, Q3ListView *view)
{
    if (view && view->sortColumn() >= 0)
        return nullptr;
    Q3ListViewItem *last = parent->firstChild();
    while (last && last->nextSibling())
        last = last->nextSibling();
    return last;
}

template <class T>
int order(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

FileSystemItem::FileSystemItem(Q3ListViewItem *parent, const QFileInfo *entry, bool folderTreeItem)
    : CorvelListViewItem(parent, appendPoint(parent, parent->listView())), fileInfo(entry ? *entry : QFileInfo()),
      folderTreeItem(folderTreeItem), noFileInfo(!entry), folder(fileInfo.isDir()),
      sortName(fileInfo.fileName().toLower())
{
    updateDisplay();
}

FileSystemItem::FileSystemItem(Q3ListView *parent, const QFileInfo *entry, bool folderTreeItem)
    : CorvelListViewItem(parent, appendPoint(parent, parent)), fileInfo(entry ? *entry : QFileInfo()),
      folderTreeItem(folderTreeItem), noFileInfo(!entry), folder(fileInfo.isDir()),
      sortName(fileInfo.fileName().toLower())
{
    updateDisplay();
}

FileSystemItem::~FileSystemItem() = default;

void FileSystemItem::updateDisplay()
{
    const FileDisplay shown =
        fileDisplayText(fileInfo, FileDisplayName | FileDisplayTypeIcon | FileDisplayProviderIcon);
    displayText = shown.text;
    icon = shown.icon;
}

QString FileSystemItem::text(int column) const
{
    switch (column) {
    case 0: return displayText;
    case 1: return fileInfo.isDir() ? QString() : formatKiloSize(uint32_t(qMin<qint64>(fileInfo.size(), UINT32_MAX)), EnvironmentSettings::sizeDisplayUnit(), QStringLiteral("B"), true) + QLatin1Char(' ');
    case 2: return QLatin1Char(' ') + QTx::formatDateTime(fileInfo.lastModified());
    default: return QString();
    }
}

const QPixmap *FileSystemItem::pixmap(int column) const
{
    return column == 0 ? icon : nullptr;
}

int FileSystemItem::compare(Q3ListViewItem *other, int column, bool) const
{
    const auto *them = static_cast<FileSystemItem *>(other);
    if (folder != them->folder)
        return folder ? -1 : 1;
    switch (column) {
    case 0: return order(sortName, them->sortName);
    case 1: return folder ? order(sortName, them->sortName) : order(fileInfo.size(), them->fileInfo.size());
    case 2: return order(fileInfo.lastModified(), them->fileInfo.lastModified());
    default: return 0;
    }
}

void FileSystemItem::setup()
{
    setExpandable(true);
    Q3ListViewItem::setup();
}

void FileSystemItem::setOpen(bool open)
{
    if (!folderTreeItem)
        return;
    if (noFileInfo) {
        Q3ListViewItem::setOpen(open);
        return;
    }
    if (!fileInfo.isDir())
        return;
    if (open && !firstChild()) {
        if (!QDir(fileInfo.absoluteFilePath()).isReadable()) {
            setExpandable(false);
            return;
        }
        listDirectory(listView(), this, fileInfo.absoluteFilePath(), true);
        read = true;
        if (!firstChild()) {
            setExpandable(false);
            return;
        }
    }
    Q3ListViewItem::setOpen(open);
}
