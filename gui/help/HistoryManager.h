#pragma once
// A list of places the user went or kept (the browser history, the favourites, the documents of
// installed packages, the waypoint trail), kept in the environment settings under its key when it has one.
#include <project/diagnostics/Bookmark.h>
#include <project/diagnostics/BookmarkFilter.h>

#include <QList>
#include <QObject>

class HistoryManager : public QObject
{
    Q_OBJECT

public:
    // With an empty key the list lives only in memory. The mode is kept for the loading of entries.
    HistoryManager(const QString &settingsKey, int mode, QObject *parent = nullptr);
    ~HistoryManager() override;

    // Every live store writes its entries into its setting, so the settings written next hold them.
    static void saveAll();

    const QList<Bookmark> &entries() const { return list; }
    QString settingsKey() const { return key; }
    int mode() const { return loadMode; }

    // Records a visit: adds the place when no entry has its address, then gives every entry with
    // that address one more visit, the visit time, and the line, title and rating of the bookmark.
    void addBookmark(const Bookmark &bookmark);
    // A new visit time for every entry with the bookmark's address; nothing while disabled.
    void touch(const Bookmark &bookmark);
    // A link entry, unless one with the same address and title exists.
    void addLink(const QString &title, const QString &address, const QString &category, int importance, int flag,
                 const QString &tags);
    // The selection of every entry by its last visit, most recent first (no bookmark has this kind).
    enum { LastVisitedOrder = 7 };
    // The entries of the kind, at most the count, in the list's order; `LastVisitedOrder` selects
    // every entry, the most recently visited first.
    QList<Bookmark> bookmarksOfKind(int kind, int maximum) const;
    // The entry with the bookmark's address was closed now; nothing when there is none.
    void setLastClosed(const Bookmark &bookmark);
    // Every entry whose ";"-separated tags hold the name exactly; one `changed()` when any went.
    void removePackageEntries(const QString &name);
    void removeUrl(const QString &url);
    // While the store is disabled, additions are ignored.
    void setEnabled(bool on) { recording = on; }
    bool isEnabled() const { return recording; }
    // Stores the bookmark under its identity (made when it has none), replacing that entry; the
    // stored copy, or the bookmark as given while the store is disabled.
    Bookmark storeBookmark(const Bookmark &bookmark);
    // Each bookmark, under a new identity, in place of every entry with its URL and title; one
    // `changed()` in all, also for none. It records while the store is disabled too.
    void replaceLocations(const QList<Bookmark> &bookmarks);
    // Removes the bookmark and every entry made after it; nothing for a bookmark without a URL.
    void removeFrom(const Bookmark &bookmark);
    // The entries in the order they were made, at most `limit` of them.
    QList<Bookmark> bookmarksBySequence(int limit = 9999) const;
    // The greatest sequence number of the entries; 0 when empty.
    int maxSequence() const;
    int count() const { return list.size(); }
    bool isEmpty() const { return list.isEmpty(); }

    // Copies of the entries, sorted by the filter and cut to the maximum when its first or second
    // key is set, else every entry in the store's order.
    QList<Bookmark> selectBookmarks(const BookmarkFilter &filter, int maximum) const;
    QList<Bookmark> bookmarksSortedBy(int column, int maximum) const;
    // Entries are found by the bookmark's identity; a bookmark never stored finds none.
    bool contains(const Bookmark &bookmark) const;
    bool isPinned(const Bookmark &bookmark) const;
    void removeBookmark(const Bookmark &bookmark);
    // Each changes the stored entry, not the bookmark given, and says so only when the value differs.
    void setRating(const Bookmark &bookmark, int rating);
    void setPinned(const Bookmark &bookmark, bool pinned);
    void setCategory(const Bookmark &bookmark, const QString &category);

signals:
    void changed();

public slots:
    void clear();

private:
    void load();
    void save();
    void commit();
    Bookmark *entryFor(const Bookmark &bookmark);
    template <typename Value> void setField(const Bookmark &bookmark, Value Bookmark::*field, const Value &value);

    QString key;
    int loadMode;
    bool recording = true;
    QList<Bookmark> list;
};
