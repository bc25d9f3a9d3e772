#pragma once
// A located message: the file, line and column a diagnostic, find hit or result points at, with
// its kind and texts. The build log's rows and the editors' marks are made of these.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <functional>
#include <memory>

class Path;
class QDataStream;
class QPixmap;

class Bookmark
{
public:
    // The empty bookmark: no file, no texts, kind 0.
    Bookmark();
    // A source location; the title falls back to the file's name when it is empty.
    Bookmark(const QString &file, int line, int column, const QString &title, int kind,
             const QString &channel = QString());
    // A place with its colour marker, rating, source and the characters to select from the column.
    Bookmark(const QString &url, int line, int column, const QString &title, int kind, int fill, int rating,
             const QString &channel, int length);
    Bookmark(const Path &path, int line, int column, const QString &title, int kind, int fill, int rating,
             const QString &channel, int length);

    // Column ids name the properties that history lists show, sort and group by.
    static QString columnTitle(int column);
    static bool sortsDescending(int column);
    QVariant columnValue(int column) const;
    QString columnText(int column) const;
    // Stores the value into the property of the column id (title, rating, url, dates, category,
    // content, channel, line, created); every id drops the cached icon.
    void setData(int column, const QVariant &value);

    // One record of the stream form; the reader stops after the last field that the version has.
    void read(QDataStream &stream, int version);
    void write(QDataStream &stream) const;
    // The file-type name of a suffix for the "File Type" column; the history layer installs the
    // table of file types, without it every suffix is "(Other Files)".
    static void setFileTypeNamer(QString (*namer)(const QString &suffix));

    bool isNull() const { return file.isEmpty(); }
    bool hasPosition() const { return line != -1 || column != -1; }
    Path path() const;
    // Whether the title names the author: " - name" or "- comment added by name" anywhere in it.
    bool hasAuthor(const QString &name) const;
    // The address the bookmark leads to: a URL or a file path.
    QString url() const { return file; }
    // The icon at a size kind (0 small, 1 medium, 2 large), from the cache when it holds that kind,
    // else from the source, whose answer is cached; null when neither has one.
    QPixmap icon(int sizeKind, const std::function<QPixmap(const Bookmark &, int)> &source = {}) const;
    void setIcon(const QPixmap &pixmap, int sizeKind);
    const QString &title() const { return titleText; }
    void setTitle(const QString &text) { titleText = text; }

    QString file;
    int line = -1;
    int column = -1;
    // Characters from the start column to the end column.
    int spanLength = 0;
    // 0 none, 1 find, 2 note, 3 warning, 4 error, 5 fatal.
    int kind = 0;
    QString category;
    // The whole line the bookmark was read from.
    QString channel;
    QDateTime published;
    // For a project-history entry: when the solution was last closed, and the solution's target
    // number, so that only a window of that target reopens it.
    QDateTime lastClosed;
    // When a history last recorded a visit to the place, and how many visits it recorded.
    QDateTime lastVisited;
    int visitCount = 0;
    // 0 to 5, 0 unrated; a project-history entry keeps its solution's target number here.
    int rating = 0;
    // The rating as a task's importance: unrated reads as 3 ("Normal").
    int importance() const { return rating ? rating : 3; }
    // The body of a news item or of a pasted text, and the type its feed gave for it ("html").
    QString content;
    QString contentType;
    // The fill style of the bookmark's colour marker; 0 for none.
    int fill = 0;
    // When the bookmark was made: fixed by the first request, and not kept by the stores.
    QDateTime created() const;
    // Kept on top of its list (news feeds are read only from pinned favourites); for a waypoint, a
    // snap point the user dropped.
    bool pinned = false;
    bool isPinned() const { return pinned; }
    QStringList tags; // free tags the user gives the place
    // ";"-separated owners of the entry, such as the package that installed the document.
    QString packages;
    // The place in the process-wide order of making: every bookmark made takes the next number,
    // and copies keep it; the waypoint trail is ordered by it.
    int sequence = nextSequence();
    // The identity under which a history keeps the bookmark: made by the first request, so copies
    // taken before it get identities of their own.
    QUuid uuid() const;
    bool hasUuid() const { return !identity.isNull(); }
    void setUuid(const QUuid &id) { identity = id; }

private:
    static int nextSequence();

    QString titleText;
    mutable QUuid identity;
    mutable QDateTime createdTime;
    // Cache of the "Site" column, dropped when the url is set by column.
    mutable QString siteText;
    mutable bool sitePresent = false;
    // Shared and created only when set: a QPixmap may not exist outside a GUI program.
    mutable std::shared_ptr<const QPixmap> iconCache;
    mutable int iconKind = -1;
};

// The display name of a bookmark kind: "(None)", "Find", "Note", "Warning", "Error", "Fatal".
QString bookmarkKindName(int kind);

class BookmarkFilter;
// Orders two bookmarks by the keys of the sort in progress: the filter a selection sets for the
// time of its sort (selections run on the GUI thread and do not nest).
bool bookmarkSortLess(const Bookmark &a, const Bookmark &b);
void setBookmarkSortFilter(const BookmarkFilter &filter);
// The texts of the Importance (2) and Rating (3) choices, indexed by the stored number; empty for
// other columns.
QStringList bookmarkChoiceTexts(int column);
