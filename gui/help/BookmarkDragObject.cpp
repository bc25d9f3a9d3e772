/*
 * Packs a bookmark for dragging in two formats and reads either one back from a drop. The
 * constructor hands the URL to the base class and keeps a copy of the bookmark, which is written
 * as a stream when a target asks for that format. Decoding prefers the stream, since it carries
 * more than an address, and otherwise builds a bare bookmark from the first URI.
 */
#include "BookmarkDragObject.h"

#include <gui/icons/IconCatalogue.h>

#include <QDataStream>
#include <QUrl>

namespace {
const char uriListType[] = "text/uri-list";
// A bookmark read from a drag holds every field the stream form has.
const int everyField = 9999;
// One pointer serves all drags. It is read in the constructor, so a change affects drags made
// afterwards.
QPixmap (*pictureMaker)(const Bookmark &) = nullptr;
} // namespace

const char BookmarkDragObject::bookmarkMimeType[] = "x-tavisk/tavisk-bookmark-item";

BookmarkDragObject::BookmarkDragObject(const Bookmark &bookmark, QWidget *dragSource, const char *name)
    : Q3DragObject(dragSource, name), dragged(bookmark)
{
    // The text is read as a user would type it, so a host name without a scheme gains one; the URI
    // list can differ from the bookmark's own text.
    setUrls({QUrl::fromUserInput(bookmark.url())});
    const QPixmap picture = pictureMaker ? pictureMaker(bookmark) : QPixmap();
    if (!picture.isNull())
        setPixmap(picture);
    else if (const QIcon *icon = iconPixmap(QStringLiteral("Hyperlink")))
        setPixmap(icon->pixmap(16, 16));
}

void BookmarkDragObject::setPictureMaker(QPixmap (*maker)(const Bookmark &))
{
    pictureMaker = maker;
}

const char *BookmarkDragObject::format(int index) const
{
    switch (index) {
    case 0: return bookmarkMimeType;
    case 1: return uriListType;
    default: return nullptr;
    }
}

bool BookmarkDragObject::provides(const QString &mimeType) const
{
    return mimeType == QLatin1String(bookmarkMimeType) || mimeType == QLatin1String(uriListType);
}

QStringList BookmarkDragObject::formats() const
{
    return {QLatin1String(bookmarkMimeType), QLatin1String(uriListType)};
}

QByteArray BookmarkDragObject::encodedData(const QString &mimeType) const
{
    if (mimeType == QLatin1String(bookmarkMimeType)) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // The version is fixed so that the bytes do not depend on the Qt release at either end.
        // The reader in decode must use the same one.
        stream.setVersion(QDataStream::Qt_5_15);
        dragged.write(stream);
        return bytes;
    }
    // The base class's data() comes back through retrieveData, which passes the URI list on to
    // QMimeData, so the two methods do not call each other endlessly.
    return mimeType == QLatin1String(uriListType) ? data(mimeType) : QByteArray();
}

QVariant BookmarkDragObject::retrieveData(const QString &mimeType, QVariant::Type type) const
{
    if (mimeType == QLatin1String(bookmarkMimeType))
        return encodedData(mimeType);
    return provides(mimeType) ? QMimeData::retrieveData(mimeType, type) : QVariant();
}

bool BookmarkDragObject::canDecode(const QMimeData *source)
{
    return source && (source->hasFormat(QLatin1String(bookmarkMimeType)) || source->hasUrls());
}

bool BookmarkDragObject::decode(const QMimeData *source, Bookmark &bookmark)
{
    if (!source)
        return false;
    if (source->hasFormat(QLatin1String(bookmarkMimeType))) {
        QByteArray bytes = source->data(QLatin1String(bookmarkMimeType));
        QDataStream stream(&bytes, QIODevice::ReadOnly);
        stream.setVersion(QDataStream::Qt_5_15);
        // Reading goes into a local, so a broken stream leaves the caller's bookmark untouched.
        // The method then fails without trying the URIs.
        Bookmark read;
        read.read(stream, everyField);
        if (stream.status() != QDataStream::Ok)
            return false;
        bookmark = read;
        return true;
    }
    if (!source->hasUrls() || source->urls().isEmpty())
        return false;
    const QString uri = source->urls().first().toString();
    bookmark = linkBookmark(uri);
    return true;
}

Bookmark linkBookmark(const QString &url)
{
    return Bookmark(url, -1, -1, url, 0, 0, 0, QString(), 0);
}

Q3DragObject *makeLinkDragObject(QWidget *dragSource, const char *name, const Bookmark &bookmark)
{
    return new BookmarkDragObject(bookmark, dragSource, name);
}
