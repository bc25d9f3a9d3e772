#include "FileDisplayText.h"
#include "FileSystemItem.h"

#include <base/core/HostQueries.h>
#include <base/core/Path.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelListView.h>
#include <history/BookmarkPictures.h>
#include <settings/FileType.h>
#include <settings/FileTypes.h>

#include <QDir>
#include <QFileIconProvider>
#include <QHash>
#include <QApplication>
#include <QPixmap>
#include <QStyle>

namespace {

// One pixmap per icon for the whole run: items keep plain pointers to them.
const QPixmap *shared(const QString &key, const std::function<QPixmap()> &make)
{
    static QHash<QString, QPixmap> pixmaps;
    auto at = pixmaps.find(key);
    if (at == pixmaps.end())
        at = pixmaps.insert(key, make());
    return at->isNull() ? nullptr : &*at;
}

// The catalogue's icon, or the style's picture of the same thing where the catalogue has none.
const QPixmap *catalogued(const QString &name, QStyle::StandardPixmap standard)
{
    return shared(QStringLiteral("catalogue:") + name, [&name, standard] {
        const QIcon *icon = iconPixmap(name);
        const QPixmap pixmap = icon ? icon->pixmap(16, 16) : QPixmap();
        return pixmap.isNull() && qApp ? qApp->style()->standardIcon(standard).pixmap(16, 16) : pixmap;
    });
}

struct DriveKind {
    const char *label;
    const char *icon;
    QStyle::StandardPixmap standard;
};

DriveKind driveKind(int kind)
{
    switch (kind) {
    case 1: return {"Removable Disk", "DiskExplorerRemovableDisk", QStyle::SP_DriveFDIcon};
    case 2: return {"Local Disk", "DiskExplorerLocalDisk", QStyle::SP_DriveHDIcon};
    case 3: return {"Network Drive", "DiskExplorerNetworkDrive", QStyle::SP_DriveNetIcon};
    case 4: return {"Optical Drive", "DiskExplorerOpticalDrive", QStyle::SP_DriveCDIcon};
    case 5: return {"RAM Drive", "DiskExplorerLocalDisk", QStyle::SP_DriveHDIcon};
    default: return {"", "DiskExplorerLocalDisk", QStyle::SP_DriveHDIcon};
    }
}

const QPixmap *fileIcon(const QFileInfo &entry, int flags, const QPixmap *defaultIcon)
{
    if (flags & FileDisplayTypeIcon)
        if (const FileTypes *types = bookmarkFileTypes())
            if (const FileType *type = types->findFileType(Path(entry.fileName()), false))
                return shared(QStringLiteral("type:") + type->name(), [type] { return type->pixmap(); });
    if (flags & FileDisplayProviderIcon) {
        // The provider reads the file's type from the system's type database, which takes long;
        // a folder of ten thousand files asks once per suffix.
        static QFileIconProvider provider;
        const auto providerIcon = [&entry] { return provider.icon(entry).pixmap(16, 16); };
        const QString suffix = entry.suffix().toLower();
        const QPixmap *pixmap = suffix.isEmpty() ? shared(QStringLiteral("provider-file:") + entry.absoluteFilePath(), providerIcon)
                                                 : shared(QStringLiteral("provider:") + suffix, providerIcon);
        if (pixmap)
            return pixmap;
    }
    return defaultIcon ? defaultIcon : genericFileIcon();
}

} // namespace

const QPixmap *genericFileIcon()
{
    return catalogued(QStringLiteral("ExplorerFile"), QStyle::SP_FileIcon);
}

FileDisplay fileDisplayText(const QFileInfo &entry, int flags, const QPixmap *defaultIcon)
{
    if (entry.absoluteFilePath() == QLatin1String("//"))
        return {QStringLiteral("Computer"), catalogued(QStringLiteral("DiskExplorerComputer"), QStyle::SP_ComputerIcon)};
    FileDisplay shown{(flags & FileDisplayName) ? entry.fileName() : entry.absoluteFilePath(), nullptr};
    bool drive = false;
    if (entry.isDir() && entry.isRoot() && entry.fileName() != QLatin1String("..")) {
        shown.text = entry.absoluteFilePath();
        if (shown.text.endsWith(QLatin1String(":/"))) {
            QString label;
            int kind = 0;
            QTx::volumeInformation(shown.text, label, kind);
            shown.text.chop(1);
            const DriveKind known = driveKind(kind);
            if (label.isEmpty())
                label = QLatin1String(known.label);
            shown.icon = catalogued(QLatin1String(known.icon), known.standard);
            shown.text = label + QStringLiteral(" (") + shown.text + QLatin1Char(')');
            drive = true;
        }
    }
    if (!drive)
        shown.icon = entry.isDir() ? catalogued(QStringLiteral("ExplorerFolder"), QStyle::SP_DirIcon) : fileIcon(entry, flags, defaultIcon);
    shown.text = QDir::toNativeSeparators(shown.text);
    if (flags & FileDisplayShortened)
        shown.text = abbreviatePath(shown.text, 0, 40);
    return shown;
}

const QPixmap *fileDisplayIcon(const QFileInfo &entry, int flags, const QPixmap *defaultIcon)
{
    return fileDisplayText(entry, flags, defaultIcon).icon;
}

void listDirectory(QWidget *view, Q3ListViewItem *parentItem, const QString &path, bool folderTreeItems)
{
    auto *list = qobject_cast<Q3ListView *>(view);
    if (!list)
        return;
    if (path == QLatin1String("//")) {
        for (const QFileInfo &volume : QDir::drives())
            new FileSystemItem(list, &volume, folderTreeItems);
        return;
    }
    list->setUpdatesEnabled(false);
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (folderTreeItems && !entry.isDir())
            continue;
        if (parentItem)
            new FileSystemItem(parentItem, &entry, folderTreeItems);
        else
            new FileSystemItem(list, &entry, folderTreeItems);
    }
    list->setUpdatesEnabled(true);
}
