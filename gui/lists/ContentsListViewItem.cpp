/*
 * Builds the rows of a help contents tree, one at a time through the constructors or as a whole
 * from a binary stream through read(). Column 1 keeps the address as stored, and the resolved form
 * is worked out from it on demand and cached. Adding or destroying an entry makes a
 * ContentsListView drop its URL table. Icons follow from the children, the address and a file type
 * registry that all entries share.
 */
#include "ContentsListViewItem.h"

#include <gui/help/ContentsListView.h>
#include <gui/help/HelpFileUrl.h>
#include <base/core/Path.h>
#include <gui/icons/IconCatalogue.h>
#include <settings/FileType.h>
#include <settings/FileTypes.h>

#include <QDataStream>
#include <QUrl>

namespace {
// Not deleted here; null until setFileTypes() hands one in.
const FileTypes *fileTypeRegistry = nullptr;

bool opensOutside(const QString &url)
{
    return url.startsWith(QLatin1String("external-file:")) || url.endsWith(QLatin1String(".pdf"));
}

Q3ListViewItem *lastTopLevel(Q3ListView *list)
{
    return lastSiblingOf(list->firstChild());
}

Q3ListViewItem *lastChildOf(Q3ListViewItem *parent)
{
    return lastSiblingOf(parent->firstChild());
}
} // namespace

// The last sibling is looked up before the base constructor links the new row in, so the row can't
// find itself.
ContentsListViewItem::ContentsListViewItem(Q3ListView *parent, const QString &title, const QString &url)
    : CorvelListViewItem(parent, lastTopLevel(parent), title)
{
    setRowKind(TopLevelTitle);
    setUrl(url);
    setOpen(true);
}

ContentsListViewItem::ContentsListViewItem(Q3ListViewItem *parent, const QString &title, const QString &url)
    : CorvelListViewItem(parent, lastChildOf(parent), title)
{
    setRowKind(LinkRow);
    setUrl(url);
}

ContentsListViewItem::ContentsListViewItem(Q3ListViewItem *parent, const Bookmark &bookmark)
    : CorvelListViewItem(parent, lastChildOf(parent), bookmark.title()), source(bookmark)
{
    setRowKind(LinkRow);
    setUrl(bookmark.url());
}

ContentsListViewItem::ContentsListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &title,
                                           const QString &url, const QString &third)
    : CorvelListViewItem(parent, after, title, QString(), third)
{
    setRowKind(TopLevelTitle);
    setUrl(url);
    setOpen(true);
}

ContentsListViewItem *ContentsListViewItem::newContentsItem(Q3ListViewItem *parent, const QString &title,
                                                            const QString &url, const QString &third)
{
    return new ContentsListViewItem(parent, lastChildOf(parent), title, url, third);
}

ContentsListViewItem::~ContentsListViewItem()
{
    treeChanged();
}

void ContentsListViewItem::treeChanged()
{
    // The cast gives null for a list of another type, and also while a base-class destructor of
    // the view is deleting its rows, as the view no longer counts as a ContentsListView by then.
    if (auto *view = dynamic_cast<ContentsListView *>(listView()))
        view->clearUrlTable();
}

// Called by the constructors only, while resolvedUrl is still empty. A call at a later time would
// also have to clear resolvedUrl, as read() does.
void ContentsListViewItem::setUrl(const QString &url)
{
    treeChanged();
    setText(1, url);
    external = opensOutside(url);
}

QString ContentsListViewItem::url(bool resolved) const
{
    if (!resolved)
        return text(1);
    // Empty stands for "not worked out yet", so an address that resolves to nothing is resolved
    // again at each call.
    if (resolvedUrl.isEmpty())
        resolvedUrl = helpFileUrl(text(1));
    return resolvedUrl;
}

// Climbs from anchor to parent: "a.htm#x" asks its parent, and the first entry without a '#' is
// the page. An anchor whose parent is no contents entry returns itself, so the result is not null.
ContentsListViewItem *ContentsListViewItem::pageItem()
{
    if (!url(true).contains(QLatin1Char('#')))
        return this;
    auto *parentEntry = dynamic_cast<ContentsListViewItem *>(parent());
    return parentEntry ? parentEntry->pageItem() : this;
}

void ContentsListViewItem::read(QDataStream &stream, const QString &baseDirectory)
{
    read(stream, baseDirectory, 0);
}

// A node is stored as child count, title, address and topic number, followed by its children in
// the same form.
void ContentsListViewItem::read(QDataStream &stream, const QString &baseDirectory, int depth)
{
    qint32 children = 0;
    QString title, address;
    stream >> children >> title >> address;
    setText(0, title);
    external = QUrl(address).scheme() == QLatin1String("http");
    // With the directory "help/ide", "intro.htm" becomes "help/ide/intro.htm".
    if (!external && !baseDirectory.isEmpty())
        address = baseDirectory + QLatin1Char('/') + address;
    setText(1, address);
    resolvedUrl.clear();
    qint32 number = 0;
    stream >> number;
    topic = number;
    // The root has depth 0, so an entry at depth 200 may exist but may not have children. The
    // status set here also ends the loops of all the callers up the recursion, since each tests it
    // before its next child.
    if (children > 0 && depth >= MaximumDepth) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    // A damaged count stops at the end of the data rather than making empty entries for it.
    for (qint32 i = 0; i < children && !stream.atEnd() && stream.status() == QDataStream::Ok; ++i)
        (new ContentsListViewItem(this, QString(), QString()))->read(stream, baseDirectory, depth + 1);
}

QString ContentsListViewItem::adornmentText(int column, int part) const
{
    if (group && column == 0 && part == 0)
        return QStringLiteral("%1 installed").arg(childCount());
    return QString();
}

void ContentsListViewItem::setFileTypes(const FileTypes *registry)
{
    fileTypeRegistry = registry;
}

const FileTypes *ContentsListViewItem::fileTypes()
{
    return fileTypeRegistry;
}

// Children count before the address: an entry that has some shows the folder whatever it links to.
// An empty result tells pixmap() to take the picture from the registry.
QString ContentsListViewItem::iconName() const
{
    if (firstChild())
        return QStringLiteral("ExplorerFolder");
    const QUrl parsed(text(1));
    const QString scheme = parsed.scheme();
    const QString path = parsed.path();
    if (scheme == QLatin1String("dynamic"))
        return QStringLiteral("Browser");
    if (path.endsWith(QLatin1String(".htm")) || path.endsWith(QLatin1String(".html")))
        return external ? QStringLiteral("FileTypeHtml") : QStringLiteral("Page");
    if (path.endsWith(QLatin1String(".pdf")))
        return QStringLiteral("FileTypePdf");
    // Other files show their type's icon; that is the registry's, so no name stands for it.
    if ((scheme.isEmpty() || scheme == QLatin1String("file")) && fileTypeRegistry &&
        fileTypeRegistry->findFileType(Path(path), false))
        return QString();
    return QStringLiteral("Hyperlink");
}

// The result points at this entry's own picture, which the next call for column 0 may replace.
const QPixmap *ContentsListViewItem::pixmap(int column) const
{
    if (column != 0 || !parent())
        return nullptr;
    const QString name = iconName();
    if (name.isEmpty()) {
        // An empty name comes back only after the registry was there and knew a type for this same
        // path, so neither is tested again.
        picture = fileTypeRegistry->findFileType(Path(QUrl(text(1)).path()), false)->pixmap();
        return &picture;
    }
    const QIcon *icon = ::iconPixmap(name);
    if (!icon)
        return nullptr;
    picture = icon->pixmap(16, 16);
    return &picture;
}
