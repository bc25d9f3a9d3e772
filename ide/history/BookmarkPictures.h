#pragma once
// The small picture beside a bookmark in lists and menus: by kind for diagnostics and search hits,
// else read from the title and address of a news item, a
// favourite or a file (who wrote it, a suggestion's status, a package, a video, a release...).
// The registry's pictures reach the lists through its bookmark helper.
#include <settings/FileTypes.h>

#include <QPixmap>
#include <QStringList>

class Bookmark;

enum class BookmarkPicture {
    None, Feed, Author, Commenter, Idea, Completed, Declined, Package, Video, Release, Page, Find, Note,
    Warning, Error, Waypoint, Blank, FileType, HighImportance, Calendar, Project, Folder, LowImportance, Fill,
    // Five star places with none to five filled; a pin set and pulled.
    Rating0, Rating1, Rating2, Rating3, Rating4, Rating5, Pinned, Unpinned
};

// The sites and people the news pictures recognise; an empty name or host matches nothing.
struct NewsClassification {
    QStringList staffAuthors;
    QString feedbackHost;
    QString supportHost;
    QString webHost;
    QString downloadHost;
};
void setNewsClassification(const NewsClassification &classification);
// The installation's own: the maker's staff writers and the hosts of its feedback, support-ticket,
// web and download sites.
NewsClassification installedNewsClassification();

// Which picture the bookmark shows in a view keyed by the column id (21: the creation order).
BookmarkPicture bookmarkPictureRole(const Bookmark &bookmark, int columnId);
// The picture, kept in the bookmark's cache for the column id; null for none. File pictures
// come from the file-type registry's bookmark helper (the page picture without one).
QPixmap bookmarkPixmap(const Bookmark &bookmark, int columnId, const BookmarkHelper *registry);
// The picture of a heading row that groups by the column id: the group's first bookmark's own
// picture for files and severities, else one picture for the kind of grouping.
QPixmap groupHeadingPixmap(const Bookmark &bookmark, int columnId, const BookmarkHelper *registry);
// The picture a dragged bookmark shows: its own for column 1, with the main window's file types.
QPixmap bookmarkDragPixmap(const Bookmark &bookmark);
// The main window's file types, which the history lists take the pictures of files from.
void setBookmarkFileTypes(const FileTypes *registry);
const FileTypes *bookmarkFileTypes();
// The shared 16x16 picture of a role, made on first use; FileType and Fill have none of their
// own (a transparent one).
const QPixmap &bookmarkPicture(BookmarkPicture role);
