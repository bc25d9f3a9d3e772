#pragma once
// What a dragged bookmark carries: the whole bookmark in the IDE's own format and its URL as a
// standard URI list, for history windows, other programs and file managers alike.
#include <gui/q3/Q3DragObject.h>
#include <project/diagnostics/Bookmark.h>

class BookmarkDragObject : public Q3DragObject
{
    Q_OBJECT

public:
    // The IDE's own format, one bookmark in its stream form.
    static const char bookmarkMimeType[];

    // The picture, held at (11, 11), is the bookmark's own where a picture maker is installed, else
    // the link picture.
    BookmarkDragObject(const Bookmark &bookmark, QWidget *dragSource, const char *name = nullptr);
    // The IDE's bookmark pictures live above this layer: it hands their maker in (null for none).
    static void setPictureMaker(QPixmap (*maker)(const Bookmark &bookmark));

    const Bookmark &bookmark() const { return dragged; }
    void setPixmap(const QPixmap &pixmap) { Q3DragObject::setPixmap(pixmap, QPoint(11, 11)); }

    // The format at the index: the bookmark type, then the URI list; null past them.
    const char *format(int index) const;
    // The bookmark type exactly, or the URI list.
    bool provides(const QString &mimeType) const;
    // The data in the type; empty for a type neither representation offers.
    QByteArray encodedData(const QString &mimeType) const;

    bool hasFormat(const QString &mimeType) const override { return provides(mimeType); }
    QStringList formats() const override;

    // Whether the source offers a bookmark or URIs.
    static bool canDecode(const QMimeData *source);
    // The bookmark of the source, or one made from its first URI; false, the bookmark untouched,
    // when it offers neither.
    static bool decode(const QMimeData *source, Bookmark &bookmark);

protected:
    QVariant retrieveData(const QString &mimeType, QVariant::Type type) const override;

private:
    Bookmark dragged;
};

// A bookmark of a bare link: the link is its address and its title.
Bookmark linkBookmark(const QString &url);
// The drag of a bookmark or link that a list or a link button starts, for a copy drag.
Q3DragObject *makeLinkDragObject(QWidget *dragSource, const char *name, const Bookmark &bookmark);
