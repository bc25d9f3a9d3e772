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

class BookmarkItem;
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
    // The row of the editor's bookmarks window as a place (line and column from 1), made, visited
    // and closed now; defined with that row's class, in the list layer.
    explicit Bookmark(const BookmarkItem &item);

    // Column ids name the properties that history lists show, sort and group by.
    static QString columnTitle(int column);
    // Whether the column puts the largest or newest first: numbers, flags, dates and ids above 25;
    // texts sort from A to Z.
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

    // The address the bookmark leads to: a URL, or a local file path without a "file:" prefix.
    const QString &url() const { return urlText; }
    const QString &title() const { return titleText; }
    // From 1; -1 when none.
    int line() const { return lineNumber; }
    int column() const { return columnNumber; }
    // How often a history recorded a visit to the place; the relevance of a search hit.
    int visitCount() const { return visits; }
    // The place in the process-wide order of making: every bookmark made takes the next number,
    // and copies keep it; the waypoint trail is ordered by it.
    int sequence() const { return sequenceNumber; }
    // The characters to select from the column when the place is shown; 0 for none.
    int length() const { return lengthValue; }
    // 0 none, 1 find, 2 note, 3 warning, 4 error, 5 fatal.
    int kind() const { return kindValue; }
    // The fill style of the bookmark's colour marker; 0 for none.
    int fill() const { return fillStyle; }
    // Where the place comes from: a news item's channel, a search hit's source.
    const QString &channel() const { return channelText; }
    // The body of a news item or of a pasted text, and the type its feed gave for it ("html").
    const QString &content() const { return contentText; }
    const QString &contentType() const { return contentTypeText; }
    // ";"-separated owners of the entry, such as the package that installed the document.
    const QString &packages() const { return packagesText; }
    const QStringList &tags() const { return tagList; }
    const QDateTime &published() const { return publishedTime; }
    // When a history last recorded a visit to the place, and when the place was last closed.
    const QDateTime &lastVisited() const { return lastVisitedTime; }
    const QDateTime &lastClosed() const { return lastClosedTime; }
    // Kept on top of its list (news feeds are read only from pinned favourites); for a waypoint, a
    // snap point the user dropped.
    bool isPinned() const { return pinned; }
    // 0 to 5, 0 unrated; a project-history entry keeps its solution's target number here.
    int rating() const { return ratingValue; }
    // The rating as a task's importance: unrated reads as 3 ("Normal").
    int importance() const { return ratingValue ? ratingValue : 3; }
    // The group of a favourite, news item or search hit; "Uncategorized" when it has none.
    QString category() const;
    bool hasPosition() const { return lineNumber != -1 || columnNumber != -1; }
    bool isNull() const { return urlText.isEmpty(); }
    Path path() const;
    // The identity under which a history keeps the bookmark: made by the first request, so copies
    // taken before it get identities of their own.
    QUuid uuid() const;
    bool hasUuid() const { return !identity.isNull(); }
    // When the bookmark was made: fixed by the first request, and not kept by the stores.
    QDateTime created() const;
    // Whether the title names the author: " - name" or "- comment added by name" anywhere in it.
    bool hasAuthor(const QString &name) const;

    // The picture for a view keyed by the column id: the cached one when it was chosen for that
    // id, else the source's answer (a request for another id drops the cache); null when neither
    // has one. The source is the picture chooser of the history layer.
    QPixmap icon(int column, const std::function<QPixmap(const Bookmark &, int)> &source = {}) const;
    // Caches the picture chosen for the column id; copies made afterwards share it.
    void setIcon(const QPixmap &pixmap, int column) const;

    void setUrl(const QString &url);
    void setTitle(const QString &text) { titleText = text; }
    void setLine(int line) { lineNumber = line; }
    void setColumn(int column) { columnNumber = column; }
    void setVisitCount(int count) { visits = count; }
    void setLength(int length) { lengthValue = length; }
    void setKind(int kind) { kindValue = kind; }
    void setFill(int fill) { fillStyle = fill; }
    void setChannel(const QString &text) { channelText = text; }
    void setContent(const QString &text) { contentText = text; }
    void setContentType(const QString &text) { contentTypeText = text; }
    void setPackages(const QString &text) { packagesText = text; }
    void setTags(const QStringList &list) { tagList = list; }
    void setPublished(const QDateTime &time) { publishedTime = time; }
    void setLastVisited(const QDateTime &time) { lastVisitedTime = time; }
    void setLastClosed(const QDateTime &time) { lastClosedTime = time; }
    void setPinned(bool on) { pinned = on; }
    void setRating(int rating) { ratingValue = rating; }
    void setCategory(const QString &text) { categoryText = text; }
    void setUuid(const QUuid &id) { identity = id; }

private:
    // The stores compare and change the stored fields as they are, an empty category included.
    friend class HistoryManager;
    static int nextSequence();

    QString urlText;
    QString titleText;
    int lineNumber = -1;
    int columnNumber = -1;
    int visits = 0;
    int ratingValue = 0;
    int sequenceNumber = nextSequence();
    int lengthValue = 0;
    bool pinned = false;
    int kindValue = 0;
    QString categoryText;
    QString channelText;
    QString contentText;
    QString contentTypeText;
    QDateTime publishedTime;
    QDateTime lastVisitedTime;
    QDateTime lastClosedTime;
    QStringList tagList;
    QString packagesText;
    mutable QUuid identity;
    mutable QDateTime createdTime;
    // Cache of the "Site" column, dropped when the url changes.
    mutable QString siteText;
    mutable bool sitePresent = false;
    int fillStyle = 0;
    // Shared and created only when set: a QPixmap may not exist outside a GUI program.
    mutable std::shared_ptr<const QPixmap> iconCache;
    mutable int iconColumn = 0;
};

// The display name of a bookmark kind: "(None)", "Find", "Note", "Warning", "Error", "Fatal".
QString bookmarkKindName(int kind);

class BookmarkFilter;
// Orders two bookmarks by the keys of the sort in progress: the filter a selection sets for the
// time of its sort (selections run on the GUI thread and do not nest).
bool bookmarkSortLess(const Bookmark &a, const Bookmark &b);
// The direction of a column of the history list: given whether a row goes first when its value is
// the greater, whether it goes first in that column. Texts sort from A to Z; numbers, flags, dates
// and unknown kinds keep the largest or newest first.
bool historyCompareDirection(int kind, bool less);
void setBookmarkSortFilter(const BookmarkFilter &filter);
// The texts of the Importance (2) and Rating (3) choices, indexed by the stored number; empty for
// other columns.
QStringList bookmarkChoiceTexts(int column);
